// Pictures of the Design page and the design dialogs for the documentation:
// design_shots <folder> (under a display, e.g. xvfb-run).

#include "editor/project/MainFormCore.h"
#include "editor/ui/design/DesignView.h"
#include "editor/ui/design/DlgDesBackground.h"
#include "editor/ui/design/DlgDesLogotype.h"
#include "editor/ui/design/DlgDesPercentGauge.h"
#include "editor/ui/design/DlgDesWindow.h"
#include "editor/ui/design/DlgDesWindowAbsSize.h"
#include "editor/ui/design/DlgDesWindowMore.h"
#include "editor/ui/design/DlgDesWindowPercGauge.h"
#include "editor/ui/design/DlgNewProjectSettings.h"
#include "editor/ui/design/DlgSound.h"

#include "PictureFixtures.h"
#include "Shots.h"
#include "testsupport/ShotSupport.h"

#include "editor/project/ProjectDesignData.h"
#include "editor/project/Text.h"
#include "editor/ui/project/EditorFontHandling.h"

#include "controls/huefade2/ZuzidOrave.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

// Runs in two halves that share the project data: first the page with a filled project, still and
// in mid-drag, then the dialogs on a project reset to its defaults. A failed picture leaves the
// rest to be made and turns the exit code to 1.
int main(int argc, char** argv)
{
    const shots::TempPrefix prefix("ov-design-shots");
    QApplication app(argc, argv);
    const auto shotsFolder = designtest::shotsFolder(argc, argv, "design_shots");
    if (!shotsFolder) return 2;
    const QString folder = *shotsFolder;
    ov::ProjectDesignData& d = ov::designData();
    QImage photo(160, 100, QImage::Format_RGB32);
    {
        // The painter sits in its own block so that its destructor ends it before the image is
        // encoded below. The sky fills the whole picture first, because a new QImage starts with
        // undefined pixels.
        QPainter p(&photo);
        QLinearGradient sky(0, 0, 0, 100);
        sky.setColorAt(0, QColor(255, 200, 120));
        sky.setColorAt(1, QColor(120, 60, 140));
        p.fillRect(photo.rect(), sky);
        p.setBrush(QColor(40, 90, 40));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(0, 100), QPoint(50, 55), QPoint(90, 80), QPoint(130, 45), QPoint(160, 100)}));
    }
    d.aPictureFilename[0] = shots::exampleFile("photo.bmp", designtest::encoded(photo, "BMP"));
    // Positions are in twips, 15 to a pixel: 11000 and 3200 come to about 733 and 213 px.
    d.aPictureXPosTwips[0] = 11000;
    d.aPictureYPosTwips[0] = 3200;
    // Drawn in units of 2880 by 720, a ratio of 4 to 1, the same as the 160 by 40 set below, so
    // the shapes keep their proportions.
    designtest::Metafile logo(2880, 720, 1440);
    logo.rectangle(0, 0, 700, 720, QColor(255, 160, 0));
    logo.rectangle(900, 200, 2880, 520, QColor(255, 255, 255));
    d.sLogotypeFilename = shots::exampleFile("logo.wmf", logo.bytes());
    d.iLogotypeWMFWidth = 160;
    d.iLogotypeWMFHeight = 40;
    d.bShowTextBox = true;
    d.bShowRTFbox = true;
    d.sRTFfilename = QStringLiteral("readme.rtf");
    d.iRTFboxXPosTwips = 4200;
    d.iNrAnimPictures = 2;
    d.iDesPicturesAnimPictureXPosTwips = 7800;
    d.iDesPicturesAnimPictureYPosTwips = 1200;
    d.sSubTitleText = QStringLiteral("Subtitle");
    d.iUnderlineType = 1;
    // The low byte is red, so this is full red and green: yellow.
    d.lUnderlineColor1 = 0x00FFFF;

    bool ok = true;
    ov::ui::DesignView view;
    view.resize(976, 463);
    view.PlaceDesignBackground();
    view.show();
    view.RedrawDesignView();
    ok &= designtest::saveShot(view, folder, "design-tab.png");

    view.show();
    view.RedrawDesignView();
    QApplication::processEvents();
    // Read after the redraw has placed the text box. The press lands 20 px inside its corner, and
    // the drag goes 260 px right and 60 px down.
    const QPoint grab = view.DesTextBoxPic->geometry().topLeft() + QPoint(20, 20);
    const QPoint to = grab + QPoint(260, 60);
    QTest::mousePress(&view, Qt::LeftButton, {}, grab);
    // A move event names no button of its own; the held left button is passed in the buttons
    // argument, which is how a drag can be told from a plain move.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(view.mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    ok &= designtest::saveShot(view, folder, "design-drag.png");
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);

    // Clears the example project, so the dialogs below start from the defaults and not from the
    // page's objects.
    ov::MainForm::ResetProjectToDefaults();
    struct Shot {
        const char* file;
        // A function and not a ready dialog, so each one is built in the loop, when its turn
        // comes; the caller owns the pointer it returns.
        std::function<QDialog*()> make;
    } shots[] = {
        {"design-setup-window.png",
         [] {
             auto* dlg = new ov::ui::DlgDesWindow;
             dlg->selectType(ov::SetupWindowType::UserSize);
             dlg->activate();
             return dlg;
         }},
        {"design-setup-window-percent.png", [] { return new ov::ui::DlgDesWindowPercGauge; }},
        {"design-setup-window-minimum-width.png", [] { return new ov::ui::DlgDesWindowMore; }},
        {"design-setup-window-absolute-size.png", [] { return new ov::ui::DlgDesWindowAbsSize; }},
        {"design-new-project-settings.png", [] { return new ov::ui::DlgNewProjectSettings; }},
        {"design-background.png", [] { return new ov::ui::DlgDesBackground; }},
        {"design-sound.png", [] { return new ov::ui::DlgSound; }},
        {"design-percent-gauge.png", [] { return new ov::ui::DlgDesPercentGauge; }},
        {"design-logotype.png", [] { return new ov::ui::DlgDesLogotype; }},
    };
    for (const Shot& shot : shots) {
        std::unique_ptr<QDialog> dialog(shot.make());
        ok &= designtest::saveShot(*dialog, folder, shot.file);
    }
    return ok ? 0 : 1;
}
