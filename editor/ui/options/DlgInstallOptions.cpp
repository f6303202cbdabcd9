/*
 * Builds the options dialog from a frame and seven tab pages and moves its state as one
 * O::Controls value: setControls fills the widgets, controls() reads them, and the functions in O
 * decide on such values. The caller should fill the dialog before its first show, when
 * firstActivation works out which controls are enabled. OK checks the input and sets OKPressed but
 * does not copy the controls into the project. The inner dialogs are different: their OK changes
 * the project options at once, and Cancel here does not undo that.
 */
#include "editor/ui/options/DlgInstallOptions.h"

#include "ui_DlgInstallOptions.h"
#include "ui_DlgInstallOptionsBitness.h"
#include "ui_DlgInstallOptionsCodeSigning.h"
#include "ui_DlgInstallOptionsGeneral.h"
#include "ui_DlgInstallOptionsInternet.h"
#include "ui_DlgInstallOptionsNet.h"
#include "ui_DlgInstallOptionsOperatingSystems.h"
#include "ui_DlgInstallOptionsVarious.h"

#include "editor/options/FtpLastSettings.h"
#include "editor/options/SupportAndMemory.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/builder/DlgFTPOptions.h"
#include "editor/ui/options/DlgGetNETFramework.h"
#include "editor/ui/options/DlgMemoryRequirements.h"
#include "editor/ui/options/DlgSupportInformation.h"
#include "editor/ui/options/TextBoxes.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/HelpTopic.h"

#include <QEvent>
#include <QShowEvent>

#include <initializer_list>

namespace ov::ui {

namespace {

namespace O = ::ov::DlgInstallOptions;

// Sets a radio group to exactly the given state, including none selected. Qt ignores
// setChecked(false) on the selected button of an exclusive group, so clearing goes through
// setButtonState. Clearing comes first and checking second: for {A off, B on}, A is released and
// then B is selected.
void setOptions(std::initializer_list<std::pair<QRadioButton*, bool>> group)
{
    for (const auto& [button, on] : group)
        if (!on) TextBoxes::setButtonState(*button, false);
    for (const auto& [button, on] : group)
        if (on) button->setChecked(true);
}

void enable(std::initializer_list<QWidget*> widgets, bool on)
{
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

} // namespace

DlgInstallOptions::DlgInstallOptions(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgInstallOptions>()),
      m_general(std::make_unique<Ui::DlgInstallOptionsGeneral>()),
      m_os(std::make_unique<Ui::DlgInstallOptionsOperatingSystems>()),
      m_bitness(std::make_unique<Ui::DlgInstallOptionsBitness>()),
      m_internet(std::make_unique<Ui::DlgInstallOptionsInternet>()),
      m_signing(std::make_unique<Ui::DlgInstallOptionsCodeSigning>()),
      m_net(std::make_unique<Ui::DlgInstallOptionsNet>()), m_various(std::make_unique<Ui::DlgInstallOptionsVarious>()),
      m_commonDialogs(this)
{
    // The frame comes first because it creates the tab pages into which the next seven calls put
    // their widgets.
    m_ui->setupUi(this);
    m_general->setupUi(m_ui->tabGeneral);
    m_os->setupUi(m_ui->tabOperatingSystems);
    m_bitness->setupUi(m_ui->tabBitness);
    m_internet->setupUi(m_ui->tabInternet);
    m_signing->setupUi(m_ui->tabCodeSigning);
    m_net->setupUi(m_ui->tabNET);
    m_various->setupUi(m_ui->tabVarious);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    // Load: the editor font, the fixed lists on their first entries.
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    // The lists must be filled before setControls runs, since an index can only be selected once
    // its entry exists.
    m_general->ComboRestartOption->addItems(O::RestartOptions());
    m_general->ComboSetupFilename->addItems(O::SetupFilenames());
    m_signing->ComboTimeStamp->addItems(O::TimeStampSystems());
    m_net->cbNETVersion->addItems(O::NetVersions());
    // Selects the second entry. This comes before the signal is connected further down, so it does
    // not reach netVersionChanged.
    m_net->cbNETVersion->setCurrentIndex(1);

    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgInstallOptions::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgInstallOptions::cmdCancel_Click);
    // Keeps the help topic in step with the visible tab.
    connect(m_ui->XTab, &QTabWidget::currentChanged, this, [this](int tab) {
        HelpContextID = O::HelpTopicOfTab(tab);
        setHelpTopic(*this, HelpContextID);
    });
    // An uninstall icon needs uninstall support. Ticking the icon ticks support, and the next
    // handler removes the icon when support is unticked, so clicks cannot leave an icon without
    // support. setChecked does not emit clicked, so the two handlers do not set each other off.
    connect(m_general->cCreateUninstallIcon, &QCheckBox::clicked, this, [this] {
        if (m_general->cCreateUninstallIcon->isChecked()) m_general->cUninstallSupport->setChecked(true);
    });
    connect(m_general->cUninstallSupport, &QCheckBox::clicked, this, [this] {
        if (!m_general->cUninstallSupport->isChecked()) m_general->cCreateUninstallIcon->setChecked(false);
    });
    connect(m_general->UninstallSupportInfo, &QPushButton::clicked, this,
            &DlgInstallOptions::UninstallSupportInfo_Click);
    connect(m_os->CmdMemory, &QPushButton::clicked, this, &DlgInstallOptions::CmdMemory_Click);
    connect(m_internet->CmdFTPOptions, &QPushButton::clicked, this, &DlgInstallOptions::CmdFTPOptions_Click);
    // clicked reports the user's clicks but not the setChecked calls in setControls, which is why
    // firstActivation calls the update functions itself.
    connect(m_signing->cUseSign, &QCheckBox::clicked, this, &DlgInstallOptions::UpdateSigningControls);
    connect(m_signing->cUSBToken, &QCheckBox::clicked, this, &DlgInstallOptions::UpdateCertificateControls);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             m_net->cTestIfNETInstalled, m_net->oWarnIfNoNET, m_net->oStopIfNoNET, m_net->oDownloadAndInstallIfNoNET})
        connect(b, &QAbstractButton::clicked, this, [this] {
            // The version rule runs second so that its enabling has the last word, and it may also
            // move the radio choice.
            UpdateNETControls();
            ApplyNETVersionRule();
        });
    // Unlike clicked, this signal also fires when the program changes the index; netVersionChanged
    // therefore ignores it until the first activation is over.
    connect(m_net->cbNETVersion, &QComboBox::currentIndexChanged, this, &DlgInstallOptions::netVersionChanged);
    connect(m_net->CmdNETOptions, &QPushButton::clicked, this, &DlgInstallOptions::CmdNETOptions_Click);
    const auto& buttons = O::BrowseButtons();
    // Connects the browse buttons by object name, with the table index telling browse() which
    // entry to use. An entry without a matching button is passed over.
    for (int i = 0; i < int(buttons.size()); ++i)
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(buttons[std::size_t(i)].button)))
            connect(b, &QPushButton::clicked, this, [this, i] { browse(i); });
    // Lets eventFilter see when the box loses the focus.
    m_internet->tSelfExtractFilename->installEventFilter(this);
    // The server box is shown only, on the button face.
    QPalette face = m_internet->tFtpServer->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_internet->tFtpServer->setPalette(face);
}

// Defined here because the generated Ui classes are complete only in this file, and the unique_ptr
// members need them to delete their objects.
DlgInstallOptions::~DlgInstallOptions() = default;

// Takes a snapshot of the widgets. Changing the returned value has no effect on the dialog until a
// caller writes fields back, as cmdOK_Click and ApplyNETVersionRule do for the few that their
// rules may alter.
O::Controls DlgInstallOptions::controls() const
{
    O::Controls c;
    c.oDelOldGroup = m_general->oDelOldGroup->isChecked();
    c.oDoNotDelOldGroup = m_general->oDoNotDelOldGroup->isChecked();
    c.cUninstallSupport = m_general->cUninstallSupport->isChecked();
    c.cCreateUninstallIcon = m_general->cCreateUninstallIcon->isChecked();
    c.ComboSetupFilename = m_general->ComboSetupFilename->currentIndex();
    c.cCreateAutorunFile = m_general->cCreateAutorunFile->isChecked();
    c.cAllowSetupOnRemovableMedia = m_general->cAllowSetupOnRemovableMedia->isChecked();
    c.ComboRestartOption = m_general->ComboRestartOption->currentIndex();
    const QStringList windows = O::WindowsVersionNames();
    // The names double as object names of the check boxes, and position i in the list is position
    // i in cWin. A name added to the list needs a check box with that name, because the result of
    // findChild is used directly.
    for (qsizetype i = 0; i < windows.size(); ++i)
        c.cWin[std::size_t(i)] = findChild<QCheckBox*>(windows[i])->isChecked();
    c.oWarnIfWrongOS = m_os->oWarnIfWrongOS->isChecked();
    c.oStopIfWrongOS = m_os->oStopIfWrongOS->isChecked();
    c.oInstall32bitProgram = m_bitness->oInstall32bitProgram->isChecked();
    c.oInstall64bitProgram = m_bitness->oInstall64bitProgram->isChecked();
    c.oWarnIfWrongBitness = m_bitness->oWarnIfWrongBitness->isChecked();
    c.oStopIfWrongBitness = m_bitness->oStopIfWrongBitness->isChecked();
    c.cBoth32And64bitFilesIncluded = m_bitness->cBoth32And64bitFilesIncluded->isChecked();
    c.tSelfExtractFilename = m_internet->tSelfExtractFilename->text();
    c.tSelfExtractIconFilename = m_internet->tSelfExtractIconFilename->text();
    c.tFtpServer = m_internet->tFtpServer->text();
    c.tFtpServerPath = m_internet->tFtpServerPath->text();
    c.cUseSign = m_signing->cUseSign->isChecked();
    c.tSignerProgram = m_signing->tSignerProgram->text();
    c.cUSBToken = m_signing->cUSBToken->isChecked();
    c.tPFX = m_signing->tPFX->text();
    c.tSPC = m_signing->tSPC->text();
    c.tPVK = m_signing->tPVK->text();
    c.tHash = m_signing->tHash->text();
    c.tPassword = m_signing->tPassword->text();
    c.tURL = m_signing->tURL->text();
    c.ComboTimeStamp = m_signing->ComboTimeStamp->currentIndex();
    c.oUseSHA1 = m_signing->oUseSHA1->isChecked();
    c.oUseSHA2 = m_signing->oUseSHA2->isChecked();
    c.oUseSHA1andSHA2 = m_signing->oUseSHA1andSHA2->isChecked();
    c.cTestIfNETInstalled = m_net->cTestIfNETInstalled->isChecked();
    c.cbNETVersion = m_net->cbNETVersion->currentIndex();
    c.oWarnIfNoNET = m_net->oWarnIfNoNET->isChecked();
    c.oStopIfNoNET = m_net->oStopIfNoNET->isChecked();
    c.oDownloadAndInstallIfNoNET = m_net->oDownloadAndInstallIfNoNET->isChecked();
    c.cExpandVariablesInRegistryKeys = m_various->cExpandVariablesInRegistryKeys->isChecked();
    c.cExpandVariablesInDialogBoxes = m_various->cExpandVariablesInDialogBoxes->isChecked();
    c.cRegistration_DisplayFilenames = m_various->cRegistration_DisplayFilenames->isChecked();
    c.cFileExistsBox_ShowVerInfo = m_various->cFileExistsBox_ShowVerInfo->isChecked();
    return c;
}

// Meant to run before the first show. The enabled states are not updated here, and selecting the
// .NET version emits a signal that netVersionChanged skips only until then; after that it would
// clear the built-in download address in the project.
void DlgInstallOptions::setControls(const O::Controls& c)
{
    setOptions({{m_general->oDelOldGroup, c.oDelOldGroup}, {m_general->oDoNotDelOldGroup, c.oDoNotDelOldGroup}});
    m_general->cUninstallSupport->setChecked(c.cUninstallSupport);
    m_general->cCreateUninstallIcon->setChecked(c.cCreateUninstallIcon);
    m_general->ComboSetupFilename->setCurrentIndex(c.ComboSetupFilename);
    m_general->cCreateAutorunFile->setChecked(c.cCreateAutorunFile);
    m_general->cAllowSetupOnRemovableMedia->setChecked(c.cAllowSetupOnRemovableMedia);
    m_general->ComboRestartOption->setCurrentIndex(c.ComboRestartOption);
    const QStringList windows = O::WindowsVersionNames();
    for (qsizetype i = 0; i < windows.size(); ++i)
        findChild<QCheckBox*>(windows[i])->setChecked(c.cWin[std::size_t(i)]);
    setOptions({{m_os->oWarnIfWrongOS, c.oWarnIfWrongOS}, {m_os->oStopIfWrongOS, c.oStopIfWrongOS}});
    // The bitness page holds two independent choices, the program type and the reaction to a wrong
    // system, so each gets its own setOptions call.
    setOptions({{m_bitness->oInstall32bitProgram, c.oInstall32bitProgram},
                {m_bitness->oInstall64bitProgram, c.oInstall64bitProgram}});
    setOptions({{m_bitness->oWarnIfWrongBitness, c.oWarnIfWrongBitness},
                {m_bitness->oStopIfWrongBitness, c.oStopIfWrongBitness}});
    m_bitness->cBoth32And64bitFilesIncluded->setChecked(c.cBoth32And64bitFilesIncluded);
    m_internet->tSelfExtractFilename->setText(c.tSelfExtractFilename);
    m_internet->tSelfExtractIconFilename->setText(c.tSelfExtractIconFilename);
    m_internet->tFtpServer->setText(c.tFtpServer);
    m_internet->tFtpServerPath->setText(c.tFtpServerPath);
    m_signing->cUseSign->setChecked(c.cUseSign);
    m_signing->tSignerProgram->setText(c.tSignerProgram);
    m_signing->cUSBToken->setChecked(c.cUSBToken);
    m_signing->tPFX->setText(c.tPFX);
    m_signing->tSPC->setText(c.tSPC);
    m_signing->tPVK->setText(c.tPVK);
    m_signing->tHash->setText(c.tHash);
    m_signing->tPassword->setText(c.tPassword);
    m_signing->tURL->setText(c.tURL);
    m_signing->ComboTimeStamp->setCurrentIndex(c.ComboTimeStamp);
    setOptions({{m_signing->oUseSHA1, c.oUseSHA1},
                {m_signing->oUseSHA2, c.oUseSHA2},
                {m_signing->oUseSHA1andSHA2, c.oUseSHA1andSHA2}});
    m_net->cTestIfNETInstalled->setChecked(c.cTestIfNETInstalled);
    m_net->cbNETVersion->setCurrentIndex(c.cbNETVersion);
    setOptions({{m_net->oWarnIfNoNET, c.oWarnIfNoNET},
                {m_net->oStopIfNoNET, c.oStopIfNoNET},
                {m_net->oDownloadAndInstallIfNoNET, c.oDownloadAndInstallIfNoNET}});
    m_various->cExpandVariablesInRegistryKeys->setChecked(c.cExpandVariablesInRegistryKeys);
    m_various->cExpandVariablesInDialogBoxes->setChecked(c.cExpandVariablesInDialogBoxes);
    m_various->cRegistration_DisplayFilenames->setChecked(c.cRegistration_DisplayFilenames);
    m_various->cFileExistsBox_ShowVerInfo->setChecked(c.cFileExistsBox_ShowVerInfo);
}

void DlgInstallOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later show events, for instance after hiding and showing again, must not send the user back
    // to the first tab.
    if (m_firstActivation) firstActivation();
}

void DlgInstallOptions::firstActivation()
{
    m_ui->XTab->setCurrentIndex(0);
    // Set by hand because currentChanged is not emitted when the first tab is already the current
    // one.
    HelpContextID = O::HelpTopicOfTab(0);
    setHelpTopic(*this, HelpContextID);
    m_general->ComboSetupFilename->setFocus();
    // Brings the enabled states in line with what setControls has put into the boxes.
    UpdateSigningControls();
    UpdateNETControls();
    m_signing->tabCertFiles->setCurrentIndex(O::InitialCertificateTab(controls()));
    // Cleared last, so a version change during loading or activation does not count as one by the
    // user.
    m_firstActivation = false;
}

void DlgInstallOptions::cmdOK_Click()
{
    O::Controls c = controls();
    // Gets the controls by reference and may alter the signing program, so that text goes back
    // into its box whether or not OK is refused.
    const auto refusal = O::CheckOK(c);
    m_signing->tSignerProgram->setText(c.tSignerProgram);
    if (refusal) {
        showNotice(*refusal);
        return;
    }
    // Set by each accepted OK, without comparing old and new values.
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgInstallOptions::cmdCancel_Click()
{
    OKPressed = false;
    // Calls the base class by name; a plain reject() would come back here through the override
    // below and never end.
    QDialog::reject();
}

// Qt calls reject for Esc and the window's close button, so they reset OKPressed just as the
// Cancel button does.
void DlgInstallOptions::reject() { cmdCancel_Click(); }

bool DlgInstallOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_internet->tSelfExtractFilename && event->type() == QEvent::FocusOut)
        tSelfExtractFilename_LostFocus();
    // The event is only observed; passing it on lets the box handle its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

void DlgInstallOptions::tSelfExtractFilename_LostFocus()
{
    // The notice takes the focus and the lines after it move it again, which can raise another
    // FocusOut for the same box. The flag keeps that from opening a second notice on top of the
    // first.
    if (m_checkingName) return;
    const auto refusal = O::CheckSelfExtractFilename(m_internet->tSelfExtractFilename->text());
    if (!refusal) return;
    m_checkingName = true;
    showNotice(*refusal);
    // The user may have left the box by changing tabs, so its page is brought back before the box
    // gets the focus.
    m_ui->XTab->setCurrentWidget(m_ui->tabInternet);
    m_internet->tSelfExtractFilename->setFocus();
    m_checkingName = false;
}

// Switches the signing page as a whole. cUseSign is not in the list, so it stays usable to turn
// signing on again. When signing is on, the blanket enabling is only a first step:
// UpdateCertificateControls then takes back what a USB token makes unnecessary.
void DlgInstallOptions::UpdateSigningControls()
{
    const bool on = m_signing->cUseSign->isChecked();
    auto& s = *m_signing;
    enable({s.labSign1,
            s.labSign2,
            s.labSign3,
            s.labSign4,
            s.labSign5,
            s.labSign6,
            s.labSign7,
            s.labHash,
            s.labInfoUsbToken,
            s.labInfoPFX,
            s.tSignerProgram,
            s.tPFX,
            s.tSPC,
            s.tPVK,
            s.tHash,
            s.tPassword,
            s.tURL,
            s.cUSBToken,
            s.cmdBrowseSignerProgram,
            s.cmdBrowsePFX,
            s.cmdBrowseSPC,
            s.cmdBrowsePVK,
            s.ComboTimeStamp,
            s.tabCertFiles},
           on);
    if (!on) return;
    O::Controls c = controls();
    // Works on a snapshot, of which only the signing program is written back.
    O::UpdateSigningTool(c);
    s.tSignerProgram->setText(c.tSignerProgram);
    UpdateCertificateControls();
}

// With a USB token the certificate files, password and URL are disabled; the hash, signing program
// and time stamp are not listed and keep their state. The token box is itself disabled while
// signing is off, so a click cannot enable these fields then.
void DlgInstallOptions::UpdateCertificateControls()
{
    auto& s = *m_signing;
    enable({s.labInfoPFX, s.labSign2, s.tPFX, s.cmdBrowsePFX, s.labSign3, s.tSPC, s.cmdBrowseSPC, s.labSign4, s.tPVK,
            s.cmdBrowsePVK, s.labSign5, s.tPassword, s.labSign6, s.tURL},
           !s.cUSBToken->isChecked());
}

// Applies three separate answers from the rules: the general controls, the download choice and the
// options button. cTestIfNETInstalled is left out, so the user can always tick it again.
void DlgInstallOptions::applyNetEnabling(const O::NetEnabling& e)
{
    auto& n = *m_net;
    enable({n.labNETVersion, n.cbNETVersion, n.oWarnIfNoNET, n.oStopIfNoNET, n.FrameNETVersion, n.FrameNETInfo},
           e.controls);
    n.oDownloadAndInstallIfNoNET->setEnabled(e.download);
    n.CmdNETOptions->setEnabled(e.options);
}

void DlgInstallOptions::UpdateNETControls() { applyNetEnabling(O::UpdateNETControls(controls())); }

// The rule may replace the selected reaction in the snapshot as well as return the enabled states.
// The radio buttons are therefore written back before the enabling is applied.
void DlgInstallOptions::ApplyNETVersionRule()
{
    O::Controls c = controls();
    const O::NetEnabling e = O::ApplyNETVersionRule(c);
    setOptions({{m_net->oWarnIfNoNET, c.oWarnIfNoNET},
                {m_net->oStopIfNoNET, c.oStopIfNoNET},
                {m_net->oDownloadAndInstallIfNoNET, c.oDownloadAndInstallIfNoNET}});
    applyNetEnabling(e);
}

void DlgInstallOptions::netVersionChanged()
{
    // setControls selects the stored version before the first show; without this test, merely
    // loading a project would clear its download address.
    if (m_firstActivation) return;
    O::ClearBuiltInDownloadURL(optionsData()); // at once, whatever closes the dialog
    ApplyNETVersionRule();
}

void DlgInstallOptions::CmdNETOptions_Click()
{
    DlgGetNETFramework form(this);
    // Must be set before the form is shown, as it loads itself from the project in its first show
    // event. The list index is translated because the form works with version codes.
    form.nNETVersion = O::NetVersionCode(m_net->cbNETVersion->currentIndex());
    // No result is checked, since the form writes to the project itself when OK is accepted.
    DialogSeam::showModal(form);
}

void DlgInstallOptions::CmdFTPOptions_Click()
{
    // The two helpers translate between the dialog's type and the options type. Both list server,
    // user name, password, server path and port by position, so the order must follow the structs.
    const auto fields = [](const FtpSettings& s) {
        return FtpFields{s.server, s.username, s.password, s.serverPath, s.port};
    };
    const auto settings = [](const FtpFields& f) {
        return FtpSettings{f.server, f.username, f.password, f.serverPath, f.port};
    };
    // "Previous settings" reads the user's last settings from the registry.
    DlgFTPOptions form(this, [&](FtpFields& f) {
        // The form's fields are converted first, so ReadInto starts from them and not from an
        // empty record.
        FtpSettings s = settings(f);
        FtpLastSettingsKey::ReadInto(s);
        f = fields(s);
    });
    form.load(fields(O::FtpSettingsOfProject(optionsData())));
    DialogSeam::showModal(form);
    // After Cancel neither the project nor the two boxes below change.
    if (!form.OKPressed) return;
    FtpFields typed;
    form.store(typed);
    O::StoreFtpSettings(settings(typed), optionsData());
    // The boxes repeat what the project now holds, read back after storing rather than taken from
    // the typed fields. They would otherwise show the old server until the dialog is opened again.
    m_internet->tFtpServer->setText(optionsData().sFTPTransferServer);
    m_internet->tFtpServerPath->setText(optionsData().sFTPTransferServerPath);
}

void DlgInstallOptions::UninstallSupportInfo_Click()
{
    DlgSupportInformation dlg(this);
    namespace S = ::ov::DlgSupportInformation;
    // Filled from the project each time, so a second visit shows what the first one stored, even
    // before this dialog's own OK.
    dlg.setValues(S::FromProject(optionsData()));
    DialogSeam::showModal(dlg);
    if (dlg.OKPressed) S::ToProject(dlg.values(), optionsData());
}

void DlgInstallOptions::CmdMemory_Click()
{
    DlgMemoryRequirements dlg(this);
    namespace M = ::ov::DlgMemoryRequirements;
    dlg.setValues(M::FromProject(optionsData()));
    DialogSeam::showModal(dlg);
    // Stored straight into the project options, like the support information; a cancelled inner
    // dialog leaves them alone.
    if (dlg.OKPressed) M::ToProject(dlg.values(), optionsData());
}

void DlgInstallOptions::browse(int button)
{
    // at() throws for an index outside the table; the connections in the constructor pass valid
    // ones.
    const O::BrowseButton& b = O::BrowseButtons().at(std::size_t(button));
    CommonDialogs& cd = m_commonDialogs;
    // One CommonDialogs object serves all browse buttons, so the fields are set anew for each use.
    // Without that, the file name from the last button would carry over to this one.
    cd.InitDir = QStringLiteral("C:\\");
    cd.FileName.clear();
    cd.DefaultExt.clear();
    cd.MaxFileSize = 256;
    cd.Filter = QString::fromUtf8(b.filter);
    cd.FilterIndex = 1;
    cd.DialogTitle = QString::fromUtf8(b.title);
    // Hide read-only, long names, the path and the file must exist.
    cd.Flags = 0x4 | 0x200000 | 0x800 | 0x1000;
    cd.CancelError = true;
    // Both a cancelled picker and an empty name leave the box unchanged.
    if (!cd.ShowOpen() || cd.FileName.isEmpty()) return;
    // The table names the target box; if no line edit has that name, the choice is dropped.
    if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(b.box))) box->setText(cd.FileName);
}

} // namespace ov::ui
