/*
 * Edits a set of project texts in plain line edits. The caller fills the boxes with setValues
 * before showing the dialog; the constructor does not load them. values() collects the boxes
 * again, and OK passes that collection to ToProject, so until then edits in these boxes leave the
 * project alone. OKPressed tells the caller afterwards which way the dialog was left.
 */
#include "editor/ui/options/DlgChVariables.h"

#include "editor/project/ProjectData.h"
#include "ui_DlgChVariables.h"

#include "editor/ui/options/DlgRegionAndZip.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgChVariables::DlgChVariables(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgChVariables>())
{
    // Creates the widgets, so it has to come before anything that uses m_ui, including the size
    // that is frozen below.
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // Read once, at construction; a later change of the project option does not show or hide the
    // button in an open dialog.
    m_ui->CmdRegionAndZip->setVisible(projectData().bAskRegionAndZip);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgChVariables::reject);
    connect(m_ui->CmdSelFile, &QPushButton::clicked, this, [this] { CmdSelFile_Click(); });
    // Empties the box only; the project keeps its old value until OK.
    connect(m_ui->CmdDelFile, &QPushButton::clicked, m_ui->tVerXProductVersion, &QLineEdit::clear);
    connect(m_ui->CmdRegionAndZip, &QPushButton::clicked, this, [this] { CmdRegionAndZip_Click(); });
}

// Defined here, where the generated Ui class is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
DlgChVariables::~DlgChVariables() = default;

::ov::DlgChVariables::Values DlgChVariables::values() const
{
    const auto& u = *m_ui;
    // The list is matched to the fields of Values by position. All entries are texts, so two
    // swapped lines would still compile and store one value under another's name; keep the order
    // in step with the struct.
    return {u.tVerOrganization->text(),
            u.tVerProductName->text(),
            u.tVerProductVersion->text(),
            u.tVerXProductVersion->text(),
            u.tUserCompany->text(),
            u.tUserName->text(),
            u.tUserAddress->text(),
            u.tUserPhone->text(),
            u.tUserFax->text(),
            u.tUseremail->text(),
            u.tReg1->text(),
            u.tReg2->text(),
            u.tReg3->text(),
            u.tReg4->text(),
            u.tReg5->text()};
}

void DlgChVariables::setValues(const ::ov::DlgChVariables::Values& v)
{
    // setText shows a longer stored value whole; the limits hold for typing only.
    auto& u = *m_ui;
    // Pairs each box with the field it shows, so a new field needs an entry here as well as in
    // values().
    const std::pair<QLineEdit*, const QString*> boxes[] = {{u.tVerOrganization, &v.tVerOrganization},
                                                           {u.tVerProductName, &v.tVerProductName},
                                                           {u.tVerProductVersion, &v.tVerProductVersion},
                                                           {u.tVerXProductVersion, &v.tVerXProductVersion},
                                                           {u.tUserCompany, &v.tUserCompany},
                                                           {u.tUserName, &v.tUserName},
                                                           {u.tUserAddress, &v.tUserAddress},
                                                           {u.tUserPhone, &v.tUserPhone},
                                                           {u.tUserFax, &v.tUserFax},
                                                           {u.tUseremail, &v.tUseremail},
                                                           {u.tReg1, &v.tReg1},
                                                           {u.tReg2, &v.tReg2},
                                                           {u.tReg3, &v.tReg3},
                                                           {u.tReg4, &v.tReg4},
                                                           {u.tReg5, &v.tReg5}};
    for (const auto& [box, text] : boxes) {
        const int limit = box->maxLength();
        box->setMaxLength(std::max(limit, int(text->size())));
        box->setText(*text);
        box->setMaxLength(limit);
        // Puts the start of a long text in view instead of its end.
        box->setCursorPosition(0);
    }
}

void DlgChVariables::cmdOK_Click()
{
    // Set before accept(), which ends the dialog, so the flag is already right when the caller
    // reads it.
    OKPressed = true;
    ::ov::DlgChVariables::ToProject(values(), projectData());
    accept();
}

// Cancel is connected here, and Qt sends Esc and the window's close button here too, so these ways
// out all leave OKPressed false.
void DlgChVariables::reject()
{
    OKPressed = false;
    QDialog::reject();
}

void DlgChVariables::CmdSelFile_Click()
{
    CommonDialogs dialogs(this);
    dialogs.DialogTitle = QStringLiteral("Select file");
    dialogs.Filter = QStringLiteral("Binary files (*.dll;*.ocx;*.exe)|*.dll;*.ocx;*.exe");
    dialogs.FilterIndex = 1;
    dialogs.InitDir = QStringLiteral("c:\\");
    dialogs.MaxFileSize = 256;
    dialogs.Flags = CommonDialogs::cdlOFNHideReadOnly | CommonDialogs::cdlOFNPathMustExist |
                    CommonDialogs::cdlOFNFileMustExist | CommonDialogs::cdlOFNLongNames;
    // A cancelled picker leaves the box as it was.
    if (!dialogs.ShowOpen()) return;
    // The box receives the full path of the chosen file, not a version read from it.
    m_ui->tVerXProductVersion->setText(dialogs.FileName);
}

void DlgChVariables::CmdRegionAndZip_Click()
{
    DlgRegionAndZip sub(this);
    // Filled from the project rather than from this dialog, because the two values have no boxes
    // here. For the same reason Cancel in this dialog does not take back what the inner one has
    // stored.
    sub.setValues(projectData().sUserRegion, projectData().sUserZipCode);
    DialogSeam::showModal(sub);
}

} // namespace ov::ui
