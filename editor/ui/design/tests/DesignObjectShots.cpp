// Pictures of the design-object dialogs for the documentation:
// design_object_shots <folder> (under a display, e.g. xvfb-run).

#include "editor/ui/design/DlgDesOverview.h"
#include "editor/ui/design/DlgDesPictures.h"
#include "editor/ui/design/DlgDesPicturesAnim.h"
#include "editor/ui/design/DlgDesRTFbox.h"
#include "editor/ui/design/DlgDesSubTitle.h"
#include "editor/ui/design/DlgDesTextbox.h"
#include "editor/ui/design/DlgDesTitle.h"
#include "editor/ui/design/DlgUnderline.h"

#include "Shots.h"
#include "editor/design/DesignObjectRules.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/Text.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "testsupport/ShotSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdio>

// Builds one dialog after another, fills it by its widgets' object names, its setters or the
// project data, and saves it as a picture. Exit code 2 means that no output folder was obtained, 1
// that at least one picture failed, 0 that all were saved.
int main(int argc, char** argv)
{
    const shots::TempPrefix prefix("ov-design-object-shots");
    QApplication app(argc, argv);
    const auto shotsFolder = designtest::shotsFolder(argc, argv, "design_object_shots");
    if (!shotsFolder) return 2;
    const QString folder = *shotsFolder;
    // A reference to the shared data, not a copy: what the last block writes through it is in
    // place when the overview dialog is built. Two earlier blocks read colours from it.
    ov::ProjectDesignData& d = ov::designData();
    namespace parts = ov::ui::DesignDialogParts;
    // Collected with &= rather than &&, so saveShot still runs for the later dialogs after one has
    // failed, and one failure is enough to make the result false.
    bool ok = true;

    {
        // The dialog lives in its own block and is destroyed before the next one is built, so no
        // two exist together and the name dlg can be used again.
        ov::ui::DlgDesTitle dlg;
        designtest::child<QLineEdit>(dlg, "tTitleText").setText(QStringLiteral("Hello World 1.0"));
        // The swatch takes the project's own title colour, so the picture follows the project data
        // instead of a second copy of the value kept here.
        parts::setSwatch(designtest::child<QWidget>(dlg, "srTitleForeColor"), d.lTitleForeColor);
        designtest::child<QAbstractButton>(dlg, "oTitleLeft").setChecked(true);
        designtest::child<QAbstractButton>(dlg, "cTitleShadow").setChecked(true);
        designtest::child<QLineEdit>(dlg, "tTitleCharInterSpace").setText(QStringLiteral("2"));
        ok &= designtest::saveShot(dlg, folder, "design-title.png");
    }
    {
        ov::ui::DlgDesSubTitle dlg;
        designtest::child<QLineEdit>(dlg, "tSubtitle").setText(QStringLiteral("Version %APPVERSION%"));
        ok &= designtest::saveShot(dlg, folder, "design-subtitle.png");
    }
    {
        ov::ui::DlgUnderline dlg;
        dlg.SetUnderlineTypeNr(3);
        designtest::child<QAbstractButton>(dlg, "cUnderlineTextOnly").setChecked(true);
        ok &= designtest::saveShot(dlg, folder, "design-underline.png");
    }
    {
        ov::ui::DlgDesTextbox dlg;
        designtest::child<QLineEdit>(dlg, "tTitleText").setText(QStringLiteral("What's new"));
        designtest::child<QPlainTextEdit>(dlg, "tBoxText")
            .setPlainText(QStringLiteral("Faster start-up.\nA new colour scheme.\nFixes for printing."));
        parts::setSwatch(designtest::child<QWidget>(dlg, "srBackColor"), d.lBoxBackColor);
        designtest::child<QAbstractButton>(dlg, "cUseBackground").setChecked(true);
        designtest::child<QLineEdit>(dlg, "tWidth").setText(QStringLiteral("300"));
        designtest::child<QLineEdit>(dlg, "tHeight").setText(QStringLiteral("150"));
        designtest::child<QAbstractButton>(dlg, "cShowTextBox").setChecked(true);
        designtest::child<QAbstractButton>(dlg, "cPlaceBelowTitle").setChecked(true);
        ok &= designtest::saveShot(dlg, folder, "design-text-box.png");
    }
    {
        ov::ui::DlgDesRTFbox dlg;
        QTextEdit* box = &designtest::child<QTextEdit>(dlg, "RTFbox");
        // The formatted text comes from this HTML, set straight into the edit widget, so the
        // content shown does not come from an RTF file; the file name further down is text in a
        // line edit.
        box->setHtml(QStringLiteral("<p><b>Welcome</b> to the setup of <i>Hello World</i>.</p>"
                                    "<p><u>Read this first:</u> the program needs 20 MB of disk space.</p>"
                                    "<p><span style='color:#a00000; font-size:14pt'>Thank you!</span></p>"));
        dlg.setBackColor(0xF0FFFF);
        designtest::child<QLineEdit>(dlg, "tRTFfilename").setText(QStringLiteral("Hello.rtf"));
        designtest::child<QAbstractButton>(dlg, "cShowRTFbox").setChecked(true);
        designtest::child<QLineEdit>(dlg, "tWidth").setText(QStringLiteral("300"));
        designtest::child<QLineEdit>(dlg, "tHeight").setText(QStringLiteral("200"));
        ok &= designtest::saveShot(dlg, folder, "design-rtf-box.png");
    }
    {
        ov::ui::DlgDesPictures dlg;
        // The dialog repeats its fields per picture and tells them apart by the digit at the end
        // of the object name, counted from 0. findChild gives null for an unknown name and the
        // result is used directly, so these names must match the dialog's.
        dlg.findChild<QLabel*>(QStringLiteral("sFilename0"))->setText(QStringLiteral("C:\\Pictures\\photo.bmp"));
        dlg.findChild<QCheckBox*>(QStringLiteral("cTransparentBkg1"))->setChecked(true);
        dlg.findChild<QLabel*>(QStringLiteral("sFilename1"))->setText(QStringLiteral("C:\\Pictures\\logo.wmf"));
        // Runs over all three sets: i = 2 gives tWidth2 and tHeight2, so the third picture has a
        // size here although no file name is set for it.
        for (int i = 0; i < 3; ++i) {
            dlg.findChild<QLineEdit*>(QStringLiteral("tWidth%1").arg(i))->setText(QStringLiteral("200"));
            dlg.findChild<QLineEdit*>(QStringLiteral("tHeight%1").arg(i))->setText(QStringLiteral("100"));
        }
        ok &= designtest::saveShot(dlg, folder, "design-pictures.png");
    }
    {
        ov::ui::DlgDesPicturesAnim dlg;
        for (int i = 1; i <= 4; ++i)
            designtest::child<QListWidget>(dlg, "lbPictureList")
                .addItem(QStringLiteral("C:\\Pictures\\slide%1.jpg").arg(i));
        designtest::child<QLineEdit>(dlg, "tIntervalSeconds").setText(QStringLiteral("5"));
        designtest::child<QLineEdit>(dlg, "tWidth").setText(QStringLiteral("320"));
        designtest::child<QLineEdit>(dlg, "tHeight").setText(QStringLiteral("240"));
        designtest::child<QAbstractButton>(dlg, "cStretchPicture").setChecked(true);
        ok &= designtest::saveShot(dlg, folder, "design-switchable-pictures.png");
    }
    {
        // Files of plausible sizes, so the sizes show.
        auto file = [](const char* name, qsizetype size) { return shots::exampleFile(name, QByteArray(size, 'x')); };
        // The content is 5342 letters x, not a metafile's data; the length is what matters for
        // this picture.
        d.sLogotypeFilename = file("logo.wmf", 5342);
        d.aPictureFilename[0] = file("photo.bmp", 1440054);
        d.sBackSoundFilename = file("intro.wav", 2205044);
        // The sizes go up by 1000 bytes, 48213, 49213 and 50213, so the three slides can be told
        // apart.
        for (int i = 0; i < 3; ++i)
            d.aDesPicturesAnimP[std::size_t(i)] = file(i == 0   ? "slide1.jpg"
                                                       : i == 1 ? "slide2.jpg"
                                                                : "slide3.jpg",
                                                       48213 + 1000 * i);
        // Must agree with the number of names filled in above, since the count is stored apart
        // from the array.
        d.iNrAnimPictures = 3;
        ov::ui::DlgDesOverview dlg;
        ok &= designtest::saveShot(dlg, folder, "design-overview.png");
    }
    return ok ? 0 : 1;
}
