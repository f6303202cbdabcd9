/*
 * Holds three replaceable callbacks in function-local statics, each starting empty and made on
 * first use. A setter swaps in the new callback and returns the one before, so a caller can put it
 * back later; the call functions test for an empty callback first.
 */
#include "editor/ui/contents/RegistryIniHooks.h"

#include "editor/ui/project/HelpTopic.h"

#include <utility>

namespace ov::ui::RegistryIniHooks {

namespace {

VariablePicker& picker()
{
    static VariablePicker current;
    return current;
}

UninstallKeyCommand& uninstallCommand()
{
    static UninstallKeyCommand current;
    return current;
}

HelpOpener& helpOpener()
{
    static HelpOpener current;
    return current;
}

} // namespace

VariablePicker setVariablePicker(VariablePicker p) { return std::exchange(picker(), std::move(p)); }

QString pickVariable(QWidget* owner) { return picker() ? picker()(owner) : QString(); }

UninstallKeyCommand setUninstallKeyCommand(UninstallKeyCommand command)
{
    return std::exchange(uninstallCommand(), std::move(command));
}

void addUninstallKey(QWidget* owner)
{
    if (uninstallCommand()) uninstallCommand()(owner);
}

HelpOpener setHelpOpener(HelpOpener opener) { return std::exchange(helpOpener(), std::move(opener)); }

void openHelp(QWidget* owner, int topic)
{
    if (helpOpener()) {
        helpOpener()(owner, topic);
        return;
    }
    // Reached with no opener installed, so setting an empty opener brings this default back.
    showHelpTopic(owner, topic);
}

} // namespace ov::ui::RegistryIniHooks
