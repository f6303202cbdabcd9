/*
 * Finds, creates and fills the editor's folders in the user's documents and keeps the two paths in
 * editorPaths() in step with them. The paths get a fallback inside the editor's own folder from
 * InitEditorPaths; the start-up steps and the folder creation then move them to the documents when
 * the folders are there. Library calls that can fail mostly run through ignoringErrors, which
 * notes the reason and lets the next step run with the values set so far.
 */
#include "editor/project/MyDocFolders.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Problems.h"
#include "editor/project/Text.h"
#include "platform/Prefix.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ov {

namespace {

const QString BaseName = QStringLiteral("\\Orvane");
const QString ProjectsName = QStringLiteral("\\My Projects");
const QString LanguageName = QStringLiteral("\\Language Files");

QString editorFolder() { return text::windowsPathOf(orvane::platform::editorDir()); }

// Compares the sizes first, so files of different length are told apart without being read. A file
// that is missing or can't be opened counts as different, which makes the caller copy it.
bool sameContents(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(a, ec);
    if (ec || std::filesystem::file_size(b, ec) != size || ec) return false;
    std::ifstream ia(a, std::ios::binary);
    std::ifstream ib(b, std::ios::binary);
    if (!ia || !ib) return false;
    return std::equal(std::istreambuf_iterator<char>(ia), {}, std::istreambuf_iterator<char>(ib), {});
}

bool dirExists(const QString& sPath) { return KORB2000::DirExists(sPath) != 0; }

bool isVista()
{
    try {
        return KORB2000::IsWindowsVista() != 0;
    } catch (const BindingError&) {
        // A library that can't be reached must not switch off the language folder, so the answer
        // falls back to yes.
        return true; // the default profile is Windows 10
    }
}

// Runs a step whose failure is ignored.
template <typename Step> void ignoringErrors(const char* step, Step&& body)
{
    Problems::skipOnFailure(ovProject(), QString::fromLatin1(step), std::forward<Step>(body));
}

} // namespace

EditorPaths& editorPaths()
{
    static EditorPaths paths;
    return paths;
}

namespace CheckFoldersAtMyDoc {

bool MyDocFoldersExist()
{
    try {
        const QString docs = KORB2000::GetMyDocumentsDir();
        if (docs.isEmpty()) return false;
        const QString base = docs + BaseName;
        if (!dirExists(base) || !dirExists(base + ProjectsName)) return false;
        // The language folder is asked for only where CreateOVDocFolders would create it;
        // otherwise older systems would count as incomplete for good.
        return !isVista() || dirExists(base + LanguageName);
    } catch (...) {
        return false;
    }
}

} // namespace CheckFoldersAtMyDoc

namespace DlgCreateFoldersAtMyDoc {

QString BaseFolder()
{
    try {
        return KORB2000::GetMyDocumentsDir() + BaseName;
    } catch (const BindingError&) {
        return BaseName;
    }
}

void CreateOVDocFolders()
{
    EditorPaths& paths = editorPaths();
    // The fallback comes first: each early return below leaves a usable project folder, and the
    // path moves to the documents only once that folder is known to exist.
    paths.sDefaultProjectDir = editorFolder() + QStringLiteral("\\Projects");
    QString docs;
    ignoringErrors("My Documents", [&] { docs = KORB2000::GetMyDocumentsDir(); });
    if (docs.isEmpty()) return;
    const QString base = docs + BaseName;
    bool exists = false;
    ignoringErrors("Create the Orvane folder", [&] {
        KORB2000::DirCreate(base);
        // What DirCreate returns is not looked at; the check afterwards decides, so a folder that
        // was there before counts as well. If the call throws, exists stays false and the function
        // ends.
        exists = dirExists(base);
    });
    if (!exists) return;
    exists = false;
    ignoringErrors("Create the projects folder", [&] {
        KORB2000::DirCreate(base + ProjectsName);
        exists = dirExists(base + ProjectsName);
    });
    if (!exists) return;
    paths.sDefaultProjectDir = base + ProjectsName;
    if (!isVista()) return;
    ignoringErrors("Create the language folder", [&] {
        KORB2000::DirCreate(base + LanguageName);
        if (dirExists(base + LanguageName)) paths.sLanguageFilesDir = base + LanguageName;
    });
}

} // namespace DlgCreateFoldersAtMyDoc

namespace MainForm {

void InitEditorPaths()
{
    EditorPaths& paths = editorPaths();
    paths.sLanguageFilesDir = text::editorFolderOf(QStringLiteral("Language"));
    paths.sDefaultProjectDir = editorFolder() + QStringLiteral("\\Projects");
    ignoringErrors("Default project folder", [&] {
        const QString projects = KORB2000::GetMyDocumentsDir() + BaseName + ProjectsName;
        if (dirExists(projects)) paths.sDefaultProjectDir = projects;
    });
}

void StartupDocumentFolders(const std::function<void()>& showOffer)
{
    // The offer runs before the path is worked out, so folders created while it is shown are found
    // by the check below. An empty callback means no offer.
    if (!editorSettings().bMyDocFolderAutoCreateDone && !CheckFoldersAtMyDoc::MyDocFoldersExist() && showOffer)
        showOffer();
    ignoringErrors("Default project folder", [] {
        const QString docs = KORB2000::GetMyDocumentsDir();
        const QString projects = docs + BaseName + ProjectsName;
        // Unlike InitEditorPaths, this falls back to the documents folder itself and not to the
        // editor's Projects folder. If the library throws, the earlier path stays.
        editorPaths().sDefaultProjectDir = dirExists(projects) ? projects : docs;
    });
}

void StartupLanguageFiles() { StartupLanguageFiles(text::editorFolderOf(QStringLiteral("Language"))); }

void StartupLanguageFiles(const QString& sSourceDir)
{
    if (!isVista()) return;
    QString base;
    ignoringErrors("My Documents", [&] { base = KORB2000::GetMyDocumentsDir() + BaseName; });
    // With an empty documents path, base is just "\Orvane", which would point to the root of the
    // current drive, so nothing is done there.
    if (base == BaseName || !dirExists(base)) return;
    const QString target = base + LanguageName;
    ignoringErrors("Create the language folder", [&] {
        if (!dirExists(target)) KORB2000::DirCreate(target);
    });
    editorPaths().sLanguageFilesDir = target;
    for (const char* name : {"ENGLISH.LNG", "GERMAN.LNG"}) {
        const QString file = QStringLiteral("\\") + QLatin1String(name);
        const std::filesystem::path from = text::nativeOf(sSourceDir + file);
        const std::filesystem::path to = text::nativeOf(target + file);
        std::error_code ec;
        // A file missing from the source folder is passed over, and the other one still gets its
        // turn.
        if (from.empty() || to.empty() || !std::filesystem::is_regular_file(from, ec)) continue;
        if (sameContents(from, to)) continue; // no write at every start when nothing changed
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec)
            Problems::note(ovProject(), QStringLiteral("Copy ") + QLatin1String(name),
                           QString::fromStdString(ec.message()));
    }
}

} // namespace MainForm

} // namespace ov
