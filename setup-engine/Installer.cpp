#include "setup-engine/Installer.h"

#include "setup-engine/Destinations.h"
#include "setup-engine/Package.h"
#include "setup-engine/Password.h"
#include "setup-engine/SetupFiles.h"

#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ovsetup {

namespace {

constexpr std::array<std::string_view, 12> DesignSections{"DesScreen",       "DesBackground", "DesTitle",
                                                          "DesTitleUnderline", "DesSubTitle", "DesTextBox",
                                                          "DesRTFbox",       "DesPictures",   "DesPicturesAnim",
                                                          "DesLogotype",     "DesPercentGauge", "DesSound"};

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
    case 2: return "CD / DVD (compressed)";
    case 3: return "CD / DVD (tree, uncompressed)";
    case 4: return "Internet";
    case 5: return "USB flash drive";
    }
    return "?";
}

// Reports the error after everything already reported, also when both streams go to one log.
class Failure {
public:
    Failure(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}
    int operator()(const std::string& message) const
    {
        m_out.flush();
        m_err << "ovsetup: error: " << message << "\n";
        m_err.flush();
        return 1;
    }

private:
    std::ostream& m_out;
    std::ostream& m_err;
};

// Writes one file through a temporary name beside it, so a failed write never leaves a half file.
bool installFile(Package& package, const Source& source, const fs::path& dest, std::int64_t listedSize,
                 std::uintmax_t& written, std::string& error)
{
    std::error_code ec;
    if (fs::is_directory(dest, ec)) {
        error = "Can not write " + dest.string() + ": a folder of that name is in the way.";
        return false;
    }
    std::string pattern = (dest.parent_path() / ("." + dest.filename().string() + ".ovsetup-XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = "Can not write " + dest.string() + ": " + std::strerror(errno) + ".";
        return false;
    }
    auto fail = [&](const std::string& why) {
        ::close(fd);
        ::unlink(pattern.c_str());
        error = why;
        return false;
    };
    ::fchmod(fd, 0644);
    std::string copyError;
    if (!package.copyTo(source, fd, copyError)) return fail(copyError);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail("Can not write " + dest.string() + ": " + std::strerror(errno) + ".");
    written = static_cast<std::uintmax_t>(st.st_size);
    if (listedSize >= 0 && written != static_cast<std::uintmax_t>(listedSize))
        return fail("The file from " + source.shown + " has " + std::to_string(written) +
                    " bytes where FILELIST.INF gives " + std::to_string(listedSize) + "; the package is damaged.");
    if (::close(fd) != 0) {
        fd = -1;
        ::unlink(pattern.c_str());
        error = "Can not write " + dest.string() + ": " + std::strerror(errno) + ".";
        return false;
    }
    if (::rename(pattern.c_str(), dest.c_str()) != 0) {
        error = "Can not write " + dest.string() + ": " + std::strerror(errno) + ".";
        ::unlink(pattern.c_str());
        return false;
    }
    return true;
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

int preview(const SetupOptions& setup, std::ostream& out, const Failure& fail)
{
    if (!setup.section("DesScreen")) return fail("OVSETUP.INF holds no setup screen design: [DesScreen] is missing.");
    out << "Setup screen of \"" << utf8(setup.valueOr("ProjectName", "ProjectName", "")) << "\"\n";
    for (std::string_view name : DesignSections) {
        const InfSection* s = setup.section(name);
        if (!s) continue;
        out << "[" << name << "]\n";
        for (const auto& [key, value] : s->keys) out << "  " << utf8(key) << " = " << utf8(value) << "\n";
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
        } else if (startsWithNoCase(arg, "/TARGET:")) {
            std::string value = unquoted(arg.substr(8));
            if (value.empty()) {
                error = "/TARGET: needs a folder, as in /TARGET:/tmp/installed.";
                return std::nullopt;
            }
            fs::path folder = value;
            if (value.size() >= 2 && value[1] == ':') folder = orvane::platform::toNativePath(orvane::ansi::fromUtf8(value));
            std::error_code ec;
            options.target = fs::absolute(folder, ec).lexically_normal();
        } else if (startsWithNoCase(arg, "/PASSWORD:")) {
            options.password = orvane::ansi::fromUtf8(unquoted(arg.substr(10)));
        } else {
            error = "Unknown argument \"" + arg + "\". Arguments: /TEST, /PREVIEW, /TARGET:<folder>, /PASSWORD:<password>.";
            return std::nullopt;
        }
    }
    if (options.test && options.preview) {
        error = "/TEST and /PREVIEW can not be given together.";
        return std::nullopt;
    }
    return options;
}

int run(const Options& options, std::ostream& out, std::ostream& err)
{
    const Failure fail(out, err);
    std::string error;

    auto setupFile = findSetupOptions(options, error);
    if (!setupFile) return fail(error);
    const fs::path packageFolder = setupFile->parent_path();
    auto setup = SetupOptions::read(*setupFile, error);
    if (!setup) return fail(error);
    if (setup->valueOr("ID", "App", "") != "Orvane" || setup->valueOr("ID", "FileType", "") != "Options")
        return fail("OVSETUP.INF is not a setup options file: its [ID] section lacks \"App = Orvane\" or "
                    "\"FileType = Options\".");
    if (options.preview) return preview(*setup, out, fail);

    const fs::path listFile = resolveBelow(packageFolder, {"FILELIST.INF"});
    std::error_code ec;
    if (!fs::is_regular_file(listFile, ec))
        return fail("FILELIST.INF is missing from the package folder " + packageFolder.string() + ".");
    auto list = FileList::read(listFile, error);
    if (!list) return fail(error);
    const std::vector<FileListRow>& rows = list->rows();
    if (auto files = setup->value("FileListInfo", "Files")) {
        if (*files != std::to_string(rows.size()))
            return fail("FILELIST.INF lists " + std::to_string(rows.size()) + " files, but OVSETUP.INF " +
                        "([FileListInfo] Files) says " + utf8(*files) + ": the two files do not belong together.");
    }

    const std::string mediaText = setup->valueOr("Media", "TargetMedia", "");
    const int media = mediaText.size() == 1 ? mediaText[0] - '0' : 0;
    if (media < 2 || media > 5)
        return fail("OVSETUP.INF gives the medium [Media] TargetMedia = \"" + utf8(mediaText) +
                    "\"; known are 2 to 5.");
    const bool keepApart = setup->valueOr("Compression", "KeepCompressedFilesOneAndOne", "0") == "1";
    const bool setupFilesFolder = setup->valueOr("Compression", "PlaceCompressedFilesInFolderSetupFiles", "0") == "1";
    const bool folderStructure = setup->valueOr("Compression", "CreateFolderStructureInFolderSetupFiles", "0") == "1";
    const Layout layout = media == 3 ? Layout::Tree : (media == 2 && keepApart) ? Layout::PerFile : Layout::Archive;

    // Every destination is expanded before anything is written.
    Destinations destinations(*setup, options.target);
    std::vector<Place> places(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileListRow& row = rows[i];
        const std::string where = "FILELIST.INF line " + std::to_string(row.line) + " (F" + std::to_string(row.number) + "): ";
        if (!row.isFolder() && (row.name == "." || row.name == ".." ||
                                row.name.find_first_of("\\/") != std::string::npos))
            return fail(where + "the file name \"" + utf8(row.name) + "\" is not a plain file name.");
        auto place = destinations.folder(row.destination, error);
        if (!place) return fail(where + error);
        places[i] = *place;
    }

    out << "Setup of \"" << utf8(setup->valueOr("ProjectName", "ProjectName", "")) << "\" from " << packageFolder.string()
        << "\n";
    out << "Medium: " << mediumText(media) << "\n";
    if (options.target)
        out << "Target folder: " << options.target->string() << " (each destination folder variable is a folder below it)\n";
    else if (auto main = destinations.mainFolder(error))
        out << "Destination directory: " << utf8(main->shown) << " -> " << main->native.string() << "\n";

    if (options.test) {
        out << "Test run: nothing is copied.\n";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const FileListRow& row = rows[i];
            if (row.isFolder())
                out << "Would create folder " << utf8(places[i].shown) << "\n";
            else
                out << "Would install F" << row.number << " " << utf8(places[i].shown + "\\" + row.name) << "\n";
        }
        out << "Test run finished: " << rows.size() << " lines checked.\n";
        return 0;
    }

    Package package(packageFolder, layout, setupFilesFolder, folderStructure);
    if (!package.open(error)) return fail(error);

    // The password the setup asks for, then the one the archive is encrypted with.
    const bool asksPassword = setup->valueOr("DialogBoxes", "PasswordDlg", "0") == "1";
    const std::string scrambled = setup->valueOr("DialogBoxData", "CorrectPassword", "");
    if (asksPassword && !scrambled.empty()) {
        auto correct = decodeSetupPassword(scrambled);
        if (!correct)
            return fail("OVSETUP.INF: the setup password ([DialogBoxData] CorrectPassword) is not in the form the "
                        "editor writes.");
        if (!options.password) return fail("This package asks for a password: give it with /PASSWORD:<password>.");
        if (*options.password != *correct) return fail("Wrong password.");
    }
    if (package.encrypted() && !options.password)
        return fail("FILEDATA.DAT is encrypted: give the setup password with /PASSWORD:<password>.");
    if (!package.checkPassword(options.password.value_or(""), error)) return fail(error);

    if (!package.locateAll(rows, error)) return fail(error);

    std::size_t files = 0, folders = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FileListRow& row = rows[i];
        const Place& place = places[i];
        fs::create_directories(place.native, ec);
        if (ec || !fs::is_directory(place.native, ec)) {
            return fail("Can not create the folder " + place.native.string() + " for " + utf8(place.shown) + ": " +
                        (ec ? ec.message() : std::string("a file of that name is in the way")) + ".");
        }
        if (row.isFolder()) {
            out << "Created folder " << utf8(place.shown) << " -> " << place.native.string() << "\n";
            ++folders;
            continue;
        }
        const fs::path dest = destinations.file(place, row.name);
        std::uintmax_t written = 0;
        if (!installFile(package, package.source(i), dest, row.size, written, error)) return fail(error);
        out << "Installed F" << row.number << " " << utf8(place.shown + "\\" + row.name) << " -> " << dest.string()
            << " (" << written << " bytes)\n";
        ++files;
    }
    out << "Setup finished: " << files << (files == 1 ? " file" : " files") << " installed, " << folders
        << (folders == 1 ? " folder" : " folders") << " created.\n";
    return 0;
}

} // namespace ovsetup
