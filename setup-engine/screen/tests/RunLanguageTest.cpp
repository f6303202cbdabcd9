// The run's boxes speak the language file the package carries, every kind of box in both shipped
// files; and they are drawn in the face and size the editor previews them in.
#include "setup-engine/PreviewHost.h"
#include "setup-engine/SetupFiles.h"
#include "setup-engine/dialogs/InstDlgGeneral.h"
#include "setup-engine/screen/RunView.h"

#include "testsupport/TestEnv.h"
#include "testsupport/UiTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using orvane::test::readFile;
using orvane::test::sourceDir;
using orvane::test::testDir;
using orvane::test::writeFile;

namespace {

// A package that fills every box: each one's texts, one user option, the closing box's tick.
std::string setupInf(const char* languageFile)
{
    // The welcome and licence titles are the package's own, so they read the same in either
    // language; boxes without a title of their own in the tests show the project name, Hello. Only
    // the language file's name varies.
    return std::string("[ID]\r\nApp = Orvane\r\nFileType = Options\r\n\r\n"
                       "[ProjectName]\r\nProjectName = Hello\r\n\r\n"
                       "[Language]\r\nLanguageFile = ") +
           languageFile +
           "\r\n\r\n"
           "[RunAppAfter]\r\nAppFileName1 = %DESTDIR\\hello.cmd\r\nShowCheckBox = 1\r\nCheckBoxText = Start "
           "Hello\r\n\r\n"
           "[DialogBoxes]\r\nDlgStyle = 1\r\n\r\n"
           "[DialogBoxData]\r\nWelcomeDlgTitle = Welcome to Hello\r\nLicenseTitle = Licence\r\n\r\n"
           "[DialogBoxData_UserOptionsDlg]\r\nOptionText1 = Docs\r\nOptionVisible1 = 1\r\n\r\n"
           "[WinUserDirs]\r\nUD_EndUserCanChangeFolders = 1\r\n\r\n-(EOF)-\r\n";
}

// Shows boxes of a run over a package folder, each closed as soon as it is up; what the run said
// of each box and the texts of its labels.
class LanguageRun {
public:
    // The package names the language file and, when `carried`, holds it.
    explicit LanguageRun(const char* languageFile, bool carried = true)
    {
        uitest::app();
        const fs::path folder = testDir() / languageFile;
        fs::create_directories(folder);
        // Without the copy the package still names the file but does not hold it, which is the
        // case the English fallback is tested with.
        if (carried)
            fs::copy_file(sourceDir() / "editor/app/Language" / languageFile, folder / languageFile,
                          fs::copy_options::overwrite_existing);
        writeFile(folder / "OVSETUP.INF", setupInf(languageFile));
        std::string error;
        m_setup = ovsetup::SetupOptions::read(folder / "OVSETUP.INF", error);
        EXPECT_TRUE(m_setup) << error;
        // The host writes what the run says to m_out, where show() picks it up.
        m_host.emplace(*m_setup, folder, m_out);
        m_run = ovscreen::openRunView(m_host->table(), 0, nullptr);
    }
    ~LanguageRun()
    {
        // Runs before the members are destroyed, so the run is closed while the host whose table
        // it was opened with still exists.
        if (m_run) m_run->close(m_run->context);
    }

    struct Seen {
        std::string said;                // the run's line about the box
        std::vector<std::string> labels; // every label's text
    };
    // Shows one box and returns once it is closed. showBox() does not come back while the box is
    // up, so the labels are read and the box is rejected from a timer that fires inside it.
    // `notice` is a message for the box to show, or null for none.
    Seen show(int box, const char* notice = nullptr)
    {
        Seen seen;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // Null until the box is up; the timer keeps firing, so the next tick tries again.
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal) return;
            for (const QLabel* label : modal->findChildren<QLabel*>())
                seen.labels.push_back(label->text().toStdString());
            // Comes after the labels are copied, since the box need not exist any longer once it
            // is rejected.
            modal->reject();
        });
        closer.start(10);
        // Drops what earlier boxes said, so `said` holds this box's line alone.
        m_out.str({});
        m_run->showBox(m_run->context, box, notice);
        seen.said = m_out.str();
        return seen;
    }

private:
    // Members are destroyed from the last to the first, so the host goes before the stream and the
    // options it was built on.
    std::optional<ovsetup::SetupOptions> m_setup;
    std::ostringstream m_out;
    std::optional<ovsetup::PreviewHost> m_host;
    OvScreenRun* m_run = nullptr;
};

// What one box must say in each language. A null label means that only the run's line is compared.
struct BoxCase {
    int box;
    const char* english; // the run's line, then a label of the box
    const char* englishLabel;
    const char* german;
    const char* germanLabel;
};

// The lines leave out the leading "Box " and the line end, which the test adds. Labels are
// compared as set, with the & that marks the shortcut key: "C&ompany:" in English, "&Firma:" in
// German.
const BoxCase Boxes[] = {
    {OvBoxWelcome, "\"Welcome to Hello\": Next > | Cancel", nullptr, "\"Welcome to Hello\": Weiter > | Abbrechen",
     nullptr},
    {OvBoxInformation, "\"Hello\": < Back | Next > | Cancel", nullptr, "\"Hello\": < Zurück | Weiter > | Abbrechen",
     nullptr},
    {OvBoxInformation2, "\"Hello\": < Back | Next > | Cancel", nullptr, "\"Hello\": < Zurück | Weiter > | Abbrechen",
     nullptr},
    {OvBoxLicense, "\"Licence\": Yes | No", nullptr, "\"Licence\": Ja | Nein", nullptr},
    {OvBoxLicenseRtf, "\"Hello\": Yes | No", nullptr, "\"Hello\": Ja | Nein", nullptr},
    {OvBoxPassword, "\"Password\": < Back | Next > | Cancel",
     "Password:", "\"Kennwort\": < Zurück | Weiter > | Abbrechen", "Kennwort:"},
    {OvBoxNameCompany, "\"Registration\": < Back | Next > | Cancel",
     "C&ompany:", "\"Registrierung\": < Zurück | Weiter > | Abbrechen", "&Firma:"},
    {OvBoxUserOptions, "\"Hello\": < Back | Next > | Cancel", nullptr, "\"Hello\": < Zurück | Weiter > | Abbrechen",
     nullptr},
    {OvBoxDestination, "\"Destination Folder\": < Back | Next > | Cancel",
     "&Folder:", "\"Zielordner\": < Zurück | Weiter > | Abbrechen", "&Ordner:"},
    {OvBoxDestinationDrive, "\"Select Drive\": < Back | Next > | Cancel",
     "D&rive:", "\"Ziellaufwerk\": < Zurück | Weiter > | Abbrechen", "&Laufwerk:"},
    {OvBoxProgramGroup, "\"Program Group\": < Back | Next > | Cancel",
     "Program group:", "\"Programmgruppe\": < Zurück | Weiter > | Abbrechen", "Programmgruppe:"},
    {OvBoxUserFolders, "\"Users\": < Back | Next > | Cancel", nullptr, "\"Benutzer\": < Zurück | Weiter > | Abbrechen",
     nullptr},
    {OvBoxStartInstall, "\"Hello\": < Back | Install | Cancel", nullptr,
     "\"Hello\": < Zurück | Installieren | Abbrechen", nullptr},
    {OvBoxInstallCompleted, "\"Hello\": Finish", "The installation is completed.", "\"Hello\": Fertig stellen",
     "Die Installation ist abgeschlossen."},
    {OvBoxUninstall, "\"Uninstall\": Uninstall | Cancel",
     "Do you want to remove Hello and all of its components from this computer?",
     "\"Deinstallation\": Deinstallieren | Abbrechen",
     "Möchten Sie Hello und alle zugehörigen Komponenten von diesem Computer entfernen?"},
};

} // namespace

TEST(RunLanguage, EveryBoxSpeaksTheLanguageFileThePackageCarries)
{
    // One run serves all the boxes of a language, so this also shows that a box leaves the run fit
    // to show the next.
    for (const bool german : {false, true}) {
        LanguageRun run(german ? "GERMAN.LNG" : "ENGLISH.LNG");
        for (const BoxCase& c : Boxes) {
            SCOPED_TRACE(testing::Message() << (german ? "GERMAN.LNG" : "ENGLISH.LNG") << ", box " << c.box);
            const LanguageRun::Seen seen = run.show(c.box);
            // For the German licence box the whole line is: Box "Licence": Ja | Nein. The title
            // stays as the package gives it and only the buttons are translated.
            EXPECT_EQ(seen.said, std::string("Box ") + (german ? c.german : c.english) + "\n");
            // A box may have more labels than the one looked for, so it is searched for among
            // them; on failure all the texts found are printed.
            if (const char* label = german ? c.germanLabel : c.englishLabel) {
                EXPECT_NE(std::find(seen.labels.begin(), seen.labels.end(), label), seen.labels.end())
                    << testing::PrintToString(seen.labels);
            }
        }
    }
}

TEST(RunLanguage, AWrongPasswordIsSaidInThePackagesLanguage)
{
    // Both runs are handed the same English notice. The German box must show its translation, so
    // passing the text through unchanged fails the second case.
    for (const auto& [file, said] :
         {std::pair{"ENGLISH.LNG", "Wrong password."}, {"GERMAN.LNG", "Falsches Kennwort."}}) {
        SCOPED_TRACE(file);
        LanguageRun run(file);
        const std::vector<std::string> labels = run.show(OvBoxPassword, "Wrong password.").labels;
        EXPECT_NE(std::find(labels.begin(), labels.end(), said), labels.end()) << testing::PrintToString(labels);
    }
}

TEST(RunLanguage, APackageWithoutItsLanguageFileSpeaksEnglish)
{
    // The buttons are compared because they come from the language: with the file carried, the
    // same box says Installieren and Abbrechen.
    LanguageRun without("GERMAN.LNG", false);
    EXPECT_EQ(without.show(OvBoxStartInstall).said, "Box \"Hello\": < Back | Install | Cancel\n");
}

// The run's welcome box beside the same box as the editor previews it: the editor makes the
// forms' faces known at its start and fills the box with the same texts.
TEST(RunLanguage, TheRunDrawsABoxAsThePreviewShowsIt)
{
    LanguageRun run("ENGLISH.LNG");
    // Long enough to need several lines, so a difference in face, size or label width shows up as
    // a different wrap.
    const QString text = QStringLiteral("Welcome to the Hello example. This setup installs a few small files into the "
                                        "folder you choose, and a shortcut in the program group.");
    struct Drawn {
        std::string family;
        qreal pointSize = 0;
        QImage picture;
    };
    // Used for both boxes, so they are measured in the same way. The events are processed after
    // the text is set, to let the layout settle before the picture is taken. QFontInfo tells the
    // face really used, where the label's font() only tells the one asked for.
    const auto drawnText = [&text](QDialog& box) {
        box.show();
        QLabel* body = box.findChild<QLabel*>(QStringLiteral("sText"));
        body->setText(text);
        QApplication::processEvents();
        const QFontInfo face(body->font());
        return Drawn{face.family().toStdString(), face.pointSizeF(), body->grab().toImage()};
    };
    std::optional<Drawn> shown;
    QTimer grabber;
    QObject::connect(&grabber, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Once a drawing is kept, later ticks do nothing.
        if (!modal || shown) return;
        shown = drawnText(*modal);
        modal->reject();
    });
    // Started before run.show() starts its own closing timer with the same 10 ms, so this one is
    // due first and finds the box still open.
    grabber.start(10);
    run.show(OvBoxWelcome);
    // Stops here if no box was caught, as the lines below read through `shown`.
    ASSERT_TRUE(shown);

    // Called only after the run's box was drawn, so this call can not be what gave the run its
    // font.
    ov::ui::InstDlgBase::registerFormFonts();
    // The editor's preview of a project in the own style and system colours.
    ov::ui::InstDlgGeneral preview(ov::DialogBoxes::DialogLook{});
    preview.setTexts(QStringLiteral("Welcome to Hello"), QString());
    const Drawn previewed = drawnText(preview);
    EXPECT_EQ(shown->family, previewed.family);
    EXPECT_EQ(shown->pointSize, previewed.pointSize);
    // Compares the pixels, which also catches a different wrap when face and size agree.
    EXPECT_TRUE(shown->picture == previewed.picture) << "the text wraps alike";
    // Two boxes that fall back to the same substitute face would still match each other. Where
    // this font file is installed, the face itself is checked as well.
    if (fs::exists("/usr/share/wine/fonts/ms_sans_serif.ttf")) {
        EXPECT_EQ(shown->family, "MS Sans Serif");
    }
}
