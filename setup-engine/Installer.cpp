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
    if (!file.open(folderFd, dest.filename().string(), &created, dest.parent_path())) {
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

// The setup or test run itself, phase by phase: the package's two files read, every destination
// placed, the end user's answers taken, the record begun, the files copied, the registry lines,
// INI entries and shortcuts applied. A phase returns false when the run ends there (m_result
// holds the exit code); a run that stops after its first change takes back what it made.
class Installation {
public:
    Installation(const Options& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_out(out), m_fail(out, err)
    {
    }
    ~Installation()
    {
        if (!m_finished) m_record.takeBack(false, nullptr);
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    // reportFolder gets the folder of OVSETUP.INF once it is found.
    int run(fs::path& reportFolder)
    {
        if (readPackage(reportFolder) && placeFiles() && openPackage() && takeAnswers() && checkPassword() &&
            beginRecord() && copyFiles() && applyEntries())
            finish();
        return m_result;
    }

private:
    bool stop(const std::string& message)
    {
        m_result = m_fail(message);
        return false;
    }
    // A run that stops takes back what it made: files and folders (files it replaced stay
    // replaced: their old bytes are gone), registry values and INI entries (the old ones
    // restored), shortcuts; then it says why it stopped.
    bool stopInstalling(const std::string& message)
    {
        const TakenBack done = m_record.takeBack(false, nullptr);
        if (done.files + done.folders + done.registry + done.ini > 0) {
            m_out << "Removed what this run had made: " << counted(done.files, "file", "files") << ", "
                  << counted(done.folders, "folder", "folders");
            if (done.registry) m_out << ", " << counted(done.registry, "registry value", "registry values");
            if (done.ini) m_out << ", " << counted(done.ini, "INI entry", "INI entries");
            m_out << ".\n";
        }
        return stop(message);
    }

    bool readPackage(fs::path& reportFolder);
    bool placeFiles();
    bool openPackage();
    bool takeAnswers();
    bool checkPassword();
    bool beginRecord();
    bool copyFiles();
    bool applyEntries();
    void finish();

    const Options& m_options;
    std::ostream& m_out;
    Failure m_fail;
    int m_result = 1;
    std::string m_error;

    fs::path m_packageFolder;
    std::optional<SetupOptions> m_setup;
    std::optional<FileList> m_list;
    int m_media = 0;
    Layout m_layout = Layout::Archive;
    bool m_setupFilesFolder = false, m_folderStructure = false;
    std::optional<fs::path> m_target; // /TARGET:, or a test run's own beside OVSETUP.INF
    Answers m_answers;
    std::optional<Destinations> m_destinations;
    std::vector<Place> m_places;
    std::optional<Package> m_package;
    std::optional<std::string> m_correctPassword, m_password;
    std::optional<PreviewHost> m_screenHost;
    std::unique_ptr<ShownRun> m_shown;
    RunRecord m_record;
    std::size_t m_files = 0, m_folders = 0;
    std::optional<Apply> m_apply;
    bool m_finished = false;
};

bool Installation::readPackage(fs::path& reportFolder)
{
    auto setupFile = findSetupOptions(m_options, m_error);
    if (!setupFile) return stop(m_error);
    m_packageFolder = setupFile->parent_path();
    reportFolder = m_packageFolder;
    m_setup = SetupOptions::read(*setupFile, m_error);
    if (!m_setup) return stop(m_error);
    if (m_setup->valueOr(section::ID, ID::App, "") != AppName ||
        m_setup->valueOr(section::ID, ID::FileType, "") != OptionsFileType)
        return stop("OVSETUP.INF is not a setup options file: its [ID] section lacks \"App = Orvane\" or "
                    "\"FileType = Options\".");
    if (m_options.preview) {
        m_finished = true;
        m_result = preview(*m_setup, m_packageFolder, m_options.quiet, m_out, m_fail);
        return false;
    }

    const fs::path listFile = resolveBelow(m_packageFolder, {"FILELIST.INF"});
    std::error_code ec;
    if (!fs::is_regular_file(listFile, ec))
        return stop("FILELIST.INF is missing from the package folder " + m_packageFolder.string() + ".");
    m_list = FileList::read(listFile, m_error);
    if (!m_list) return stop(m_error);
    const std::vector<FileListRow>& rows = m_list->rows();
    if (auto files = m_setup->value(section::FileListInfo, FileListInfo::Files)) {
        if (*files != std::to_string(rows.size()))
            return stop("FILELIST.INF lists " + std::to_string(rows.size()) + " files, but OVSETUP.INF " +
                        "([FileListInfo] Files) says " + utf8(*files) + ": the two files do not belong together.");
    }

    const std::string mediaText = m_setup->valueOr(section::Media, Media::TargetMedia, "");
    m_media = mediaText.size() == 1 ? mediaText[0] - '0' : 0;
    if (m_media < 2 || m_media > 5)
        return stop("OVSETUP.INF gives the medium [Media] TargetMedia = \"" + utf8(mediaText) +
                    "\"; known are 2 to 5.");
    const bool keepApart =
        m_setup->valueOr(section::Compression, Compression::KeepCompressedFilesOneAndOne, "0") == "1";
    m_setupFilesFolder =
        m_setup->valueOr(section::Compression, Compression::PlaceCompressedFilesInFolderSetupFiles, "0") == "1";
    m_folderStructure =
        m_setup->valueOr(section::Compression, Compression::CreateFolderStructureInFolderSetupFiles, "0") == "1";
    // A test run has no package: the files come from the author's own folders.
    m_layout = m_options.test                ? Layout::AuthorFiles
               : m_media == 3                ? Layout::Tree
               : (m_media == 2 && keepApart) ? Layout::PerFile
                                             : Layout::Archive;

    // A test run always installs below a target folder, never into the real destination folders.
    m_target = m_options.target;
    if (m_options.test && !m_target) m_target = resolveBelow(m_packageFolder, {std::string(TestTargetName)});

    // The end user's answers (the defaults unless a shown run asks for them).
    m_answers = defaultAnswers(*m_setup, m_target, std::string());
    return true;
}

// Every destination is expanded before anything is written.
bool Installation::placeFiles()
{
    if (!m_destinations) m_destinations.emplace(*m_setup, m_answers.target);
    const std::vector<FileListRow>& rows = m_list->rows();
    m_places.assign(rows.size(), Place());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileListRow& row = rows[i];
        const std::string where =
            "FILELIST.INF line " + std::to_string(row.line) + " (F" + std::to_string(row.number) + "): ";
        if (!row.isFolder() &&
            (row.name == "." || row.name == ".." || row.name.find_first_of("\\/") != std::string::npos))
            return stop(where + "the file name \"" + utf8(row.name) + "\" is not a plain file name.");
        auto place = m_destinations->folder(row.destination, m_error);
        if (!place) return stop(where + m_error);
        m_places[i] = *place;
    }
    return true;
}

bool Installation::openPackage()
{
    if (m_options.test) {
        m_out << "Test run: nothing is copied; the files would go into " << m_target->string() << "\n";
    } else {
        m_out << "Setup of \"" << utf8(m_setup->valueOr(section::ProjectName, ProjectName::ProjectName, ""))
              << "\" from " << m_packageFolder.string() << "\n";
        m_out << "Medium: " << mediumText(m_media) << "\n";
        if (m_options.target)
            m_out << "Target folder: " << m_options.target->string()
                  << " (each destination folder variable is a folder below it)\n";
        else if (auto main = m_destinations->mainFolder(m_error))
            m_out << "Destination directory: " << utf8(main->shown) << " -> " << main->native.string() << "\n";
    }

    m_package.emplace(m_packageFolder, m_layout, m_setupFilesFolder, m_folderStructure);
    if (!m_package->open(m_error)) return stop(m_error);

    // The password the setup asks for. The author testing their own project is not asked for it.
    const bool asksPassword = m_setup->valueOr(section::DialogBoxes, DialogBoxes::PasswordDlg, "0") == "1";
    const std::string scrambled = m_setup->valueOr(section::DialogBoxData, DialogBoxData::CorrectPassword, "");
    if (!m_options.test && asksPassword && !scrambled.empty()) {
        m_correctPassword = decodeSetupPassword(scrambled);
        if (!m_correctPassword)
            return stop("OVSETUP.INF: the setup password ([DialogBoxData] CorrectPassword) is not in the form "
                        "the editor writes.");
    }
    return true;
}

// With a display the end user sees the run: the screen, then the dialog boxes, whose answers
// the install takes; without one (or with /QUIET) the package's defaults are the answers.
bool Installation::takeAnswers()
{
    m_password = m_options.password;
    m_screenHost.emplace(*m_setup, m_packageFolder, m_out);
    if (!m_options.quiet && ShownRun::available()) {
        m_shown = ShownRun::open(*m_screenHost, m_error);
        if (!m_shown) {
            m_result = failUnshown(m_fail, "The setup can not show its windows: " + m_error + ".");
            return false;
        }
    }
    m_fail.setShown(m_shown.get());
    // The main folder as the end user sees it in the box, also when a target folder stands in
    // for it (which leaves the machine's own folders alone).
    std::string mainFolderError;
    const auto mainFolder =
        (m_shown ? Destinations(*m_setup, std::nullopt) : *m_destinations).mainFolder(mainFolderError);
    m_answers.targetFolder = mainFolder ? mainFolder->shown : std::string();
    if (m_shown) {
        const WalkResult walk = walkBoxes(enabledBoxes(*m_setup), m_correctPassword, m_answers,
                                          [&](Box box, const std::string& notice, Answers& a, std::string& typed) {
                                              return m_shown->show(box, notice, a, typed);
                                          });
        if (!walk.completed) {
            m_fail.setShown(nullptr);
            return stop("The setup was cancelled.");
        }
        if (std::find(walk.shown.begin(), walk.shown.end(), Box::Password) != walk.shown.end())
            m_password = walk.password;
        // The install takes the program group and the main folder the end user chose (a target
        // folder on the command line, and a test run's own, keep standing in for the folders).
        if (!m_options.target && !m_options.test && mainFolder && m_answers.targetFolder != mainFolder->shown) {
            m_destinations->chooseMainFolder(m_answers.targetFolder);
            if (!placeFiles()) return false;
            if (auto main = m_destinations->mainFolder(m_error))
                m_out << "Destination directory chosen: " << utf8(main->shown) << " -> " << main->native.string()
                      << "\n";
        }
    }
    return true;
}

bool Installation::checkPassword()
{
    // A test run reads no archive.
    if (!m_options.test) {
        if (m_correctPassword) {
            if (!m_password) return stop("This package asks for a password: give it with /PASSWORD:<password>.");
            if (*m_password != *m_correctPassword) return stop("Wrong password.");
        }
        if (m_package->encrypted() && !m_password)
            return stop("FILEDATA.DAT is encrypted: give the setup password with /PASSWORD:<password>.");
        if (!m_package->checkPassword(m_password.value_or(""), m_error)) return stop(m_error);
    }
    return m_package->locateAll(m_list->rows(), m_error) || stop(m_error);
}

// The record of the run is begun before its first change, under the target's lock: one run at a
// time per target. A test run makes no change and keeps no record.
bool Installation::beginRecord()
{
    // Below a target folder nothing is reached through a link. A target given on the command line
    // is taken as given; the test run's own TARGET lies in the package folder and is checked too.
    m_record.noFollowFrom = SIZE_MAX;
    if (m_options.target)
        m_record.noFollowFrom = partCount(*m_options.target);
    else if (m_options.test)
        m_record.noFollowFrom = partCount(m_packageFolder);
    if (m_options.test) return true;

    m_record.project = m_setup->valueOr(section::ProjectName, ProjectName::ProjectName, "");
    std::error_code ec;
    if (m_answers.target) {
        m_record.target = *m_answers.target;
    } else if (auto main = m_destinations->mainFolder(m_error)) {
        m_record.target = fs::absolute(main->native, ec).lexically_normal();
    } else {
        return stop("This setup can not be recorded for an uninstall: " + m_error);
    }
    std::vector<std::string> refused;
    if (!m_record.begin(refused, m_error)) return stop(m_error);
    for (const std::string& line : refused)
        m_out << line << "\n";
    return true;
}

// The gauge moves as the files are handled; the end user may cancel after each of them, and a
// cancelled run takes back what it made (no error window: the end user asked for it).
bool Installation::copyFiles()
{
    const std::vector<FileListRow>& rows = m_list->rows();
    const auto cancelled = [&](std::size_t handled, const Place& place, const FileListRow& row) {
        if (!m_shown || !m_shown->progress(int(handled * 100 / rows.size()), utf8(place.shown + "\\" + row.name)))
            return false;
        m_fail.setShown(nullptr);
        return true;
    };
    const mode_t umaskBits = ::umask(0);
    ::umask(umaskBits);
    std::error_code ec;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileListRow& row = rows[i];
        const Place& place = m_places[i];
        const fs::path folder = fs::absolute(place.native, ec).lexically_normal();
        if (m_options.test) {
            // A test run says where each file would go and writes nothing below the target.
            if (row.isFolder()) {
                m_out << "Would create folder " << utf8(place.shown) << " -> " << folder.string() << "\n";
                ++m_folders;
            } else {
                m_out << "Would install F" << row.number << " " << utf8(place.shown + "\\" + row.name) << " from "
                      << m_package->source(i).shown << " -> "
                      << (folder / m_destinations->file(place, row.name).filename()).string() << " (" << row.size
                      << " bytes)\n";
                ++m_files;
            }
            if (cancelled(i + 1, place, row)) return stopInstalling("The setup was cancelled.");
            continue;
        }
        auto folderFd = openFolder(folder, m_record.noFollowFrom, &m_record.files, m_error);
        if (!folderFd)
            return stopInstalling("Can not create the folder " + place.native.string() + " for " + utf8(place.shown) +
                                  ": " + m_error + ".");
        if (row.isFolder()) {
            m_out << "Created folder " << utf8(place.shown) << " -> " << place.native.string() << "\n";
            if (cancelled(i + 1, place, row)) return stopInstalling("The setup was cancelled.");
            continue;
        }
        const fs::path dest = folder / m_destinations->file(place, row.name).filename();
        std::uintmax_t written = 0;
        if (!installFile(*m_package, m_package->source(i), folderFd->get(), dest, row.size, umaskBits, m_record.files,
                         written, m_error))
            return stopInstalling(m_error);
        m_out << "Installed F" << row.number << " " << utf8(place.shown + "\\" + row.name) << " -> " << dest.string()
              << " (" << written << " bytes)\n";
        ++m_files;
        if (cancelled(i + 1, place, row)) return stopInstalling("The setup was cancelled.");
    }
    if (!m_options.test) return true;
    m_out << "Test run finished: " << counted(m_files, "file", "files") << " would be installed, "
          << counted(m_folders, "folder", "folders") << " would be created; nothing was copied.\n";
    if (m_shown && showsCompletedBox(*m_setup)) {
        std::string typed;
        m_shown->show(Box::InstallCompleted, "", m_answers, typed);
    }
    m_finished = true;
    m_result = 0;
    return false;
}

bool Installation::applyEntries()
{
    m_apply.emplace(*m_setup, *m_destinations, m_answers, m_record, m_out);
    if (!m_apply->registry(m_error) || !m_apply->iniFiles(m_error) ||
        !m_apply->shortcuts(m_list->rows(), m_places, m_error))
        return stopInstalling(m_error);
    return true;
}

void Installation::finish()
{
    const Applied applied = m_apply->applied();
    m_folders = static_cast<std::size_t>(std::count_if(m_record.files.items().begin(), m_record.files.items().end(),
                                                       [](const CreatedFiles::Item& item) { return item.isFolder; }));
    // The record on the disk holds this run after the runs before it into the same target.
    m_finished = true;
    m_out << "Record of this setup: " << RunRecord::fileOf(m_record.target).string() << "\n";
    m_out << "Setup finished: " << counted(m_files, "file", "files") << " installed, "
          << counted(m_folders, "folder", "folders") << " created, "
          << counted(applied.registry, "registry entry", "registry entries") << ", "
          << counted(applied.ini, "INI entry", "INI entries") << ", "
          << counted(applied.shortcuts, "shortcut", "shortcuts") << " made.\n";
    // The closing box holds the tick that starts the program to run after installation; without
    // it (an unattended run) no program is started.
    const bool ticked = m_answers.runAfter;
    m_answers.runAfter = false;
    if (m_shown && showsCompletedBox(*m_setup)) {
        std::string typed;
        m_answers.runAfter = ticked;
        m_shown->show(Box::InstallCompleted, "", m_answers, typed);
    }
    m_apply->runAfter();
    m_result = 0;
}

// Takes back what the recorded runs into a target made.
int uninstall(const Options& options, std::ostream& out, std::ostream& err)
{
    const Failure fail(out, err);
    std::string error;
    const fs::path target = *options.uninstall;
    TargetLock lock;
    if (!lock.take(RunRecord::lockOf(target), target, error)) return fail(error);
    std::vector<std::string> refused;
    auto record = RunRecord::load(target, refused, error);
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
    TakenBack done = record->takeBack(true, &out);
    if (!RunRecord::remove(record->target, error)) return fail(error);
    for (const fs::path& file : done.changed)
        out << "Kept " << file.string() << ": it was changed after the setup wrote it\n";
    out << "Uninstall finished: " << counted(done.files, "file", "files") << ", "
        << counted(done.folders, "folder", "folders") << " removed, "
        << counted(done.registry, "registry entry", "registry entries") << ", "
        << counted(done.ini, "INI entry", "INI entries") << " taken back"
        << (done.changed.empty() ? std::string()
                                 : ", " + counted(done.changed.size(), "changed file", "changed files") + " kept")
        << ".\n";
    // A refused line of the record is an error of the uninstall: something may be left behind.
    done.problems.insert(done.problems.begin(), refused.begin(), refused.end());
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
    if (!options.test) return Installation(options, out, err).run(reportFolder);

    // The editor starts a test run without a console: the report also goes into a file.
    std::stringbuf report;
    TeeBuffer reportOut(out.rdbuf(), &report);
    TeeBuffer reportErr(err.rdbuf(), &report);
    std::ostream teeOut(&reportOut);
    std::ostream teeErr(&reportErr);
    int result = Installation(options, teeOut, teeErr).run(reportFolder);
    teeOut.flush();
    teeErr.flush();
    // Without OVSETUP.INF there is no test folder to put the report in.
    if (reportFolder.empty()) return result;
    std::string error;
    if (!writeReport(reportFolder, report.str(), error)) result = Failure(out, err)(error);
    return result;
}

} // namespace ovsetup
