/*
 * Shows a setup run to the end user on behalf of an engine that reaches it through a table of C
 * functions. The constructor reads the package's style and texts, puts the setup screen up and
 * fills the table; after that each call lands in showBox(), progress(), failed() or the
 * destructor. A box is built from package values and the shared OvAnswers, run modally, and its
 * entries are written back to the same answers, which is how a later box or a step back finds
 * them. Cancelling from the screen only sets a flag, and the engine learns of it from the next
 * progress() call.
 */
#include "setup-engine/screen/RunView.h"

#include "setup-engine/SetupInfKeys.h"
#include "setup-engine/dialogs/DialogLook.h"
#include "setup-engine/dialogs/InstDlgDestDir.h"
#include "setup-engine/dialogs/InstDlgDestDirUsers.h"
#include "setup-engine/dialogs/InstDlgDestDrive.h"
#include "setup-engine/dialogs/InstDlgGeneral.h"
#include "setup-engine/dialogs/InstDlgLicenseInfo.h"
#include "setup-engine/dialogs/InstDlgLicenseInfoRtf.h"
#include "setup-engine/dialogs/InstDlgNameCompany.h"
#include "setup-engine/dialogs/InstDlgPassword.h"
#include "setup-engine/dialogs/InstDlgUninstall.h"
#include "setup-engine/dialogs/InstDlgUserOptions.h"
#include "setup-engine/dialogs/InstDlgUserOptions_RB.h"
#include "setup-engine/screen/ScreenRun.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

namespace ovscreen {

using namespace ovsetup::inf;

namespace {

namespace D = ::ov::DialogBoxes;

// A box's result code for each way out; a box closed otherwise is cancelled.
constexpr int NextCode = 100 + OvStepNext;
// The offset of 100 keeps these codes away from QDialog's own results, Rejected (0) and Accepted
// (1), provided the step values are not negative. A box ended by reject() thus matches neither
// NextCode nor BackCode in showBox() and counts as cancelled.
constexpr int BackCode = 100 + OvStepBack;
constexpr int CancelCode = 100 + OvStepCancel;

// The line breaks the project file writes into one-line values.
QString decodedLines(QString text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A break is stored as two characters, 0x9D and one more, so the second is skipped
        // whatever it is: "a", 0x9D, "x", "b" becomes "a", newline, "b". A 0x9D at the very end
        // still gives a newline, and the extra step just ends the loop.
        if (text.at(i) == QChar(char16_t(0x009D))) {
            out += QLatin1Char('\n');
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

void connectButton(QDialog& dialog, QAbstractButton* button, int code)
{
    // Not every box has all three buttons, and showBox() passes on whatever the box returns, null
    // included.
    if (!button) return;
    // Takes off whatever the box itself had connected to the click, so that the click does one
    // thing: end the box with our code. Other signals of the button stay connected.
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    // The dialog is the context object, so the connection goes when the dialog does and the
    // captured reference cannot be used after it.
    QObject::connect(button, &QAbstractButton::clicked, &dialog, [&dialog, code] { dialog.done(code); });
}

// A button's caption as the end user reads it.
QString readable(const QAbstractButton* button)
{
    QString text = button->text();
    // Removes each & that no other & follows: "&Next" becomes "Next", and "A && B" loses its
    // second mark here and reads "A & B". The replacement below handles pairs still left in longer
    // runs of marks.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

// The view keeps a reference to the host and the host's pointer to the answers, so both must
// outlive it. The steps below depend on their order: the style and texts must be in m_look before
// a box is made, and the painter must be loaded before the screen is shown.
RunView::RunView(const OvScreenHost& host, int argc, char** argv) : m_host(host), m_answers(host.answers)
{
    if (!QApplication::instance()) m_app = std::make_unique<QApplication>(argc, argv);
    // The boxes in the faces the editor previews them in.
    ov::ui::InstDlgBase::registerFormFonts();
    // The boxes take the package's style and colour.
    m_look.windowsInstaller =
        value(section::DialogBoxes, DialogBoxes::DlgStyle).value_or(QString()) == QStringLiteral("2");
    // A missing key gives an empty optional, which is unequal to any string, so the background
    // stays plain unless the value is exactly "1".
    m_look.whiteBackground = value(section::DialogBoxes, DialogBoxes::DlgColorWhiteBkg) == QStringLiteral("1");
    // The texts of the language file the package carries.
    std::size_t size = 0;
    const char* why = nullptr;
    const QByteArray languageFile = value(section::Language, Language::LanguageFile).value_or(QString()).toUtf8();
    // With no language file named, nothing is read. That case and a failed read both leave bytes
    // null, and readRunTexts() is then given an empty array.
    const char* bytes =
        languageFile.isEmpty() ? nullptr : host.readFile(host.context, languageFile.constData(), &size, &why);
    m_look.texts = D::readRunTexts(bytes ? QByteArray(bytes, qsizetype(size)) : QByteArray());
    // The clock must run before the screen is made, since the screen takes its time from it
    // through the function passed below.
    m_clock.start();
    m_painter = std::make_unique<ScreenPainter>(readScreenDesign(infValueOf(host)));
    m_painter->load(readFileOf(host), sayOf(host));
    m_painter->setGaugeValue(0);
    // The screen draws with *m_painter, so the painter has to exist first and stay alive until the
    // screen is gone; the destructor drops the screen before the members are destroyed.
    m_screen = std::make_unique<SetupScreen>(*m_painter, [this] { return m_clock.elapsed(); });
    m_screen->setObjectName(QStringLiteral("SetupScreen"));
    m_screen->setEndsOnClick(false);
    // The engine is not interrupted from here. The flag waits until progress() returns it.
    QObject::connect(m_screen.get(), &SetupScreen::finished, [this](int) { m_cancelAsked = true; });
    const QScreen* primary = QGuiApplication::primaryScreen();
    // The size of 1024 x 768 is used when Qt reports no primary screen.
    m_screen->showAsDesigned(primary ? primary->geometry().size() : QSize(1024, 768));
    // Lets the window appear and paint now, because the engine may work for a while before it next
    // calls in.
    QApplication::processEvents();

    // The lambdas below capture nothing, which is what lets them become plain C function pointers;
    // the view travels in context and is cast back in each call.
    m_table.context = this;
    m_table.showBox = [](void* c, int box, const char* notice) {
        return static_cast<RunView*>(c)->showBox(box, notice);
    };
    m_table.progress = [](void* c, int percent, const char* line) {
        return int(static_cast<RunView*>(c)->progress(percent, line));
    };
    m_table.failed = [](void* c, const char* message) { static_cast<RunView*>(c)->failed(message); };
    // The table is a member of the view, so this call frees the table too: the engine must not
    // touch the pointer again after close.
    m_table.close = [](void* c) { delete static_cast<RunView*>(c); };
}

// The screen goes first and the events it leaves behind are handled while the application and the
// painter still exist. Left to the member destructors, the screen would go without that last round
// of events.
RunView::~RunView()
{
    m_screen.reset();
    QApplication::processEvents();
}

// Keeps a missing key (nullopt) apart from an empty value. Callers need the difference: a missing
// title falls back to the project name, an empty one stays empty, and a user option is visible as
// soon as its key exists.
std::optional<QString> RunView::value(const char* section, const char* key) const
{
    const char* v = m_host.value(m_host.context, section, key);
    if (!v) return std::nullopt;
    return QString::fromUtf8(v);
}

QString RunView::text(const char* section, const char* key) const
{
    return decodedLines(value(section, key).value_or(QString()));
}

// A null ownKey, a missing or empty value and "-" all lead to the common picture. When no name is
// left, the file cannot be read or the bytes are no image, the box simply gets no picture from
// here.
void RunView::setPicture(ov::ui::InstDlgBase& box, const char* ownKey)
{
    QString name = ownKey ? value(section::DialogBoxData, ownKey).value_or(QString()) : QString();
    if (name.isEmpty() || name == QStringLiteral("-"))
        name = value(section::DialogBoxes, DialogBoxes::DlgBitmap).value_or(QString());
    if (name.isEmpty()) return;
    std::size_t size = 0;
    const char* why = nullptr;
    const QByteArray utf8 = name.toUtf8();
    const char* bytes = m_host.readFile(m_host.context, utf8.constData(), &size, &why);
    if (!bytes) return;
    const QImage image = QImage::fromData(QByteArray(bytes, qsizetype(size)));
    if (!image.isNull()) box.showPicture(image);
}

// Fills each box from the package's values and from m_answers, so a box opened again after Back
// shows the earlier entries; the password is the exception and is not filled in again. A number
// that no case matches gives null, which showBox() answers with OvStepCancel.
std::unique_ptr<ov::ui::InstDlgBase> RunView::makeBox(int box)
{
    using namespace DialogBoxData;
    namespace U = DialogBoxData_UserOptionsDlg;
    namespace W = WinUserDirs;
    constexpr auto Data = section::DialogBoxData;
    const QString project = value(section::ProjectName, ProjectName::ProjectName).value_or(QString());
    const auto on = [this](const char* sectionName, const char* key) {
        return value(sectionName, key) == QStringLiteral("1");
    };
    // Shared by the boxes made of a title, a body and a picture. The buttons come by value, so
    // each case sets up its own copy before calling this.
    const auto general = [&](const char* title, const char* body, const char* picture, D::PreviewButtons buttons) {
        auto d = std::make_unique<ov::ui::InstDlgGeneral>(m_look);
        d->setTexts(value(Data, title).value_or(project), text(Data, body));
        d->setButtons(buttons);
        setPicture(*d, picture);
        return d;
    };
    // The common starting set; each case below changes only what differs in its box.
    D::PreviewButtons buttons{true, true, m_look.texts.next, m_look.texts.cancel, false, QString()};
    switch (box) {
    case OvBoxWelcome:
        buttons.prevVisible = false;
        return general(WelcomeDlgTitle, WelcomeDlgText, WelcomeDlgBitmap, buttons);
    case OvBoxInformation:
        return general(GeneralDlgTitle, GeneralDlgText, GeneralDlgBitmap, buttons);
    case OvBoxInformation2:
        return general(GeneralDlgTitle2, GeneralDlgText2, GeneralDlgBitmap2, buttons);
    case OvBoxStartInstall:
        buttons.nextCaption = m_look.texts.install;
        return general(StartInstallDlgTitle, StartInstallDlgText, StartInstallDlgBitmap, buttons);
    case OvBoxInstallCompleted: {
        buttons.prevVisible = false;
        buttons.nextVisible = false;
        buttons.closeCaption = m_look.texts.finish;
        // The first numbered program entry decides: without a file name in it, the check box stays
        // hidden even when ShowCheckBox is "1".
        const QString program = QString::fromLatin1(RunAppAfter::AppFileName) + QLatin1Char('1');
        const bool runs = !value(section::RunAppAfter, program.toLatin1().constData()).value_or(QString()).isEmpty();
        buttons.showDocVisible = runs && on(section::RunAppAfter, RunAppAfter::ShowCheckBox);
        buttons.showDocCaption = value(section::RunAppAfter, RunAppAfter::CheckBoxText).value_or(QString());
        auto d = general(InstallCompleteDlgTitle, InstallCompleteDlgText, InstallCompleteDlgBitmap, buttons);
        // A package without its own closing text gets the standard one. setTexts() takes both
        // strings, so the title already set is handed back with it.
        if (text(Data, InstallCompleteDlgText).isEmpty()) d->setTexts(d->windowTitle(), m_look.texts.completed);
        d->setTicked(m_answers->runAfter != 0);
        return d;
    }
    case OvBoxLicense: {
        auto d = std::make_unique<ov::ui::InstDlgLicenseInfo>(m_look);
        d->setTexts(value(Data, LicenseTitle).value_or(project), text(Data, LicenseText),
                    value(Data, LicenseFootText).value_or(QString()));
        return d;
    }
    case OvBoxLicenseRtf: {
        auto d = std::make_unique<ov::ui::InstDlgLicenseInfoRtf>(m_look);
        d->setTexts(value(Data, LicenseTitleRtf).value_or(project),
                    value(Data, LicenseFootTextRtf).value_or(QString()));
        return d;
    }
    case OvBoxPassword: {
        auto d = std::make_unique<ov::ui::InstDlgPassword>(m_look);
        d->setText(value(Data, PasswordDialogText).value_or(QString()));
        d->setField(m_look.texts.password, true);
        setPicture(*d, nullptr);
        return d;
    }
    case OvBoxNameCompany: {
        auto d = std::make_unique<ov::ui::InstDlgNameCompany>(m_look);
        d->showExtendedInfo(false);
        d->setNameAndCompany(QString::fromUtf8(m_answers->name), QString::fromUtf8(m_answers->company));
        setPicture(*d, NameCompanyDlgBitmap);
        return d;
    }
    case OvBoxUserOptions: {
        // Options are numbered from 1 as in their keys, so entry n belongs to option n and entry 0
        // is not filled. m_answers->options and keepAnswers() count the same way.
        std::array<ov::DlgUserOptions::PreviewOption, 10> options;
        for (int n = 1; n <= 9; ++n) {
            const auto numbered = [n](const char* stem) { return (stem + std::to_string(n)); };
            auto& o = options[std::size_t(n)];
            o.caption =
                value(section::DialogBoxData_UserOptionsDlg, numbered(U::OptionText).c_str()).value_or(QString());
            // The presence of the key decides, not its value.
            o.visible = value(section::DialogBoxData_UserOptionsDlg, numbered(U::OptionVisible).c_str()).has_value();
            o.selected = m_answers->options[n] != 0;
        }
        const QString title = value(section::DialogBoxData_UserOptionsDlg, U::UserOptionsDlgTitle).value_or(project);
        const QString body = text(section::DialogBoxData_UserOptionsDlg, U::UserOptionsDlgText);
        // Radio buttons and check boxes are two unrelated widget types here; the base pointer lets
        // both share the picture step and the return.
        std::unique_ptr<ov::ui::InstDlgBase> d;
        if (on(section::DialogBoxData_UserOptionsDlg, U::UseRadioButtons)) {
            auto rb = std::make_unique<ov::ui::InstDlgUserOptions_RB>(m_look);
            rb->fill(title, body, options);
            d = std::move(rb);
        } else {
            auto cb = std::make_unique<ov::ui::InstDlgUserOptions>(m_look);
            cb->fill(title, body, options);
            d = std::move(cb);
        }
        setPicture(*d, U::UserOptionsDlgBitmap);
        return d;
    }
    case OvBoxDestination:
    case OvBoxProgramGroup: {
        // The program group is asked in the same form: a name in one box.
        auto d = std::make_unique<ov::ui::InstDlgDestDir>(m_look);
        const bool group = box == OvBoxProgramGroup;
        // Size information belongs to a folder on disk, so it is switched off when the form asks
        // for a program group, whatever the package says.
        d->showSizeInfo(!group && on(Data, DestDirShowSizeInfo), !group && on(Data, DestDirShowSizeInfoButton));
        d->setFolder(QString::fromUtf8(group ? m_answers->programGroup : m_answers->targetFolder));
        if (group) d->askForProgramGroup(m_look.texts);
        setPicture(*d, nullptr);
        return d;
    }
    case OvBoxDestinationDrive: {
        // This flag is shared by all drive boxes rather than held by one, so it is set afresh
        // before each box is made and no earlier value carries over.
        D::bPreviewNetworkDrives = on(Data, DestDriveShowNetworkDrives);
        auto d = std::make_unique<ov::ui::InstDlgDestDrive>(m_look);
        d->showSizeInfo(on(Data, DestDriveShowSizeInfo), on(Data, DestDriveShowSizeInfoButton));
        d->setFolder(QString::fromUtf8(m_answers->targetFolder));
        setPicture(*d, nullptr);
        return d;
    }
    case OvBoxUserFolders: {
        auto d = std::make_unique<ov::ui::InstDlgDestDirUsers>(m_look);
        ov::DlgDestDirDlgUsers::Boxes b;
        const auto users = [this](const char* key) { return value(section::WinUserDirs, key).value_or(QString()); };
        b.tOptionText1 = users(W::UD_OptionText1_CurrentUser);
        b.tOptionText2 = users(W::UD_OptionText2_AllUsers);
        b.tDestinationFolder1 = users(W::UD_DestinationFolder1_CurrentUser);
        b.tDestinationFolder2 = users(W::UD_DestinationFolder2_AllUsers);
        b.tAdditionalInfo1 = users(W::UD_AdditionalInfo1_CurrentUser);
        b.tAdditionalInfo2 = users(W::UD_AdditionalInfo2_AllUsers);
        b.cDefault2 = on(section::WinUserDirs, W::UD_Default2_AllUsers);
        d->fill(QString(), b);
        d->setFolderBoxes(m_look.whiteBackground, on(section::WinUserDirs, W::UD_EndUserCanChangeFolders));
        setPicture(*d, nullptr);
        return d;
    }
    case OvBoxUninstall: {
        auto d = std::make_unique<ov::ui::InstDlgUninstall>(m_look);
        d->setTexts(m_look.texts.uninstallTitle, project, m_look.texts.uninstallQuestionFor(project));
        setPicture(*d, UninstallDlgBitmap);
        return d;
    }
    }
    return nullptr;
}

namespace {

// Copies at most size - 1 bytes and always ends the text with a zero: with size 4, "hello" is kept
// as "hel". The size must be at least 1, since size - 1 would wrap around for 0.
void copyText(char* to, std::size_t size, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::size_t n = std::min(std::size_t(utf8.size()), size - 1);
    std::memcpy(to, utf8.constData(), n);
    to[n] = '\0';
}

} // namespace

// The dialog's type picks the answers to write, and a box without entries matches none of the
// casts. It runs for every way out, Back and Cancel included, so typed text survives a step back.
void RunView::keepAnswers(int box, ov::ui::InstDlgBase& d)
{
    OvAnswers& a = *m_answers;
    if (auto* password = qobject_cast<ov::ui::InstDlgPassword*>(&d))
        copyText(a.password, sizeof a.password, password->typed());
    if (auto* person = qobject_cast<ov::ui::InstDlgNameCompany*>(&d)) {
        copyText(a.name, sizeof a.name, person->name());
        copyText(a.company, sizeof a.company, person->company());
    }
    // Set by whichever of the two option forms this is; for any other box it stays empty and the
    // stored options are left alone.
    std::optional<std::array<bool, 10>> chosen;
    if (auto* options = qobject_cast<ov::ui::InstDlgUserOptions*>(&d)) chosen = options->chosen();
    if (auto* options = qobject_cast<ov::ui::InstDlgUserOptions_RB*>(&d)) chosen = options->chosen();
    if (chosen)
        for (std::size_t n = 1; n <= 9; ++n)
            a.options[n] = (*chosen)[n] ? 1 : 0;
    // One form serves both the folder and the program group, so only the box number tells where
    // the text belongs.
    if (auto* folder = qobject_cast<ov::ui::InstDlgDestDir*>(&d)) {
        if (box == OvBoxProgramGroup)
            copyText(a.programGroup, sizeof a.programGroup, folder->folder());
        else
            copyText(a.targetFolder, sizeof a.targetFolder, folder->folder());
    }
    if (auto* drive = qobject_cast<ov::ui::InstDlgDestDrive*>(&d))
        copyText(a.targetFolder, sizeof a.targetFolder, drive->folder());
    // Several boxes share this type, hence the check of the number. When ticked() has no value,
    // runAfter keeps what it had.
    if (auto* closing = qobject_cast<ov::ui::InstDlgGeneral*>(&d); closing && box == OvBoxInstallCompleted)
        if (const auto ticked = closing->ticked()) a.runAfter = *ticked ? 1 : 0;
}

// Returns only when the box has been left. A notice comes first and must be closed before the box
// opens.
int RunView::showBox(int box, const char* notice)
{
    if (notice) {
        // The one notice a walk gives is the password box's refusal, said in the package's language.
        const QString said = box == OvBoxPassword ? m_look.texts.wrongPassword : QString::fromUtf8(notice);
        QMessageBox message(QMessageBox::Warning, m_look.texts.title, said, QMessageBox::Ok, m_screen.get());
        message.setObjectName(QStringLiteral("SetupNotice"));
        message.exec();
    }
    std::unique_ptr<ov::ui::InstDlgBase> d = makeBox(box);
    if (!d) return OvStepCancel;
    connectButton(*d, d->nextButton(), NextCode);
    connectButton(*d, d->backButton(), BackCode);
    // On the closing box this button carries the Finish caption, so pressing it means going on,
    // not cancelling.
    connectButton(*d, d->cancelButton(), box == OvBoxInstallCompleted ? NextCode : CancelCode);
    // The run's report names each box and the buttons the end user sees in it.
    QStringList shownButtons;
    // The box is not on screen yet, so isVisible() would be false for every button; isHidden()
    // tells whether a button was hidden explicitly.
    for (const QAbstractButton* b : {d->backButton(), d->nextButton(), d->cancelButton()})
        if (b && !b->isHidden()) shownButtons << readable(b);
    m_host.say(m_host.context, QStringLiteral("Box \"%1\": %2")
                                   .arg(d->windowTitle(), shownButtons.join(QStringLiteral(" | ")))
                                   .toUtf8()
                                   .constData());
    const int code = d->exec();
    // Must come before d goes out of scope, as the entries live in the box's widgets.
    keepAnswers(box, *d);
    if (code == NextCode) return OvStepNext;
    if (code == BackCode) return OvStepBack;
    return OvStepCancel;
}

bool RunView::progress(int percent, const char* /*line*/)
{
    percent = std::clamp(percent, 0, 100);
    // m_percent starts at -1, so the first call always sets the gauge, even at 0. Later calls with
    // an unchanged percentage skip the repaint.
    if (percent != m_percent) {
        m_percent = percent;
        m_painter->setGaugeValue(percent);
        m_screen->update();
    }
    // Runs on every call, changed percentage or not: this is where the repaint happens and where
    // the cancelling key or click arrives. Hence the flag is read after it. Once set, the flag
    // stays set.
    QApplication::processEvents();
    return m_cancelAsked;
}

// Blocks until the end user closes the message, so the engine continues only after it has been
// seen.
void RunView::failed(const char* message)
{
    QMessageBox box(QMessageBox::Critical, m_look.texts.title, QString::fromUtf8(message), QMessageBox::Ok,
                    m_screen.get());
    box.setObjectName(QStringLiteral("SetupError"));
    box.exec();
}

// No exception may pass into the C caller, so each is reported through say() and turned into null.
// On success the caller owns the view through its table and ends it with close.
OvScreenRun* openRunView(const OvScreenHost* host, int argc, char** argv)
{
    try {
        return (new RunView(*host, argc, argv))->table();
    } catch (const std::exception& e) {
        host->say(host->context, (std::string("The setup screen stopped: ") + e.what()).c_str());
    } catch (...) {
        host->say(host->context, "The setup screen stopped.");
    }
    return nullptr;
}

} // namespace ovscreen
