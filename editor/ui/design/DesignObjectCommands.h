#pragma once
// The design-object commands of the main window as free functions: 126 title, 127 underline,
// 128 text box, 129 RTF box, 130 pictures, 131 switchable pictures, 135 overview; and 301, the
// setup screen preview, with the timer that brings the editor back when the engine has ended.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace ov::ui {

class CommonDialogs;
class DesignView;
class MainForm;

// `view` may be null: nothing is then redrawn.
void OpenDesTitleDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view);
void OpenUnderlineDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view);
void OpenDesTextboxDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view);
void OpenDesRTFboxDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view);
void OpenDesPicturesDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view);
void OpenDesPicturesAnimDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view);
void OpenDesOverviewDialogBox(QWidget* owner);

// Command 301 and TimerPreview for one main window.
class SetupScreenPreview : public QObject {
public:
    explicit SetupScreenPreview(QWidget& mainWindow);
    // False when nothing was started (refused, or a step failed and was reported).
    bool PreviewSetupScreen();
    void TimerPreview_Timer();
    QTimer TimerPreview;

private:
    QWidget& m_window;
    int m_savedState; // 999: none kept
};

// Registers 126-131, 135 and 301 with the main window's dispatch.
void installDesignObjectCommands(MainForm& form, DesignView& view);

} // namespace ov::ui
