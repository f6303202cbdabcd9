#pragma once
// The FTP settings dialog of the upload, as the Setup options dialog opens it.

namespace ov::ui {

// Registers the form with OtherAreaForms; its "Previous settings" reads the user's last
// settings from the registry.
void registerFtpOptionsForm();

} // namespace ov::ui
