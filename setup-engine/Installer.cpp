#include "setup-engine/Installer.h"

#include "setup-engine/Apply.h"
#include "setup-engine/Destinations.h"
#include "setup-engine/NoFollow.h"
#include "setup-engine/Package.h"
#include "setup-engine/Password.h"
#include "setup-engine/PreviewHost.h"
#include "setup-engine/RunRecord.h"
#include "setup-engine/RunSequence.h"
#include "setup-engine/SetupFiles.h"
#include "setup-engine/SetupInfKeys.h"

#include "platform/Ansi.h"
#include "platform/FileIo.h"
#include "platform/WinPath.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ovsetup {

using namespace inf;

namespace {

constexpr std::string_view ReportName = "OVTEST.LOG";
constexpr std::string_view TestTargetName = "TARGET";

constexpr std::array<std::string_view, 12> DesignSections{
    section::DesScreen,       section::DesBackground, section::DesTitle,        section::DesTitleUnderline,
    section::DesSubTitle,     section::DesTextBox,    section::DesRTFbox,       section::DesPictures,
    section::DesPicturesAnim, section::DesLogotype,   section::DesPercentGauge, section::DesSound};

std::string utf8(std::string_view ansi) { return orvane::ansi::toUtf8(ansi); }

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && orvane::ansi::equalNoCase(text.substr(0, prefix.size()), prefix);
}

std::string unquoted(std::string value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

std::string mediumText(int media)
{
    switch (media) {
    case 2:
        return "CD / DVD (compressed)";
    case 3:
        return "CD / DVD (tree, uncompressed)";
    case 4:
        return "Internet";
    case 5:
        return "USB flash drive";
    }
    return "?";
}

// Reports the error after everything already reported, also when both streams go to one log;
// a shown run also shows it in its error window.
class Failure {
public:
    Failure(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}
    int operator()(const std::string& message) const
    {
        m_out.flush();
        m_err << "ovsetup: error: " << message << "\n";
        m_err.flush();
        if (m_shown) m_shown->failed(message);
        return 1;
    }
    void setShown(ShownRun* shown) { m_shown = shown; }

private:
    std::ostream& m_out;
    std::ostream& m_err;
    ShownRun* m_shown = nullptr;
};

// A run that should be shown but can not be stops before it changes anything: a person is there,
// and a silent install with the defaults is not what they started.
int failUnshown(const Failure& fail, const std::string& message)
{
    const int code = fail(message);
    showMessageWindow("Setup", message);
    return code;
}

// Writes one file through a temporary name beside it, so a failed write never leaves a half file.
bool installFile(Package& package, const Source& source, int folderFd, const fs::path& dest, std::int64_t listedSize,
                 mode_t umaskBits, CreatedFiles& created, std::uintmax_t& written, std::string& error)
{
    auto cannotWrite = [&] {
        error = "Can not write " + dest.string() + ": " + std::strerror(errno) + ".";
        return false;
    };
    FileInFolder file;
    if (!file.open(folderFd, dest.filename().string())) {
        if (errno != EISDIR) return cannotWrite();
        error = "Can not write " + dest.string() + ": a folder of that name is in the way.";
        return false;
    }
    mode_t mode = 0644;
    if (!package.copyTo(source, file.fd(), listedSize, mode, error)) return false;
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0) return cannotWrite();
    written = static_cast<std::uintmax_t>(st.st_size);
    if (listedSize >= 0 && written != static_cast<std::uintmax_t>(listedSize)) {
        error = "The file from " + source.shown + " has " + std::to_string(written) +
                " bytes where FILELIST.INF gives " + std::to_string(listedSize) + "; the package is damaged.";
        return false;
    }
    return file.commit(mode & ~umaskBits, dest.parent_path(), created) || cannotWrite();
}

std::optional<fs::path> findSetupOptions(const Options& options, std::string& error)
{
    for (const fs::path& folder : options.packageFolders) {
        fs::path file = resolveBelow(folder, {"OVSETUP.INF"});
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    error = "OVSETUP.INF is missing: it is neither beside the setup program nor in the current folder (looked in";
    for (std::size_t i = 0; i < options.packageFolders.size(); ++i)
        error += std::string(i ? "," : "") + " " + options.packageFolders[i].string();
    error += ").";
    return std::nullopt;
}

int preview(const SetupOptions& setup, const fs::path& folder, bool quiet, std::ostream& out, const Failure& fail)
{
    if (!setup.section(section::DesScreen))
        return fail("OVSETUP.INF holds no setup screen design: [DesScreen] is missing.");
    // With a display the screen is shown as the design draws it; without one it is printed.
    if (hasDisplay() && !quiet) {
        const PreviewHost host(setup, folder, out);
        std::string error;
        if (auto result = showScreen(host, error)) return *result;
        return fail("The setup screen can not be shown: " + error + ".");
    }
    out << "Setup screen of \"" << utf8(setup.valueOr(section::ProjectName, ProjectName::ProjectName, "")) << "\"\n";
    for (std::string_view name : DesignSections) {
        const InfSection* s = setup.section(name);
        if (!s) continue;
        out << "[" << name << "]\n";
        for (const auto& [key, value] : s->keys)
            out << "  " << utf8(key) << " = " << utf8(value) << "\n";
    }
    return 0;
}

} // namespace

std::optional<Options> parseArguments(const std::vector<std::string>& args, std::string& error)
{
    Options options;
    for (const std::string& arg : args) {
        if (orvane::ansi::equalNoCase(arg, "/TEST")) {
            options.test = true;
        } else if (orvane::ansi::equalNoCase(arg, "/PREVIEW")) {
            options.preview = true;
        } else if (orvane::ansi::equalNoCase(arg, "/QUIET")) {
            options.quiet = true;
        } else if (startsWithNoCase(arg, "/TARGET:") || startsWithNoCase(arg, "/UNINSTALL:")) {
            const bool target = startsWithNoCase(arg, "/TARGET:");
            const std::string name = target ? "/TARGET:" : "/UNINSTALL:";
            std::string value = unquoted(arg.substr(name.size()));
            if (value.empty()) {
                error = name + " needs a folder, as in " + name + "/tmp/installed.";
                return std::nullopt;
            }
            fs::path folder = value;
            if (value.size() >= 2 && value[1] == ':')
                folder = orvane::platform::toNativePath(orvane::ansi::fromUtf8(value));
            std::error_code ec;
            (target ? options.target : options.uninstall) = fs::absolute(folder, ec).lexically_normal();
        } else if (startsWithNoCase(arg, "/PASSWORD:")) {
            options.password = orvane::ansi::fromUtf8(unquoted(arg.substr(10)));
        } else {
            error = "Unknown argument \"" + arg +
                    "\". Arguments: /TEST, /PREVIEW, /TARGET:<folder>, /PASSWORD:<password>, /QUIET, "
                    "/UNINSTALL:<folder>.";
            return std::nullopt;
        }
    }
    if (options.test && options.preview) {
        error = "/TEST and /PREVIEW can not be given together.";
        return std::nullopt;
    }
    if (options.uninstall && (options.test || options.preview || options.target)) {
        error = "/UNINSTALL: can not be given together with /TEST, /PREVIEW or /TARGET:.";
        return std::nullopt;
    }
    return options;
}

namespace {

// Passes what is written on to two stream buffers in the order written, so the report file
// holds the lines and the error line as the console shows them.
class TeeBuffer : public std::streambuf {
public:
    TeeBuffer(std::streambuf* first, std::streambuf* second) : m_first(first), m_second(second) {}

protected:
    int overflow(int c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        const bool ok = !traits_type::eq_int_type(m_first->sputc(ch), traits_type::eof()) &&
                        !traits_type::eq_int_type(m_second->sputc(ch), traits_type::eof());
        return ok ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        return std::min(m_first->sputn(s, n), m_second->sputn(s, n));
    }
    int sync() override
    {
        const int a = m_first->pubsync();
        const int b = m_second->pubsync();
        return a == 0 && b == 0 ? 0 : -1;
    }

private:
    std::streambuf* m_first;
    std::streambuf* m_second;
};

// The report of a test run, written whole under a temporary name and renamed into place.
bool writeReport(const fs::path& folder, const std::string& text, std::string& error)
{
    const fs::path file = resolveBelow(folder, {std::string(ReportName)});
    orvane::platform::AtomicFile report;
    if (report.open(file)) {
        report.setMode(0644);
        if (report.write(text.data(), text.size()) && report.commit()) return true;
    }
    error = "Can not write " + file.string() + ": " + std::strerror(errno) + ".";
    return false;
}

std::string counted(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The setup or test run itself; reportFolder gets the folder of OVSETUP.INF once it is found.
int install(const Options& options, std::ostream& out, std::ostream& err, fs::path& reportFolder)
{
    Failure fail(out, err);
    std::string error;

    auto setupFile = findSetupOptions(options, error);
    if (!setupFile) return fail(error);
    const fs::path packageFolder = setupFile->parent_path();
    reportFolder = packageFolder;
    auto setup = SetupOptions::read(*setupFile, error);
    if (!setup) return fail(error);
    if (setup->valueOr(section::ID, ID::App, "") != AppName ||
        setup->valueOr(section::ID, ID::FileType, "") != OptionsFileType)
        return fail("OVSETUP.INF is not a setup options file: its [ID] section lacks \"App = Orvane\" or "
                    "\"FileType = Options\".");
    if (options.preview) return preview(*setup, packageFolder, options.quiet, out, fail);

    const fs::path listFile = resolveBelow(packageFolder, {"FILELIST.INF"});
    std::error_code ec;
    if (!fs::is_regular_file(listFile, ec))
        return fail("FILELIST.INF is missing from the package folder " + packageFolder.string() + ".");
    auto list = FileList::read(listFile, error);
    if (!list) return fail(error);
    const std::vector<FileListRow>& rows = list->rows();
    if (auto files = setup->value(section::FileListInfo, FileListInfo::Files)) {
        if (*files != std::to_string(rows.size()))
            return fail("FILELIST.INF lists " + std::to_string(rows.size()) + " files, but OVSETUP.INF " +
                        "([FileListInfo] Files) says " + utf8(*files) + ": the two files do not belong together.");
    }

    const std::string mediaText = setup->valueOr(section::Media, Media::TargetMedia, "");
    const int media = mediaText.size() == 1 ? mediaText[0] - '0' : 0;
    if (media < 2 || media > 5)
        return fail("OVSETUP.INF gives the medium [Media] TargetMedia = \"" + utf8(mediaText) +
                    "\"; known are 2 to 5.");
    const bool keepApart = setup->valueOr(section::Compression, Compression::KeepCompressedFilesOneAndOne, "0") == "1";
    const bool setupFilesFolder =
        setup->valueOr(section::Compression, Compression::PlaceCompressedFilesInFolderSetupFiles, "0") == "1";
    const bool folderStructure =
        setup->valueOr(section::Compression, Compression::CreateFolderStructureInFolderSetupFiles, "0") == "1";
    // A test run has no package: the files come from the author's own folders.
    const Layout layout = options.test                ? Layout::AuthorFiles
                          : media == 3                ? Layout::Tree
                          : (media == 2 && keepApart) ? Layout::PerFile
                                                      : Layout::Archive;

    // A test run always installs below a target folder, never into the real destination folders.
    std::optional<fs::path> target = options.target;
    if (options.test && !target) target = resolveBelow(packageFolder, {std::string(TestTargetName)});

    // The end user's answers (the defaults unless a shown run asks for them).
    Answers answers = defaultAnswers(*setup, target, std::string());

    // Every destination is expanded before anything is written.
    Destinations destinations(*setup, answers.target);
    std::vector<Place> places(rows.size());
    const auto placeRows = [&]() -> std::optional<std::string> {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const FileListRow& row = rows[i];
            const std::string where =
                "FILELIST.INF line " + std::to_string(row.line) + " (F" + std::to_string(row.number) + "): ";
            if (!row.isFolder() &&
                (row.name == "." || row.name == ".." || row.name.find_first_of("\\/") != std::string::npos))
                return where + "the file name \"" + utf8(row.name) + "\" is not a plain file name.";
            auto place = destinations.folder(row.destination, error);
            if (!place) return where + error;
            places[i] = *place;
        }
        return std::nullopt;
    };
    if (auto failure = placeRows()) return fail(*failure);

    if (options.test) {
        out << "Test run: nothing is copied; the files would go into " << target->string() << "\n";
    } else {
        out << "Setup of \"" << utf8(setup->valueOr(section::ProjectName, ProjectName::ProjectName, "")) << "\" from "
            << packageFolder.string() << "\n";
        out << "Medium: " << mediumText(media) << "\n";
        if (options.target)
            out << "Target folder: " << options.target->string()
                << " (each destination folder variable is a folder below it)\n";
        else if (auto main = destinations.mainFolder(error))
            out << "Destination directory: " << utf8(main->shown) << " -> " << main->native.string() << "\n";
    }

    Package package(packageFolder, layout, setupFilesFolder, folderStructure);
    if (!package.open(error)) return fail(error);

    // The password the setup asks for. The author testing their own project is not asked for it.
    const bool asksPassword = setup->valueOr(section::DialogBoxes, DialogBoxes::PasswordDlg, "0") == "1";
    const std::string scrambled = setup->valueOr(section::DialogBoxData, DialogBoxData::CorrectPassword, "");
    std::optional<std::string> correctPassword;
    if (!options.test && asksPassword && !scrambled.empty()) {
        correctPassword = decodeSetupPassword(scrambled);
        if (!correctPassword)
            return fail("OVSETUP.INF: the setup password ([DialogBoxData] CorrectPassword) is not in the form "
                        "the editor writes.");
    }

    // With a display the end user sees the run: the screen, then the dialog boxes, whose answers
    // the install takes; without one (or with /QUIET) the package's defaults are the answers.
    std::optional<std::string> password = options.password;
    PreviewHost screenHost(*setup, packageFolder, out);
    std::unique_ptr<ShownRun> shown;
    if (!options.quiet && ShownRun::available()) {
        shown = ShownRun::open(screenHost, error);
        if (!shown) return failUnshown(fail, "The setup can not show its windows: " + error + ".");
    }
    fail.setShown(shown.get());
    // The main folder as the end user sees it in the box, also when a target folder stands in
    // for it (which leaves the machine's own folders alone).
    std::string mainFolderError;
    const auto mainFolder = (shown ? Destinations(*setup, std::nullopt) : destinations).mainFolder(mainFolderError);
    answers.targetFolder = mainFolder ? mainFolder->shown : std::string();
    if (shown) {
        const WalkResult walk = walkBoxes(enabledBoxes(*setup), correctPassword, answers,
                                          [&](Box box, const std::string& notice, Answers& a, std::string& typed) {
                                              return shown->show(box, notice, a, typed);
                                          });
        if (!walk.completed) {
            fail.setShown(nullptr);
            return fail("The setup was cancelled.");
        }
        if (std::find(walk.shown.begin(), walk.shown.end(), Box::Password) != walk.shown.end())
            password = walk.password;
        // The install takes the program group and the main folder the end user chose (a target
        // folder on the command line, and a test run's own, keep standing in for the folders).
        if (!options.target && !options.test && mainFolder && answers.targetFolder != mainFolder->shown) {
            destinations.chooseMainFolder(answers.targetFolder);
            if (auto failure = placeRows()) return fail(*failure);
            if (auto main = destinations.mainFolder(error))
                out << "Destination directory chosen: " << utf8(main->shown) << " -> " << main->native.string() << "\n";
        }
    }

    // A test run reads no archive.
    if (!options.test) {
        if (correctPassword) {
            if (!password) return fail("This package asks for a password: give it with /PASSWORD:<password>.");
            if (*password != *correctPassword) return fail("Wrong password.");
        }
        if (package.encrypted() && !password)
            return fail("FILEDATA.DAT is encrypted: give the setup password with /PASSWORD:<password>.");
        if (!package.checkPassword(password.value_or(""), error)) return fail(error);
    }

    if (!package.locateAll(rows, error)) return fail(error);

    // Below a target folder nothing is reached through a link. A target given on the command line
    // is taken as given; the test run's own TARGET lies in the package folder and is checked too.
    std::size_t noFollowFrom = SIZE_MAX;
    if (options.target)
        noFollowFrom = partCount(*options.target);
    else if (options.test)
        noFollowFrom = partCount(packageFolder);

    // A run that stops takes back what it made: files and folders (files it replaced stay
    // replaced: their old bytes are gone), registry values and INI entries (the old ones
    // restored), shortcuts; then it says why it stopped.
    RunRecord record;
    record.noFollowFrom = noFollowFrom;
    CreatedFiles& created = record.files;
    struct TakeBack {
        RunRecord& record;
        ~TakeBack() { record.takeBack(false, nullptr); }
    } takeBack{record};
    auto failInstalling = [&](const std::string& message) {
        const TakenBack done = record.takeBack(false, nullptr);
        if (done.files + done.folders + done.registry + done.ini > 0) {
            out << "Removed what this run had made: " << counted(done.files, "file", "files") << ", "
                << counted(done.folders, "folder", "folders");
            if (done.registry) out << ", " << counted(done.registry, "registry value", "registry values");
            if (done.ini) out << ", " << counted(done.ini, "INI entry", "INI entries");
            out << ".\n";
        }
        return fail(message);
    };
    const mode_t umaskBits = ::umask(0);
    ::umask(umaskBits);

    // The gauge moves as the files are handled; the end user may cancel after each of them, and
    // a cancelled run takes back what it made (no error window: the end user asked for it).
    const auto cancelled = [&](std::size_t handled, const Place& place, const FileListRow& row) {
        if (!shown || !shown->progress(int(handled * 100 / rows.size()), utf8(place.shown + "\\" + row.name)))
            return false;
        fail.setShown(nullptr);
        return true;
    };
    std::size_t files = 0, folders = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileListRow& row = rows[i];
        const Place& place = places[i];
        const fs::path folder = fs::absolute(place.native, ec).lexically_normal();
        if (options.test) {
            // A test run says where each file would go and writes nothing below the target.
            if (row.isFolder()) {
                out << "Would create folder " << utf8(place.shown) << " -> " << folder.string() << "\n";
                ++folders;
            } else {
                out << "Would install F" << row.number << " " << utf8(place.shown + "\\" + row.name) << " from "
                    << package.source(i).shown << " -> "
                    << (folder / destinations.file(place, row.name).filename()).string() << " (" << row.size
                    << " bytes)\n";
                ++files;
            }
            if (cancelled(i + 1, place, row)) return failInstalling("The setup was cancelled.");
            continue;
        }
        auto folderFd = openFolder(folder, noFollowFrom, &created, error);
        if (!folderFd)
            return failInstalling("Can not create the folder " + place.native.string() + " for " + utf8(place.shown) +
                                  ": " + error + ".");
        if (row.isFolder()) {
            out << "Created folder " << utf8(place.shown) << " -> " << place.native.string() << "\n";
            if (cancelled(i + 1, place, row)) return failInstalling("The setup was cancelled.");
            continue;
        }
        const fs::path dest = folder / destinations.file(place, row.name).filename();
        std::uintmax_t written = 0;
        if (!installFile(package, package.source(i), folderFd->get(), dest, row.size, umaskBits, created, written,
                         error))
            return failInstalling(error);
        out << "Installed F" << row.number << " " << utf8(place.shown + "\\" + row.name) << " -> " << dest.string()
            << " (" << written << " bytes)\n";
        ++files;
        if (cancelled(i + 1, place, row)) return failInstalling("The setup was cancelled.");
    }
    if (options.test) {
        out << "Test run finished: " << counted(files, "file", "files") << " would be installed, "
            << counted(folders, "folder", "folders") << " would be created; nothing was copied.\n";
        if (shown && showsCompletedBox(*setup)) {
            std::string typed;
            shown->show(Box::InstallCompleted, "", answers, typed);
        }
        return 0;
    }
    Apply apply(*setup, destinations, answers, record, out);
    if (!apply.registry(error) || !apply.iniFiles(error) || !apply.shortcuts(rows, places, error))
        return failInstalling(error);
    const Applied applied = apply.applied();
    // What this run made, counted before an older run's record joins it.
    folders = static_cast<std::size_t>(std::count_if(created.items().begin(), created.items().end(),
                                                     [](const CreatedFiles::Item& item) { return item.isFolder; }));
    record.project = setup->valueOr(section::ProjectName, ProjectName::ProjectName, "");
    if (answers.target) {
        record.target = *answers.target;
    } else if (auto main = destinations.mainFolder(error)) {
        record.target = fs::absolute(main->native, ec).lexically_normal();
    } else {
        return failInstalling("This setup can not be recorded for an uninstall: " + error);
    }
    // A second run into the same target adds to the first one's record; a failure still
    // takes back this run alone.
    RunRecord kept = record;
    std::string none;
    if (auto older = RunRecord::load(record.target, none)) kept.follow(std::move(*older));
    if (!kept.save(error)) return failInstalling(error);
    out << "Record of this setup: " << RunRecord::fileOf(record.target).string() << "\n";
    out << "Setup finished: " << counted(files, "file", "files") << " installed, "
        << counted(folders, "folder", "folders") << " created, "
        << counted(applied.registry, "registry entry", "registry entries") << ", "
        << counted(applied.ini, "INI entry", "INI entries") << ", "
        << counted(applied.shortcuts, "shortcut", "shortcuts") << " made.\n";
    record = RunRecord();
    // The closing box holds the tick that starts the program to run after installation; without
    // it (an unattended run) no program is started.
    const bool ticked = answers.runAfter;
    answers.runAfter = false;
    if (shown && showsCompletedBox(*setup)) {
        std::string typed;
        answers.runAfter = ticked;
        shown->show(Box::InstallCompleted, "", answers, typed);
    }
    apply.runAfter();
    return 0;
}

// Takes back what the recorded run into a target made.
int uninstall(const Options& options, std::ostream& out, std::ostream& err)
{
    const Failure fail(out, err);
    std::string error;
    auto record = RunRecord::load(*options.uninstall, error);
    if (!record) return fail(error);
    if (options.confirmUninstall && !options.confirmUninstall(UninstallQuestion{record->project, record->target}))
        return fail("The uninstall was cancelled; nothing was removed.");
    // With a display the end user confirms in the project's uninstall box, when the package
    // beside the program tells how it looks.
    if (!options.confirmUninstall && !options.quiet && ShownRun::available()) {
        std::string why;
        auto setupFile = findSetupOptions(options, why);
        auto setup = setupFile ? SetupOptions::read(*setupFile, why) : std::nullopt;
        if (setup) {
            PreviewHost screenHost(*setup, setupFile->parent_path(), out);
            if (auto shown = ShownRun::open(screenHost, why)) {
                Answers shownAnswers = defaultAnswers(*setup, std::nullopt, record->target.string());
                std::string typed;
                if (shown->show(Box::Uninstall, "", shownAnswers, typed) != Step::Next)
                    return fail("The uninstall was cancelled; nothing was removed.");
            } else {
                return failUnshown(fail, "The uninstall can not show its windows: " + why + "; nothing was removed.");
            }
        }
    }
    out << "Uninstall of \"" << utf8(record->project) << "\" from " << record->target.string() << "\n";
    const TakenBack done = record->takeBack(true, &out);
    if (!RunRecord::remove(record->target, error)) return fail(error);
    out << "Uninstall finished: " << counted(done.files, "file", "files") << ", "
        << counted(done.folders, "folder", "folders") << " removed, "
        << counted(done.registry, "registry entry", "registry entries") << ", "
        << counted(done.ini, "INI entry", "INI entries") << " taken back.\n";
    if (done.problems.empty()) return 0;
    for (std::size_t i = 0; i + 1 < done.problems.size(); ++i)
        err << "ovsetup: error: " << done.problems[i] << "\n";
    return fail(done.problems.back());
}

} // namespace

int run(const Options& options, std::ostream& out, std::ostream& err)
{
    if (options.uninstall) return uninstall(options, out, err);
    fs::path reportFolder;
    if (!options.test) return install(options, out, err, reportFolder);

    // The editor starts a test run without a console: the report also goes into a file.
    std::stringbuf report;
    TeeBuffer reportOut(out.rdbuf(), &report);
    TeeBuffer reportErr(err.rdbuf(), &report);
    std::ostream teeOut(&reportOut);
    std::ostream teeErr(&reportErr);
    int result = install(options, teeOut, teeErr, reportFolder);
    teeOut.flush();
    teeErr.flush();
    // Without OVSETUP.INF there is no test folder to put the report in.
    if (reportFolder.empty()) return result;
    std::string error;
    if (!writeReport(reportFolder, report.str(), error)) result = Failure(out, err)(error);
    return result;
}

} // namespace ovsetup
