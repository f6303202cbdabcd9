#include "editor/ui/shell/EditorServices.h"

#include "editor/builder/BuildJob.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/Text.h"
#include "editor/shell/WebAddresses.h"
#include "editor/ui/project/HelpTopic.h"
#include "editor/ui/project/ProjectCommandWindows.h"
#include "editor/ui/shell/AboutForm.h"
#include "editor/ui/shell/DlgEditorOptions.h"
#include "editor/ui/shell/DlgSendMessageToTwitter.h"
#include "editor/ui/shell/MainForm.h"
#include "editor/ui/shell/ShellOpen.h"
#include "editor/ui/shell/VisualTheme.h"
#include "platform/Prefix.h"

#include <QEvent>

namespace ov::ui {

namespace {

// The theme and button look once, when the window is first shown (start-up step "VT").
class StartupTheme : public QObject {
public:
    explicit StartupTheme(MainForm& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show) {
            m_window.removeEventFilter(this);
            const EditorSettings& s = editorSettings();
            VisualTheme::ApplyVisualTheme(s.iAppVisualTheme, m_window);
            VisualTheme::ApplyButtonStyle(s.iCurrentButtonStyle, m_window);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainForm& m_window;
};

void openWebPage(ov::shell::WebPage page) { shellOpen(ov::shell::webAddress(page)); }

} // namespace

void OpenExampleProject(MainForm& window)
{
    try {
        ov::MainForm::OpenProjectFromFolder(
            &window, text::editorFolderOf(buildEnvironment().sEditorFolder, QStringLiteral("Examples")));
    } catch (...) {
        // Ends without a message; the loading reports its own errors.
    }
}

void installEditorServices(MainForm& window)
{
    ov::shell::CommandRegistry& c = window.commands();
    MainForm* w = &window;
    c.setHandler(153, [w] { showHelpTopic(w, 1); });
    c.setHandler(155, [w] { showHelpTopic(w, 97); });
    c.setHandler(156, [w] { showHelpTopic(w, 98); });
    c.setHandler(302, [w] { showHelpTopic(w, w->selectedTab() + 11); });
    c.setHandler(165, [] { shellOpen(QString::fromStdString(orvane::platform::editorFolder("OV.pdf").string())); });
    c.setHandler(167, [] { openWebPage(ov::shell::WebPage::GettingStarted); });
    c.setHandler(162, [] { openWebPage(ov::shell::WebPage::Tips); });
    c.setHandler(163, [] { openWebPage(ov::shell::WebPage::Articles); });
    c.setHandler(157, [w] { OpenExampleProject(*w); });
    c.setHandler(158, [w] { ShowAboutBox(w); });
    c.setHandler(146, [w] { OpenEditorOptionsDialogBox(*w); });
    c.setHandler(164, [w] { OpenSendMessageToTwitterDialogBox(w); });
    if (window.isVisible()) {
        const EditorSettings& s = editorSettings();
        VisualTheme::ApplyVisualTheme(s.iAppVisualTheme, window);
        VisualTheme::ApplyButtonStyle(s.iCurrentButtonStyle, window);
    } else {
        new StartupTheme(window);
    }
}

} // namespace ov::ui
