/*
 * Connects the rows of component widgets with the main form's state. Typing and clicks are written
 * to the model at once, and typing also announces the change; a change announced from elsewhere
 * comes back through readModel, which fills every row. The m_writing flag keeps the page from
 * reading back its own edit. Whether a row is enabled is decided by the model, and showLineState
 * only displays it.
 */
#include "editor/ui/contents/ComponentsPage.h"

#include "editor/project/MainFormState.h"
#include "ui_ComponentsPage.h"

#include "editor/contents/Components.h"
#include "editor/project/ModelChanges.h"
#include "editor/shell/MainWindowLayout.h"
#include "editor/ui/contents/FileListRowCommands.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace ov::ui {

namespace C = ::ov::Components;

ComponentsPage::ComponentsPage(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<::Ui::ComponentsPage>())
{
    m_ui->setupUi(this);
    // The widgets are found by object name, such as cComp_3 for row 3, so the names in the form
    // must keep this pattern. Element 0 stays null.
    for (int n = 1; n <= C::Count; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const QString suffix = QStringLiteral("_%1").arg(n);
        cComp[i] = findChild<QCheckBox*>(QStringLiteral("cComp") + suffix);
        tCompName[i] = findChild<QLineEdit*>(QStringLiteral("tCompName") + suffix);
        tCompDir[i] = findChild<QLineEdit*>(QStringLiteral("tCompDir") + suffix);
        sCompDir[i] = findChild<QLabel*>(QStringLiteral("sCompDir") + suffix);
        cmdCompData[i] = findChild<QPushButton*>(QStringLiteral("cmdCompData") + suffix);
        tCompName[i]->setMaxLength(C::NameLength);
        tCompDir[i]->setMaxLength(C::DirLength);
        // clicked comes from the user alone; setChecked in readModel does not raise it, so filling
        // the page does not count as a click.
        connect(cComp[i], &QCheckBox::clicked, this, [this, n] { cComp_Click(n); });
        connect(cmdCompData[i], &QPushButton::clicked, this, [this, n] { cmdCompData_Click(n); });
        // The author's typing: the texts are read at save and build, and the project changed.
        connect(tCompName[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            // Without the flag the announcement would lead to readModel, whose setText would move
            // the cursor to the end while the author is typing.
            const QScopedValueRollback writing(m_writing, true);
            mainForm().tCompName[i] = text;
            announceChange(ModelPart::Components, MarksProject::Yes);
        });
        connect(tCompDir[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            const QScopedValueRollback writing(m_writing, true);
            mainForm().tCompDir[i] = text;
            announceChange(ModelPart::Components, MarksProject::Yes);
        });
    }
    connect(&ModelChanges::instance(), &ModelChanges::changed, this, [this](ModelPart part) {
        if (part == ModelPart::Components && !m_writing) readModel();
    });
}

// Defined here because destroying m_ui needs the full form class, which the header only declares.
ComponentsPage::~ComponentsPage() = default;

void ComponentsPage::readModel()
{
    const MainFormState& m = mainForm();
    for (int n = 1; n <= C::Count; ++n) {
        const auto i = static_cast<std::size_t>(n);
        cComp[i]->setChecked(m.cComp[i] == 1);
        tCompName[i]->setText(m.tCompName[i]);
        tCompDir[i]->setText(m.tCompDir[i]);
        showLineState(n);
    }
}

void ComponentsPage::startupLayout(const ov::shell::LayoutResult& layout)
{
    // Whole-number division: 300 gives 20 pixels, and anything below 15 gives 0 and changes
    // nothing. The growth is added to the present sizes, so a second call would add it again.
    const int growth = layout.componentsGrowth / 15;
    if (growth <= 0) return;
    for (QWidget* w : {static_cast<QWidget*>(m_ui->FrameComp), static_cast<QWidget*>(m_ui->FrameCompInfo),
                       static_cast<QWidget*>(m_ui->labComponetsTabInfo), static_cast<QWidget*>(m_ui->LineComp)})
        w->resize(w->width() + growth, w->height());
    for (int n = 1; n <= C::Count; ++n) {
        const auto i = static_cast<std::size_t>(n);
        // The button moves by as much as the folder box beside it gains, so the gap between them
        // stays.
        cmdCompData[i]->move(cmdCompData[i]->x() + growth, cmdCompData[i]->y());
        tCompDir[i]->resize(tCompDir[i]->width() + growth, tCompDir[i]->height());
    }
}

void ComponentsPage::showLineState(int n)
{
    const auto i = static_cast<std::size_t>(n);
    const bool on = mainForm().compRowEnabled[i];
    for (QWidget* w : {static_cast<QWidget*>(tCompName[i]), static_cast<QWidget*>(sCompDir[i]),
                       static_cast<QWidget*>(tCompDir[i]), static_cast<QWidget*>(cmdCompData[i])})
        w->setEnabled(on);
    for (QLineEdit* box : {tCompName[i], tCompDir[i]}) {
        QPalette palette = box->palette();
        const QColor colour = on ? QColor(255, 255, 255) : QColor(192, 192, 192);
        // All three colour groups are set, since a disabled or inactive box would otherwise be
        // painted in its own group's colour.
        palette.setColor(QPalette::Active, QPalette::Base, colour);
        palette.setColor(QPalette::Inactive, QPalette::Base, colour);
        palette.setColor(QPalette::Disabled, QPalette::Base, colour);
        box->setPalette(palette);
    }
}

void ComponentsPage::cComp_Click(int n)
{
    // The order counts: the new value is in the model before ComponentCheckBoxClicked, which is
    // told just the row number, and the row state is shown after it. The flag covers the whole
    // step, so a change announced on the way does not refill the page.
    const QScopedValueRollback writing(m_writing, true);
    mainForm().cComp[static_cast<std::size_t>(n)] = cComp[static_cast<std::size_t>(n)]->isChecked() ? 1 : 0;
    C::ComponentCheckBoxClicked(n);
    showLineState(n);
}

void ComponentsPage::cmdCompData_Click(int n)
{
    OpenCompMoreDataDialogBox(window(), n, tCompName[static_cast<std::size_t>(n)]->text());
}

} // namespace ov::ui
