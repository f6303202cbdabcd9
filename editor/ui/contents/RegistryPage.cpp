/*
 * Builds the registry tab on RegistryIniPage, with mainForm().editRegistryList as the model text.
 * The add and delete buttons run a modal dialog, make one line from it and append that through
 * changeText; the editor's change signal then writes the model. The uninstall button leaves the
 * model change to its own dialog, and the viewer works on the editor's current text.
 */
#include "editor/ui/contents/RegistryPage.h"

#include "editor/project/MainFormState.h"
#include "ui_RegistryPage.h"

#include "editor/contents/RegistryLines.h"
#include "editor/ui/contents/DlgAddRegKey.h"
#include "editor/ui/contents/DlgDeleteRegKey.h"
#include "editor/ui/contents/DlgRegistryViewer.h"
#include "editor/ui/contents/SyntaxEditor.h"
#include "editor/ui/options/OptionsCommands.h"
#include "editor/ui/project/DialogSeam.h"

namespace ov::ui {

RegistryPage::RegistryPage(QWidget* parent)
    : RegistryIniPage(parent, mainForm().editRegistryList, ModelPart::Registry),
      m_ui(std::make_unique<::Ui::RegistryPage>())
{
    // Must come first: the pointers below are taken from the widgets it creates, and attach
    // records their geometry as the design that later resizing starts from.
    m_ui->setupUi(this);
    editRegistryList = m_ui->editRegistryList;
    cmdAddRegistryKey = m_ui->cmdAddRegistryKey;
    cmdDeleteRegistryKey = m_ui->cmdDeleteRegistryKey;
    cmdUninstallRegistryKey = m_ui->cmdUninstallRegistryKey;
    cmdVariables1 = m_ui->cmdVariables1;
    cmdRegistryViewer = m_ui->cmdRegistryViewer;
    attach(editRegistryList, {cmdAddRegistryKey, cmdDeleteRegistryKey, cmdUninstallRegistryKey},
           {cmdRegistryViewer, cmdVariables1});

    connect(cmdAddRegistryKey, &QPushButton::clicked, this, &RegistryPage::cmdAddRegistryKey_Click);
    connect(cmdDeleteRegistryKey, &QPushButton::clicked, this, &RegistryPage::cmdDeleteRegistryKey_Click);
    connect(cmdUninstallRegistryKey, &QPushButton::clicked, this, &RegistryPage::cmdUninstallRegistryKey_Click);
    connect(cmdVariables1, &QPushButton::clicked, this, &RegistryPage::insertVariable);
    connect(cmdRegistryViewer, &QPushButton::clicked, this, &RegistryPage::cmdRegistryViewer_Click);
}

// Defaulted here, where ui_RegistryPage.h is included, because the unique_ptr needs the complete
// Ui type to delete it.
RegistryPage::~RegistryPage() = default;

void RegistryPage::initTextEditor() { editRegistryList->setUp(QStringLiteral(".reg")); }

void RegistryPage::cmdAddRegistryKey_Click()
{
    DlgAddRegKey dialog(this);
    DialogSeam::showModal(dialog);
    // The dialog's flag decides, not a result of showModal; when it is false, neither the text nor
    // the change mark is touched.
    if (!dialog.bAddKey) return;
    const QString line = ::ov::DlgAddRegKey::KeyLine(dialog.fields());
    changeText([&line](QString& text) { RegistryLines::AppendLine(text, line); });
}

void RegistryPage::cmdDeleteRegistryKey_Click()
{
    DlgDeleteRegKey dialog(this);
    DialogSeam::showModal(dialog);
    if (!dialog.bAddDeleteKey) return;
    const QString line = dialog.deleteLine();
    changeText([&line](QString& text) { RegistryLines::AppendLine(text, line); });
}

void RegistryPage::cmdUninstallRegistryKey_Click()
{
    // The dialog of the installation options adds its line to the model's text; the page follows.
    AddUninstallRegistryKey(this);
}

void RegistryPage::cmdRegistryViewer_Click()
{
    DlgRegistryViewer dialog(editRegistryList->text(), this);
    DialogSeam::showModal(dialog);
}

} // namespace ov::ui
