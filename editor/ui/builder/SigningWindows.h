#pragma once
// What the editor adds to the build's signing and upload: the password box, the upload
// window, the offer of a newer signing tool after a project is opened, and the removal of the
// secret files a crashed editor left.

namespace ov::ui {

void InstallSigningAndUpload();

} // namespace ov::ui
