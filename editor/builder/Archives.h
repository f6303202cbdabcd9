#pragma once
// The archives of a build, made through Zipbridge: DESOBJ.DAT (the setup screen's own files),
// FILEDATA.DAT (every listed file) and, for CD/DVD builds that keep files apart, one file per
// listed file. A step that cannot load the compression library or does not get its archive
// written fails; it never reports an archive that is not there.

namespace ov::DlgCreate {

class BuildJob;

// False when the build must stop: an object file is missing or cannot be listed, or the
// archive was not written. A project with nothing to pack gets no DESOBJ.DAT and goes on.
bool CreateDesignObjectsArchive(BuildJob& dlg);
// Sets dlg.bBuildError when it fails.
void CreatePackedFilesArchive(BuildJob& dlg);
// Sets dlg.bBuildError when it fails.
void CreatePerFileArchives(BuildJob& dlg);

} // namespace ov::DlgCreate
