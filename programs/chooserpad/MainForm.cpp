/*
 * Runs the editor window: radio buttons choose which group of fields is enabled, and the Create
 * button turns the fields into files. settings() gathers the widgets into a SelectorSettings,
 * SelectorFile makes bytes of it and writes them, and askSaveFile supplies the target. Errors
 * travel back as numbers, which showSaveError turns into a message. Text is Unicode in the widgets
 * and Windows-1252 where it is handed to the platform functions.
 */
#include "programs/chooserpad/MainForm.h"

#include "platform/Ansi.h"
#include "platform/HtmlHelp.h"
#include "platform/Messages.h"
#include "platform/Process.h"
#include "platform/WinPath.h"
#include "programs/chooserpad/AnsiInput.h"
#include "programs/chooserpad/ChooserIcon.h"
#include "programs/chooserpad/SaveDialog.h"
#include "programs/chooserpad/SelectorFile.h"
#include "ui_MainForm.h"

#include <QCoreApplication>
#include <QScreen>

namespace chooserpad {

namespace P = orvane::platform;

namespace {

std::string toAnsi(const QString& text) { return orvane::ansi::fromUtf8(text.toStdString()); }

// Asks QCoreApplication for the folder, so the application object must exist before a form is
// built with an empty appFolder.
QString runningFolder()
{
    return QString::fromStdString(
        orvane::ansi::toUtf8(P::toWindowsPath(QCoreApplication::applicationDirPath().toStdString())));
}

// The message box's error icon.

} // namespace

MainForm::MainForm(const QString& appFolder, QWidget* parent)
    : QMainWindow(parent), m_ui(std::make_unique<Ui::MainForm>()),
      m_appFolder(appFolder.isEmpty() ? runningFolder() : appFolder)
{
    m_ui->setupUi(this);
    // A fixed border without minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Must follow setupUi, which gives the form the size that is frozen here.
    setFixedSize(size());
    setWindowIcon(chooserIcon());

    for (QLineEdit* box :
         {m_ui->tOSWin98, m_ui->tOSWinNT, m_ui->tOSWin2000, m_ui->tOSWinVista, m_ui->tOSWin8, m_ui->tOSWin10})
        keepAnsiOnly(box);
    keepAnsiOnly(m_ui->tCountryInfo);
    keepAnsiOnly(m_ui->tLanguageInfo);

    // clicked comes from the user or from click(), not from setChecked(). Code that checks a
    // button itself, as CmdNew_Click does, has to switch the fields on its own. Focus is set last
    // because a disabled widget does not take it.
    connect(m_ui->oOperatingSystem, &QRadioButton::clicked, this, [this] {
        DisableAllFields();
        EnableOsFields();
        m_ui->tOSWin98->setFocus();
    });
    connect(m_ui->oCountry, &QRadioButton::clicked, this, [this] {
        DisableAllFields();
        EnableCountryField();
        m_ui->tCountryInfo->setFocus();
    });
    connect(m_ui->oLanguage, &QRadioButton::clicked, this, [this] {
        DisableAllFields();
        EnableLanguageField();
        m_ui->tLanguageInfo->setFocus();
    });
    connect(m_ui->CmdNew, &VIDoziza::Click, this, &MainForm::CmdNew_Click);
    connect(m_ui->CmdCreateDataFile, &VIDoziza::Click, this, &MainForm::CmdCreateDataFile_Click);
    connect(m_ui->CmdHelp, &VIDoziza::Click, this, &MainForm::CmdHelp_Click);
    connect(m_ui->CmdExit, &VIDoziza::Click, this, &QWidget::close);

    // Load.
    FillDefaultValues();
    // Everything is switched off first and one group on again, so no more than one group is
    // enabled whatever the state before.
    DisableAllFields();
    EnableOsFields();
}

// Defined here, where Ui::MainForm is complete; the unique_ptr cannot delete the type that the
// header only forward-declares.
MainForm::~MainForm() = default;

QString MainForm::helpFile() const { return m_appFolder + QStringLiteral("\\SELECTOR.CHM"); }

void MainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        // Centres on the first show only, so a window the user has moved stays where it is when
        // shown again. With the screen's centre at (960, 520) and the form's own centre at (200,
        // 150), the form moves to (760, 370).
        if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    }
    m_ui->tOSWin98->setFocus();
}

void MainForm::FillDefaultValues()
{
    m_ui->tCountryInfo->setPlainText(QStringLiteral("Default = "));
    m_ui->tLanguageInfo->setPlainText(QStringLiteral("Default = "));
}

void MainForm::setOsFieldsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->LabelW98, m_ui->tOSWin98, m_ui->LabelWNT, m_ui->tOSWinNT,
                                                      m_ui->LabelW2000, m_ui->tOSWin2000, m_ui->LabelVista,
                                                      m_ui->tOSWinVista, m_ui->LabelWin8, m_ui->tOSWin8,
                                                      m_ui->LabelWin10, m_ui->tOSWin10, m_ui->FrameOS})
        w->setEnabled(enabled);
}

void MainForm::DisableAllFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->LabelCountry, m_ui->LabelLanguage, m_ui->tCountryInfo,
                                                      m_ui->tLanguageInfo})
        w->setEnabled(false);
    setOsFieldsEnabled(false);
}

void MainForm::EnableOsFields() { setOsFieldsEnabled(true); }

void MainForm::EnableCountryField()
{
    m_ui->LabelCountry->setEnabled(true);
    m_ui->tCountryInfo->setEnabled(true);
}

void MainForm::EnableLanguageField()
{
    m_ui->LabelLanguage->setEnabled(true);
    m_ui->tLanguageInfo->setEnabled(true);
}

// Leaves the AUTORUN.INF tick as it is. The fields are switched by hand because setChecked does
// not run the radio button's clicked handler.
void MainForm::CmdNew_Click()
{
    m_ui->oOperatingSystem->setChecked(true);
    for (QLineEdit* box :
         {m_ui->tOSWin98, m_ui->tOSWinNT, m_ui->tOSWin2000, m_ui->tOSWinVista, m_ui->tOSWin8, m_ui->tOSWin10})
        box->clear();
    m_ui->tCountryInfo->clear();
    m_ui->tLanguageInfo->clear();
    FillDefaultValues();
    DisableAllFields();
    EnableOsFields();
    m_ui->tOSWin98->setFocus();
}

SelectorSettings MainForm::settings() const
{
    SelectorSettings s;
    // None is the result when no button is checked; the file then gets an empty Type.
    s.type = m_ui->oOperatingSystem->isChecked() ? SelectorType::OS
             : m_ui->oCountry->isChecked()       ? SelectorType::Country
             : m_ui->oLanguage->isChecked()      ? SelectorType::Language
                                                 : SelectorType::None;
    // The order must match osKeys in selectorFileBytes, which pairs names and texts by index.
    // Disabled fields are read too, so the file carries the texts of all three groups whichever
    // type is chosen.
    s.os = {m_ui->tOSWin98->text(),    m_ui->tOSWinNT->text(), m_ui->tOSWin2000->text(),
            m_ui->tOSWinVista->text(), m_ui->tOSWin8->text(),  m_ui->tOSWin10->text()};
    s.country = m_ui->tCountryInfo->toPlainText();
    s.language = m_ui->tLanguageInfo->toPlainText();
    return s;
}

void MainForm::showError(const QString& text) { P::showMessage(toAnsi(text), "Error", P::MbOk | P::MbIconCritical); }

void MainForm::showSaveError(int number, const QString& otherText)
{
    switch (number) {
    case ErrPathFileAccess:
        showError(QStringLiteral("Can not save the file in this folder! The program has no permissions to save the "
                                 "file in this folder."));
        break;
    case ErrPathNotFound:
        showError(QStringLiteral("Can not save the file in this folder! The folder does not exist at specified "
                                 "location."));
        break;
    default:
        // otherText has to start with a space: 61 with " occurred! ..." reads "Error #61 occurred!
        // ...". The two cases above do not use it.
        showError(QStringLiteral("Error #") + QString::number(number) + otherText);
        break;
    }
}

// Writes AUTORUN.INF if ticked, then the selector file, then the copy of Selector's program. The
// first failure is reported and ends the run; files written before it stay.
void MainForm::CmdCreateDataFile_Click()
{
    SaveRequest request;
    request.title = QStringLiteral("Create");
    request.startFolder = QStringLiteral("C:\\");
    request.fileName = QStringLiteral("Selector.sel");
    request.defaultExt = QStringLiteral("sel");
    request.filter = QStringLiteral("Selector Files (*.sel)|*.sel");
    const std::optional<QString> chosen = askSaveFile(this, request);
    // Cancel gives no value and an accepted dialog may still give an empty name; both end here,
    // before anything is written.
    if (!chosen || chosen->isEmpty()) return;
    // Has no trailing backslash, even for a root: "C:\Selector.sel" gives "C:", so the names added
    // below start with one.
    const QString folder = ExtractDir(*chosen);

    static const QString notCreated = QStringLiteral(" occurred! Can not create a selector file!");
    if (m_ui->cCreateAutoRun->isChecked()) {
        if (const int error = writeWholeFile(folder + QStringLiteral("\\AUTORUN.INF"), autorunBytes())) {
            showSaveError(error, notCreated);
            return;
        }
    }
    if (const int error = writeWholeFile(*chosen, selectorFileBytes(settings()))) {
        showSaveError(error, notCreated);
        return;
    }
    const QString selector = m_appFolder + QStringLiteral("\\Release\\Selector.exe");
    // A failure here leaves a complete selector file without the program beside it.
    if (const int error = copyWholeFile(selector, folder + QStringLiteral("\\SELECTOR.EXE")))
        showSaveError(error, QStringLiteral(" occurred! Can not copy SELECTOR.EXE!"));
}

void MainForm::CmdHelp_Click()
{
    // The window's handle goes along as the owner, and topic 1 is requested.
    P::htmlHelp(static_cast<std::uintptr_t>(winId()), toAnsi(helpFile()), P::HelpContext, 1);
}

} // namespace chooserpad
