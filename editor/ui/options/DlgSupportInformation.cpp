/*
 * Shows the support texts of the project in a modal dialog and hands them back as one Values
 * object. The caller fills the boxes with setValues(), runs the dialog and reads values() when
 * OKPressed is true. OK raises the changed flag but writes no other project field here. Cancel,
 * Escape and the close button all end in cmdCancel_Click(), so they leave the same result.
 */
#include "editor/ui/options/DlgSupportInformation.h"

#include "ui_DlgSupportInformation.h"

#include "editor/project/ProjectStateData.h"
#include "editor/ui/options/DlgSupportInformationIcon.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgSupportInformation::DlgSupportInformation(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgSupportInformation>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // The product name is shown, not edited.
    m_ui->labProductName->setEnabled(false);
    // Disabling blocks only the user: setValues() still fills the box, and values() returns that
    // name unchanged.
    m_ui->tProductName->setEnabled(false);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgSupportInformation::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgSupportInformation::cmdCancel_Click);
    connect(m_ui->CmdSelectIcon, &QPushButton::clicked, this, &DlgSupportInformation::CmdSelectIcon_Click);
}

DlgSupportInformation::~DlgSupportInformation() = default;

::ov::DlgSupportInformation::Values DlgSupportInformation::values() const
{
    // The braces fill Values by position, so this order must follow its members; two swapped texts
    // would still compile.
    return {m_ui->tPublisher->text(),  m_ui->tProductName->text(), m_ui->tVersion->text(),
            m_ui->tURLSupport->text(), m_ui->tURLUpdates->text(),  m_ui->tIcon->text()};
}

void DlgSupportInformation::setValues(const ::ov::DlgSupportInformation::Values& v)
{
    m_ui->tPublisher->setText(v.tPublisher);
    m_ui->tProductName->setText(v.tProductName);
    m_ui->tVersion->setText(v.tVersion);
    m_ui->tURLSupport->setText(v.tURLSupport);
    m_ui->tURLUpdates->setText(v.tURLUpdates);
    m_ui->tIcon->setText(v.tIcon);
}

void DlgSupportInformation::cmdOK_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgSupportInformation::cmdCancel_Click()
{
    OKPressed = false;
    // The base version is named on purpose: a plain reject() would come back here through the
    // override and never end.
    QDialog::reject();
}

void DlgSupportInformation::reject() { cmdCancel_Click(); }

void DlgSupportInformation::CmdSelectIcon_Click()
{
    // A new picker each time, so it lists the file list as it is now.
    DlgSupportInformationIcon picker(this);
    DialogSeam::showModal(picker);
    // Without a confirmed pick the box keeps the path it had.
    if (picker.OKPressed) m_ui->tIcon->setText(picker.selection.sIconPath);
}

} // namespace ov::ui
