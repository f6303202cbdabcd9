#include "setup-engine/screen/RunView.h"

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
#include <QScreen>

#include <algorithm>
#include <exception>
#include <string>

namespace ovscreen {

namespace {

namespace D = ::ov::DialogBoxes;

// A box's result code for each way out; a box closed otherwise is cancelled.
constexpr int NextCode = 100 + OvStepNext;
constexpr int BackCode = 100 + OvStepBack;
constexpr int CancelCode = 100 + OvStepCancel;

// The line breaks the project file writes into one-line values.
QString decodedLines(QString text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QChar(char16_t(0x009D))) {
            out += QLatin1Char('\n');
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

void connectButton(QDialog& dialog, const char* name, int code)
{
    if (auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))) {
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(button, &QAbstractButton::clicked, &dialog, [&dialog, code] { dialog.done(code); });
    }
}

template <typename T> T* child(QDialog& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

RunView::RunView(const OvScreenHost& host, int argc, char** argv) : m_host(host)
{
    if (!QApplication::instance()) m_app = std::make_unique<QApplication>(argc, argv);
    // The boxes take the package's style and colour.
    const bool msi = value("DialogBoxes", "DlgStyle").value_or(QString()) == QStringLiteral("2");
    const bool white = value("DialogBoxes", "DlgColorWhiteBkg").value_or(QString()) == QStringLiteral("1");
    D::setDialogLook({.windowsInstaller = [msi] { return msi; }, .whiteBackground = [white] { return white; }});
    m_clock.start();
    m_painter = std::make_unique<ScreenPainter>(readScreenDesign(infValueOf(host)));
    m_painter->load(readFileOf(host), sayOf(host));
    m_painter->setGaugeValue(0);
    m_screen = std::make_unique<SetupScreen>(*m_painter, [this] { return m_clock.elapsed(); });
    m_screen->setObjectName(QStringLiteral("SetupScreen"));
    m_screen->setEndsOnClick(false);
    QObject::connect(m_screen.get(), &SetupScreen::finished, [this](int) { m_cancelAsked = true; });
    const QScreen* primary = QGuiApplication::primaryScreen();
    m_screen->showAsDesigned(primary ? primary->geometry().size() : QSize(1024, 768));
    QApplication::processEvents();

    m_table.context = this;
    m_table.showBox = [](void* c, int box, const char* notice) {
        return static_cast<RunView*>(c)->showBox(box, notice);
    };
    m_table.progress = [](void* c, int percent, const char* line) {
        return int(static_cast<RunView*>(c)->progress(percent, line));
    };
    m_table.failed = [](void* c, const char* message) { static_cast<RunView*>(c)->failed(message); };
    m_table.close = [](void* c) { delete static_cast<RunView*>(c); };
}

RunView::~RunView()
{
    m_screen.reset();
    QApplication::processEvents();
}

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

QString RunView::answer(const char* name) const
{
    const char* v = m_host.answer(m_host.context, name);
    return v ? QString::fromUtf8(v) : QString();
}

void RunView::setAnswer(const char* name, const QString& v)
{
    m_host.setAnswer(m_host.context, name, v.toUtf8().constData());
}

void RunView::setPicture(QDialog& box, const char* ownKey)
{
    QString name = ownKey ? value("DialogBoxData", ownKey).value_or(QString()) : QString();
    if (name.isEmpty() || name == QStringLiteral("-")) name = value("DialogBoxes", "DlgBitmap").value_or(QString());
    auto* picture = child<QLabel>(box, "PictureX");
    if (name.isEmpty() || !picture) return;
    std::size_t size = 0;
    const char* why = nullptr;
    const QByteArray utf8 = name.toUtf8();
    const char* bytes = m_host.readFile(m_host.context, utf8.constData(), &size, &why);
    if (!bytes) return;
    const QImage image = QImage::fromData(QByteArray(bytes, qsizetype(size)));
    if (image.isNull()) return;
    picture->setPixmap(QPixmap::fromImage(image));
    if (D::isWindowsInstallerStyle()) picture->resize(image.size());
}

std::unique_ptr<QDialog> RunView::makeBox(int box)
{
    const QString project = value("ProjectName", "ProjectName").value_or(QString());
    const auto general = [&](const char* title, const char* body, const char* picture, D::PreviewButtons buttons) {
        auto d = std::make_unique<ov::ui::InstDlgGeneral>();
        d->setTexts(value("DialogBoxData", title).value_or(project), text("DialogBoxData", body));
        d->setButtons(buttons);
        setPicture(*d, picture);
        return d;
    };
    D::PreviewButtons buttons{true, true, QStringLiteral("&Next >"), QStringLiteral("&Cancel"), false, QString()};
    switch (box) {
    case OvBoxWelcome:
        buttons.prevVisible = false;
        return general("WelcomeDlgTitle", "WelcomeDlgText", "WelcomeDlgBitmap", buttons);
    case OvBoxInformation:
        return general("GeneralDlgTitle", "GeneralDlgText", "GeneralDlgBitmap", buttons);
    case OvBoxInformation2:
        return general("GeneralDlgTitle2", "GeneralDlgText2", "GeneralDlgBitmap2", buttons);
    case OvBoxStartInstall:
        buttons.nextCaption = QStringLiteral("&Install");
        return general("StartInstallDlgTitle", "StartInstallDlgText", "StartInstallDlgBitmap", buttons);
    case OvBoxInstallCompleted: {
        buttons.prevVisible = false;
        buttons.nextVisible = false;
        buttons.closeCaption = QStringLiteral("Exit");
        const bool program = !value("RunAppAfter", "AppFileName1").value_or(QString()).isEmpty();
        buttons.showDocVisible =
            program && value("RunAppAfter", "ShowCheckBox").value_or(QString()) == QStringLiteral("1");
        buttons.showDocCaption = value("RunAppAfter", "CheckBoxText").value_or(QString());
        auto d = general("InstallCompleteDlgTitle", "InstallCompleteDlgText", "InstallCompleteDlgBitmap", buttons);
        if (auto* tick = child<QCheckBox>(*d, "cShowDocAfter"))
            tick->setChecked(answer(OvAnswerRunAfter) == QStringLiteral("1"));
        return d;
    }
    case OvBoxLicense: {
        auto d = std::make_unique<ov::ui::InstDlgLicenseInfo>();
        d->setTexts(value("DialogBoxData", "LicenseTitle").value_or(project), text("DialogBoxData", "LicenseText"),
                    value("DialogBoxData", "LicenseFootText").value_or(QString()));
        return d;
    }
    case OvBoxLicenseRtf: {
        auto d = std::make_unique<ov::ui::InstDlgLicenseInfoRtf>();
        d->setTexts(value("DialogBoxData", "LicenseTitleRtf").value_or(project),
                    value("DialogBoxData", "LicenseFootTextRtf").value_or(QString()));
        return d;
    }
    case OvBoxPassword: {
        auto d = std::make_unique<ov::ui::InstDlgPassword>();
        d->setText(value("DialogBoxData", "PasswordDialogText").value_or(QString()));
        d->setField(QStringLiteral("Password:"), true);
        d->setWindowTitle(project);
        setPicture(*d, nullptr);
        return d;
    }
    case OvBoxNameCompany: {
        auto d = std::make_unique<ov::ui::InstDlgNameCompany>();
        d->showExtendedInfo(false);
        d->setNameAndCompany(answer(OvAnswerName), answer(OvAnswerCompany));
        d->setWindowTitle(project);
        setPicture(*d, "NameCompanyDlgBitmap");
        return d;
    }
    case OvBoxUserOptions: {
        const bool radio =
            value("DialogBoxData_UserOptionsDlg", "UseRadioButtons").value_or(QString()) == QStringLiteral("1");
        std::array<ov::DlgUserOptions::PreviewOption, 10> options;
        const QString chosen = answer(OvAnswerOptions);
        for (int n = 1; n <= 9; ++n) {
            const QByteArray key = QByteArray::number(n);
            auto& o = options[std::size_t(n)];
            o.caption = value("DialogBoxData_UserOptionsDlg", ("OptionText" + key).constData()).value_or(QString());
            o.visible = value("DialogBoxData_UserOptionsDlg", ("OptionVisible" + key).constData()).has_value();
            o.selected = chosen.size() >= n && chosen.at(n - 1) == QLatin1Char('1');
        }
        const QString title = value("DialogBoxData_UserOptionsDlg", "UserOptionsDlgTitle").value_or(project);
        const QString body = text("DialogBoxData_UserOptionsDlg", "UserOptionsDlgText");
        std::unique_ptr<QDialog> d;
        if (radio) {
            auto rb = std::make_unique<ov::ui::InstDlgUserOptions_RB>();
            rb->fill(title, body, options);
            d = std::move(rb);
        } else {
            auto cb = std::make_unique<ov::ui::InstDlgUserOptions>();
            cb->fill(title, body, options);
            d = std::move(cb);
        }
        setPicture(*d, "UserOptionsDlgBitmap");
        return d;
    }
    case OvBoxDestination:
    case OvBoxProgramGroup: {
        // The program group is asked in the same form: a name in one box.
        auto d = std::make_unique<ov::ui::InstDlgDestDir>();
        const bool group = box == OvBoxProgramGroup;
        d->showSizeInfo(!group && value("DialogBoxData", "DestDirShowSizeInfo") == QStringLiteral("1"),
                        !group && value("DialogBoxData", "DestDirShowSizeInfoButton") == QStringLiteral("1"));
        d->setWindowTitle(project);
        if (auto* field = child<QLineEdit>(*d, "tDestDir"))
            field->setText(answer(group ? OvAnswerProgramGroup : OvAnswerTargetFolder));
        if (group) {
            if (auto* t = child<QLabel>(*d, "sText"))
                t->setText(QStringLiteral("Setup will add the program's icons to the program group below. You "
                                          "can type a new group name."));
            if (auto* t = child<QLabel>(*d, "sFieldTitle")) {
                t->setText(QStringLiteral("Program group:"));
                t->adjustSize();
            }
            if (auto* browse = child<QWidget>(*d, "cmdBrowse")) browse->hide();
        }
        setPicture(*d, nullptr);
        return d;
    }
    case OvBoxDestinationDrive: {
        D::bPreviewNetworkDrives = value("DialogBoxData", "DestDriveShowNetworkDrives") == QStringLiteral("1");
        auto d = std::make_unique<ov::ui::InstDlgDestDrive>();
        d->showSizeInfo(value("DialogBoxData", "DestDriveShowSizeInfo") == QStringLiteral("1"),
                        value("DialogBoxData", "DestDriveShowSizeInfoButton") == QStringLiteral("1"));
        d->setWindowTitle(project);
        if (auto* field = child<QLineEdit>(*d, "tDestDir")) field->setText(answer(OvAnswerTargetFolder));
        setPicture(*d, nullptr);
        return d;
    }
    case OvBoxUserFolders: {
        auto d = std::make_unique<ov::ui::InstDlgDestDirUsers>();
        ov::DlgDestDirDlgUsers::Boxes b;
        b.tOptionText1 = value("WinUserDirs", "UD_OptionText1_CurrentUser").value_or(QString());
        b.tOptionText2 = value("WinUserDirs", "UD_OptionText2_AllUsers").value_or(QString());
        b.tDestinationFolder1 = value("WinUserDirs", "UD_DestinationFolder1_CurrentUser").value_or(QString());
        b.tDestinationFolder2 = value("WinUserDirs", "UD_DestinationFolder2_AllUsers").value_or(QString());
        b.tAdditionalInfo1 = value("WinUserDirs", "UD_AdditionalInfo1_CurrentUser").value_or(QString());
        b.tAdditionalInfo2 = value("WinUserDirs", "UD_AdditionalInfo2_AllUsers").value_or(QString());
        b.cDefault2 = value("WinUserDirs", "UD_Default2_AllUsers") == QStringLiteral("1");
        d->fill(QString(), b);
        d->setFolderBoxes(D::isWhiteBackground(),
                          value("WinUserDirs", "UD_EndUserCanChangeFolders") == QStringLiteral("1"));
        d->setWindowTitle(project);
        setPicture(*d, nullptr);
        return d;
    }
    case OvBoxUninstall: {
        auto d = std::make_unique<ov::ui::InstDlgUninstall>();
        d->setTexts(project, project, QStringLiteral("Remove %1 and all of its components?").arg(project));
        setPicture(*d, "UninstallDlgBitmap");
        return d;
    }
    }
    return nullptr;
}

void RunView::keepAnswers(int box, QDialog& d)
{
    switch (box) {
    case OvBoxPassword:
        if (auto* field = child<QLineEdit>(d, "tField")) setAnswer(OvAnswerPassword, field->text());
        break;
    case OvBoxNameCompany:
        if (auto* name = child<QLineEdit>(d, "Text1")) setAnswer(OvAnswerName, name->text());
        if (auto* company = child<QLineEdit>(d, "Text2")) setAnswer(OvAnswerCompany, company->text());
        break;
    case OvBoxUserOptions: {
        QString chosen;
        for (int n = 1; n <= 9; ++n) {
            auto* option = d.findChild<QAbstractButton*>(QStringLiteral("cOption%1").arg(n));
            chosen += option && option->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        }
        setAnswer(OvAnswerOptions, chosen);
        break;
    }
    case OvBoxDestination:
    case OvBoxDestinationDrive:
        if (auto* field = child<QLineEdit>(d, "tDestDir")) setAnswer(OvAnswerTargetFolder, field->text());
        break;
    case OvBoxProgramGroup:
        if (auto* field = child<QLineEdit>(d, "tDestDir")) setAnswer(OvAnswerProgramGroup, field->text());
        break;
    case OvBoxInstallCompleted:
        if (auto* tick = child<QCheckBox>(d, "cShowDocAfter"); tick && tick->isVisible())
            setAnswer(OvAnswerRunAfter, tick->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        break;
    default:
        break;
    }
}

int RunView::showBox(int box, const char* notice)
{
    if (notice) {
        QMessageBox message(QMessageBox::Warning, m_screen->windowTitle(), QString::fromUtf8(notice), QMessageBox::Ok,
                            m_screen.get());
        message.setObjectName(QStringLiteral("SetupNotice"));
        message.exec();
    }
    std::unique_ptr<QDialog> d = makeBox(box);
    if (!d) return OvStepCancel;
    connectButton(*d, "cmdNext", NextCode);
    connectButton(*d, "cmdPrev", BackCode);
    connectButton(*d, "cmdClose", box == OvBoxInstallCompleted ? NextCode : CancelCode);
    connectButton(*d, "cmdYes", NextCode);
    connectButton(*d, "cmdNo", CancelCode);
    connectButton(*d, "cmdUninstall", NextCode);
    const int code = d->exec();
    keepAnswers(box, *d);
    if (code == NextCode) return OvStepNext;
    if (code == BackCode) return OvStepBack;
    return OvStepCancel;
}

bool RunView::progress(int percent, const char* /*line*/)
{
    percent = std::clamp(percent, 0, 100);
    if (percent != m_percent) {
        m_percent = percent;
        m_painter->setGaugeValue(percent);
        m_screen->update();
    }
    QApplication::processEvents();
    return m_cancelAsked;
}

void RunView::failed(const char* message)
{
    QMessageBox box(QMessageBox::Critical, m_screen->windowTitle(), QString::fromUtf8(message), QMessageBox::Ok,
                    m_screen.get());
    box.setObjectName(QStringLiteral("SetupError"));
    box.exec();
}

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
