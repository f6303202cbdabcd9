/*
 * Connects the main window's commands to help topics, web pages, example projects and dialogs, and
 * sees to the visual theme at start-up. installEditorServices fills the window's command registry
 * with handlers, several of which hold a pointer to the window, so the window must outlive their
 * use. The theme is applied directly when the window is already visible; otherwise a StartupTheme
 * object waits for the window's first Polish or Show event and applies it from there.
 */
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

// The theme and button look once, when the window is first shown (start-up step "VT"): as it
// is polished for showing, before its widgets are, so that the theme's style and sheets polish
// them once instead of replacing a polish just made.
class StartupTheme : public QObject {
public:
    explicit StartupTheme(MainForm& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Whichever of the two events arrives first does the work. Removing the filter ahead of
        // the theme calls keeps events they raise on the window from applying the theme a second
        // time.
        if (watched == &m_window && (event->type() == QEvent::Polish || event->type() == QEvent::Show)) {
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
    c.setHandler(shell::CommandId::HelpContents, [w] { showHelpTopic(w, 1); });
    c.setHandler(shell::CommandId::HowToUseTheHelp, [w] { showHelpTopic(w, 97); });
    c.setHandler(shell::CommandId::Support, [w] { showHelpTopic(w, 98); });
    // The tabs' topics are numbered from 11: tab 0 opens topic 11 and tab 6 opens topic 17.
    c.setHandler(shell::CommandId::HelpOnTab, [w] { showHelpTopic(w, w->selectedTab() + 11); });
    c.setHandler(shell::CommandId::UsersGuide,
                 [] { shellOpen(QString::fromStdString(orvane::platform::editorFolder("OV.pdf").string())); });
    c.setHandler(shell::CommandId::GettingStarted, [] { openWebPage(ov::shell::WebPage::GettingStarted); });
    c.setHandler(shell::CommandId::TipsAndTricks, [] { openWebPage(ov::shell::WebPage::Tips); });
    c.setHandler(shell::CommandId::Articles, [] { openWebPage(ov::shell::WebPage::Articles); });
    c.setHandler(shell::CommandId::ExampleProjects, [w] { OpenExampleProject(*w); });
    c.setHandler(shell::CommandId::About, [w] { ShowAboutBox(w); });
    c.setHandler(shell::CommandId::EditorOptions, [w] { OpenEditorOptionsDialogBox(*w); });
    c.setHandler(shell::CommandId::SendMessageToTwitter, [w] { OpenSendMessageToTwitterDialogBox(w); });
    // A window already on screen has had its first Polish and Show, so a filter installed now
    // would leave the theme waiting for some later event.
    if (window.isVisible()) {
        const EditorSettings& s = editorSettings();
        VisualTheme::ApplyVisualTheme(s.iAppVisualTheme, window);
        VisualTheme::ApplyButtonStyle(s.iCurrentButtonStyle, window);
    } else {
        // The constructor makes the window its parent, which deletes it; no pointer needs keeping
        // here.
        new StartupTheme(window);
    }
}

} // namespace ov::ui
