#pragma once
// The archives of a build, made through Zipbridge: DESOBJ.DAT (the setup screen's own files),
// FILEDATA.DAT (every listed file) and, for CD/DVD builds that keep files apart, one file per
// listed file. A step that cannot load the compression library or does not get its archive
// written fails; it never reports an archive that is not there.
//
// Each file is named in its archive by its short path and read from its real path, so the
// archive holds that file whatever another folder's short name has become meanwhile.

#include <QString>

#include <vector>

namespace ov::DlgCreate {

class BuildJob;

// False when the build must stop: an object file is missing or cannot be listed, or the
// archive was not written. A project with nothing to pack gets no DESOBJ.DAT and goes on.
bool CreateDesignObjectsArchive(BuildJob& dlg);
// Sets dlg.bBuildError when it fails.
void CreatePackedFilesArchive(BuildJob& dlg);
// Sets dlg.bBuildError when it fails.
void CreatePerFileArchives(BuildJob& dlg);

// The files of FILEDATA.DAT are deflated from now on, on threads of their own, while the build
// still checks them and writes the lists: the archive takes what was done for each file still
// unchanged and does the rest, its bytes the same either way. Only where one FILEDATA.DAT of
// them is deflated without a password; nothing is written. The holder's end frees what is kept.
class SourcesDeflatedAhead {
public:
    explicit SourcesDeflatedAhead(const BuildJob& dlg);
    ~SourcesDeflatedAhead();
    SourcesDeflatedAhead(const SourcesDeflatedAhead&) = delete;
    SourcesDeflatedAhead& operator=(const SourcesDeflatedAhead&) = delete;

private:
    bool m_started = false;
};

// One file of the packed-files archive, in the order of its file list: its name in the list
// and the short path its entry is named by.
struct PackedFile {
    QString sName;
    QString sShortPath;
};
// The last check of FILEDATA.DAT, on the thread that packed it: the entry of each packed file
// holds as many bytes, with the same CRC-32, as the engine read from the file. False, with a
// failure line naming the file, when one does not.
bool PackedEntriesMatchWhatWasRead(BuildJob& dlg, const QString& sArchive, const std::vector<PackedFile>& files);

} // namespace ov::DlgCreate
