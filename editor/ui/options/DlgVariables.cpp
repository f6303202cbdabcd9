/*
 * Lists the setup variables with their contents and can return the name of one of them. The first
 * display fills the list and empties sSelectedVariable; after that only an accepted double click
 * sets the name. PickVariable() turns double clicks on, runs the dialog and returns that member.
 * When the variables have been edited through DlgChVariables, the list is built again from the
 * project and the main form.
 */
#include "editor/ui/options/DlgVariables.h"

#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
#include "ui_DlgVariables.h"

#include "editor/options/SetupVariables.h"
#include "editor/ui/options/DlgChVariables.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QHeaderView>

namespace ov::ui {

DlgVariables::DlgVariables(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgVariables>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    m_ui->ListViewVariables->setHeaderLabels({QStringLiteral("Variable"), QStringLiteral("Contents")});
    m_ui->ListViewVariables->setColumnWidth(0, 190);
    connect(m_ui->ListViewVariables, &QTreeWidget::itemDoubleClicked, this, [this] { ListViewVariables_DblClick(); });
    connect(m_ui->cmdChangeVariables, &QPushButton::clicked, this, [this] { cmdChangeVariables_Click(); });
    // OK closes without touching sSelectedVariable, so a highlighted row alone is not a pick.
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

DlgVariables::~DlgVariables() = default;

void DlgVariables::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later show events must not rebuild the list or drop a name already picked.
    if (m_activated) return;
    m_activated = true;
    FillVariableList();
    sSelectedVariable.clear();
}

void DlgVariables::FillVariableList()
{
    QTreeWidget* list = m_ui->ListViewVariables;
    list->clear();
    for (const auto& row : ::ov::DlgVariables::FillVariableList(projectData(), mainForm())) {
        // Giving the tree as parent appends the row and hands over its ownership; clear() deletes
        // it at the next filling.
        auto* item = new QTreeWidgetItem(list, {row.name, row.contents});
        // Variable names are dark red, while header rows keep the normal text colour.
        if (!row.header) item->setForeground(0, QColor(128, 0, 0));
        if (!row.toolTip.isEmpty()) {
            item->setToolTip(0, row.toolTip);
            item->setToolTip(1, row.toolTip);
        }
    }
    // The first row becomes current after each filling, so an edit of the variables also moves the
    // highlight back to the top.
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

void DlgVariables::ListViewVariables_DblClick()
{
    const QTreeWidgetItem* item = m_ui->ListViewVariables->currentItem();
    // currentItem() is null in an empty list, in which case an empty name is passed. If no name
    // comes back, the dialog stays open.
    const auto picked = ::ov::DlgVariables::PickedVariable(
        bCanDoubleClick, m_ui->ListViewVariables->topLevelItemCount(), item ? item->text(0) : QString());
    if (!picked) return;
    sSelectedVariable = *picked;
    accept();
}

void DlgVariables::cmdChangeVariables_Click()
{
    DlgChVariables editor(this);
    editor.setValues(::ov::DlgChVariables::FromProject(projectData()));
    DialogSeam::showModal(editor);
    if (!editor.OKPressed) return;
    FillVariableList();
}

QString PickVariable(QWidget* owner)
{
    DlgVariables picker(owner);
    picker.bCanDoubleClick = true;
    DialogSeam::showModal(picker);
    return picker.sSelectedVariable;
}

} // namespace ov::ui
