/*
 * Registers a maker that builds the FTP dialog on demand, together with the callback that fills
 * its fields from the last used settings.
 */
#include "editor/ui/options/FtpOptionsForm.h"

#include "editor/options/FtpLastSettings.h"
#include "editor/ui/builder/DlgFTPOptions.h"
#include "editor/ui/options/OtherAreaForms.h"

#include <memory>

namespace ov::ui {

void registerFtpOptionsForm()
{
    OtherAreaForms::setMaker(QString::fromLatin1(OtherAreaForms::FtpOptions),
                             [](QWidget* owner) -> std::unique_ptr<QDialog> {
                                 return std::make_unique<DlgFTPOptions>(owner, [](FtpFields& f) {
                                     // The current fields go in first, so one that ReadInto()
                                     // leaves alone keeps its content. Both conversions are
                                     // positional: server, user name, password, path, port.
                                     FtpSettings s{f.server, f.username, f.password, f.serverPath, f.port};
                                     FtpLastSettingsKey::ReadInto(s);
                                     f = FtpFields{s.server, s.username, s.password, s.serverPath, s.port};
                                 });
                             });
}

} // namespace ov::ui
