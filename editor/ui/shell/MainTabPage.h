#pragma once
// An area's page inside one of the main tabs 0..5. The shell owns the tab control; an area puts
// its page in with MainForm::setPage and is told, through these hooks, when to read the model
// again, when the window was laid out or resized and when its tab came or went.

class QWidget;

namespace ov::shell {
struct LayoutResult;
}

namespace ov::ui {

// What Cut, Copy, Paste, Undo and Redo act on while the page is current.
class EditTarget {
public:
    virtual ~EditTarget() = default;
    virtual void cut() {}
    virtual void copy() {}
    virtual void paste() {}
    virtual void undo() {}
    virtual void redo() {}
};

// Tab 0: the page lies between the shell's name row and the notes box.
class MainTabPage {
public:
    virtual ~MainTabPage() = default;
    virtual QWidget* widget() = 0;
    virtual void readModel() {}                                   // after every reset and load
    virtual void startupLayout(const ov::shell::LayoutResult&) {} // once, at the start-up layout
    virtual void afterResize() {}                                 // 50 ms after a size change
    virtual void shown() {}                                       // its tab became current
    virtual void hidden() {}                                      // its tab stopped being current
    virtual void initTextEditor() {}                              // the text editors' set-up timer
    virtual void editorSettingsApplied() {} // once when installed, again after the editor options' OK
    virtual EditTarget* editTarget() { return nullptr; }
};

} // namespace ov::ui
