/*
 * Opens the help file at a topic that each window carries as a dynamic property. setHelpTopic
 * binds F1 once, and the shortcut reads the property when pressed, so later topic changes need no
 * new binding.
 */
#include "editor/ui/project/HelpTopic.h"

#include "platform/Ansi.h"
#include "platform/HtmlHelp.h"
#include "platform/Prefix.h"

#include <QShortcut>
#include <QVariant>
#include <QWidget>

#include <string>

namespace ov::ui {

namespace {

constexpr char TopicProperty[] = "ovHelpTopic";

} // namespace

QString helpFilePath() { return QString::fromStdString(orvane::platform::editorFolder("OV.CHM").string()); }

void showHelpTopic(QWidget* owner, int topic)
{
    const std::string file = orvane::ansi::fromUtf8(helpFilePath().toStdString());
    orvane::platform::htmlHelp(owner ? static_cast<std::uintptr_t>(owner->winId()) : 0, file,
                               orvane::platform::HelpContext, static_cast<unsigned>(topic));
}

void setHelpTopic(QWidget& window, int topic)
{
    // Tested before the property is set, which would make it valid. A second F1 shortcut in the
    // same window would be ambiguous, and Qt would no longer emit activated.
    const bool bound = window.property(TopicProperty).isValid();
    window.setProperty(TopicProperty, topic);
    if (bound) return;
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    f1->setObjectName(QStringLiteral("helpKey"));
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &window, [w = &window] {
        if (const int current = helpTopic(*w); current > 0) showHelpTopic(w, current);
    });
}

int helpTopic(const QWidget& window) { return window.property(TopicProperty).toInt(); }

} // namespace ov::ui
