/*
 * Edits a component's description and options, with a second dialog for its update settings. The
 * description has plain newlines in the text box and is converted on the way in and out; its
 * length is measured on the converted text. The update settings are kept in public fields, copied
 * into the second dialog and back again only after its OK.
 */
#include "editor/ui/contents/DlgCompMoreData.h"

#include "editor/project/ProjectStateData.h"
#include "ui_DlgCompMoreData.h"

#include "editor/contents/Components.h"
#include "editor/project/ProjectFileFormat.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/contents/DlgCompMoreDataAdv.h"
#include "editor/ui/project/DialogSeam.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ov::ui {

DlgCompMoreData::DlgCompMoreData(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgCompMoreData>())
{
    m_ui->setupUi(this);
    sComponent = m_ui->sComponent;
    tCompText = m_ui->tCompText;
    cCompDefault = m_ui->cCompDefault;
    cCanChangeDestDir = m_ui->cCanChangeDestDir;
    cMustAlwaysBeInstalled = m_ui->cMustAlwaysBeInstalled;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    CmdAdvanced = m_ui->CmdAdvanced;
    loadFixedDialog(*this);
    tCompText->installEventFilter(this);
    // Checking this box also checks the default selection; unchecking it leaves the default
    // selection alone.
    connect(cMustAlwaysBeInstalled, &QCheckBox::toggled, this, [this](bool on) {
        if (on) cCompDefault->setChecked(true);
    });
    connect(CmdAdvanced, &QPushButton::clicked, this, &DlgCompMoreData::CmdAdvanced_Click);
    connect(cmdOK, &QPushButton::clicked, this, &DlgCompMoreData::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgCompMoreData::cmdCancel_Click);
}

DlgCompMoreData::~DlgCompMoreData() = default;

QString DlgCompMoreData::compText() const
{
    // Cut after the conversion, so both characters of a line break count. Pasted text is not held
    // back by the key filter and gets its limit here.
    return ov::ProjectFileFormat::normaliseLineBreaks(tCompText->toPlainText()).left(ov::Components::TextLength);
}

void DlgCompMoreData::setCompText(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tCompText->setPlainText(plain);
}

// Enter is the only line break (Ctrl+Enter would be a lone line feed); typing stops at the
// description's length, a line break counting two characters.
bool DlgCompMoreData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tCompText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Arrow keys, Backspace and shortcuts such as Ctrl+C carry no printable text, so they
        // still work when the description is full.
        const bool typing = enter || (!key->text().isEmpty() && key->text().at(0).isPrint());
        // With a selection the key replaces text, so it passes without counting. Otherwise, at
        // TextLength - 1 characters a letter still fits, but Enter needs two and is swallowed.
        const bool room =
            tCompText->textCursor().hasSelection() || compText().size() + (enter ? 2 : 1) <= ov::Components::TextLength;
        if (typing && !room) return true;
        if (enter) {
            // Enter gives the same plain newline with or without Shift. Returning true keeps the
            // text box from adding a break of its own, and with Ctrl nothing is inserted.
            if (!(key->modifiers() & Qt::ControlModifier)) tCompText->insertPlainText(QStringLiteral("\n"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DlgCompMoreData::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    tCompText->setFocus();
}

void DlgCompMoreData::CmdAdvanced_Click()
{
    DlgCompMoreDataAdv adv(this);
    // Only 1 counts as checked; after OK the field holds 1 or 0.
    adv.cOnlyUpdate->setChecked(iCompAdvOnlyUpdate == 1);
    adv.tUpdateReferenceFile->setText(sCompAdvUpdateRefFile);
    adv.tUpdateInfoBoxTitle->setText(sCompAdvUpdateInfoBoxTitle);
    adv.tUpdateInfoBoxText->setText(sCompAdvUpdateInfoBoxText);
    DialogSeam::showModal(adv);
    if (!adv.OKPressed) return;
    iCompAdvOnlyUpdate = adv.cOnlyUpdate->isChecked() ? 1 : 0;
    sCompAdvUpdateRefFile = adv.tUpdateReferenceFile->text();
    sCompAdvUpdateInfoBoxTitle = adv.tUpdateInfoBoxTitle->text();
    sCompAdvUpdateInfoBoxText = adv.tUpdateInfoBoxText->text();
}

void DlgCompMoreData::cmdOK_Click()
{
    // The default selection can be unchecked by hand after the other box was checked, so the rule
    // is applied once more here.
    if (cMustAlwaysBeInstalled->isChecked()) cCompDefault->setChecked(true);
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgCompMoreData::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

} // namespace ov::ui
