// The front of every self-extracting program: reads the package appended to its own file,
// shows the preloader message, unpacks the package into a private folder of this run below the
// temporary folder, runs the setup program from there with the arguments it was given itself
// and removes the folder again. The unpack folder the program names (<WinTemp>\OVEXPAND) gives
// that folder its name, OVEXPAND-XXXXXX: many programs, or one started twice, never share one.
//
// The program's end, written by the editor's self-extractor (editor/builder/SelfExtractor.h):
//   ... stub | zip | run-time block | footer (40 bytes, little-endian)
//   footer: "OVSFXPK1", zip offset, zip length, block offset, block length (8 bytes each)
//   block:  four fields of a 32-bit length and its bytes: unpack folder, start setting,
//           preloader message, icon
#include "platform/Ansi.h"
#include "platform/FileIo.h"
#include "platform/Prefix.h"
#include "platform/SelfExtractFormat.h"
#include "platform/WinPath.h"

#include <zip.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Room for the texts and an icon; a bigger block is a damaged program.
constexpr std::uint64_t MaxBlockSize = 32u << 20;

std::string g_name = "ovsfx";

// A signal that ends the program: the setup program gets it as well, and the unpack folder is
// removed before the program ends.
volatile std::sig_atomic_t g_signal = 0;
volatile pid_t g_child = 0;
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void onSignal(int sig)
{
    g_signal = sig;
    if (g_child > 0) ::kill(g_child, sig);
}

// A signal this program was started to ignore stays ignored, for the setup program as well.
void catchEndingSignals()
{
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : EndingSignals) {
        struct sigaction before {};
        if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

sigset_t endingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : EndingSignals)
        sigaddset(&set, sig);
    return set;
}

int fail(const std::string& text)
{
    std::cerr << g_name << ": error: " << text << "\n";
    return 1;
}

const std::string Damaged = "This program is damaged: ";

bool readAt(int fd, std::uint64_t offset, void* buffer, std::size_t size)
{
    auto* p = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(fd, p, size, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        offset += std::uint64_t(n);
        size -= std::size_t(n);
    }
    return true;
}

struct Trailer {
    std::uint64_t zipOffset = 0;
    std::uint64_t zipLength = 0;
    std::string unpackFolder;
    std::string start;
    std::string preloader;
    std::string icon;
};

std::optional<Trailer> readTrailer(int fd, std::string& error)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "can not read its own file.";
        return std::nullopt;
    }
    const std::uint64_t size = std::uint64_t(st.st_size);
    std::string footerBytes(selfextract::FooterSize, '\0');
    std::optional<selfextract::Footer> footer;
    if (size >= selfextract::FooterSize &&
        readAt(fd, size - selfextract::FooterSize, footerBytes.data(), footerBytes.size()))
        footer = selfextract::decodeFooter(footerBytes);
    if (!footer) {
        error = Damaged + "it carries no setup package.";
        return std::nullopt;
    }
    Trailer t;
    t.zipOffset = footer->zipOffset;
    t.zipLength = footer->zipLength;
    const std::uint64_t blockOffset = footer->blockOffset;
    const std::uint64_t blockLength = footer->blockLength;
    const std::uint64_t end = size - selfextract::FooterSize;
    // Every part inside the file, in order, without overflowing.
    if (blockOffset > end || blockLength != end - blockOffset || blockLength > MaxBlockSize ||
        t.zipOffset > blockOffset || t.zipLength != blockOffset - t.zipOffset || t.zipLength == 0) {
        error = Damaged + "its setup package is incomplete.";
        return std::nullopt;
    }
    std::string block(std::size_t(blockLength), '\0');
    if (!readAt(fd, blockOffset, block.data(), block.size())) {
        error = "can not read its own file.";
        return std::nullopt;
    }
    std::optional<selfextract::RunTimeBlock> fields = selfextract::decodeBlock(block);
    if (!fields) {
        error = Damaged + "its settings are incomplete.";
        return std::nullopt;
    }
    t.unpackFolder = std::move(fields->unpackFolder);
    t.start = std::move(fields->start);
    t.preloader = std::move(fields->preloader);
    t.icon = std::move(fields->icon);
    return t;
}

// "<WinTemp>" (any case) becomes this computer's temporary folder.
std::string expandWinTemp(const std::string& text, const std::string& temp)
{
    static constexpr std::string_view Mark = "<WINTEMP>";
    const std::string upper = orvane::ansi::upper(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = upper.find(Mark, from)) != std::string::npos; from = at + Mark.size())
        out.append(text, from, at - from).append(temp);
    out.append(text, from, std::string::npos);
    return out;
}

bool isBelow(const fs::path& path, const fs::path& folder)
{
    const fs::path rel = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

// The parts of an entry name, or nothing when the name would leave the unpack folder: an
// absolute name, a drive, or a ".." part ("\" counts as a separator, as on Windows).
std::optional<std::vector<std::string>> safeParts(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= name.size()) {
        std::size_t end = name.find_first_of("/\\", from);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(from, end - from);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.emplace_back(part);
        from = end + 1;
    }
    if (parts.empty()) return std::nullopt;
    return parts;
}

struct Entry {
    zip_uint64_t index;
    fs::path target;
    bool folder;
};

class Archive {
public:
    ~Archive()
    {
        if (m_zip) zip_discard(m_zip);
    }
    bool open(int fd, const Trailer& t)
    {
        const int copy = ::dup(fd);
        std::FILE* file = copy >= 0 ? ::fdopen(copy, "rb") : nullptr;
        if (!file) {
            if (copy >= 0) ::close(copy);
            return false;
        }
        zip_error_t error;
        zip_error_init(&error);
        // The source owns the file from here on.
        zip_source_t* source = zip_source_filep_create(file, t.zipOffset, zip_int64_t(t.zipLength), &error);
        if (!source) {
            std::fclose(file);
            zip_error_fini(&error);
            return false;
        }
        m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!m_zip) zip_source_free(source);
        zip_error_fini(&error);
        return m_zip != nullptr;
    }
    zip_t* get() const { return m_zip; }

private:
    zip_t* m_zip = nullptr;
};

bool extract(zip_t* zip, const Entry& entry, std::string& error)
{
    std::error_code ec;
    if (entry.folder) {
        fs::create_directories(entry.target, ec);
        if (ec) error = "can not create the folder " + entry.target.string() + ": " + ec.message();
        return !ec;
    }
    fs::create_directories(entry.target.parent_path(), ec);
    if (ec) {
        error = "can not create the folder " + entry.target.parent_path().string() + ": " + ec.message();
        return false;
    }
    orvane::platform::UniqueFd out(
        ::open(entry.target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700));
    if (out.get() < 0) {
        error = errno == EEXIST ? Damaged + "its package holds " + entry.target.filename().string() + " twice."
                                : "can not create " + entry.target.string() + ": " + std::strerror(errno);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    zip_file_t* in = zip_stat_index(zip, entry.index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)
                         ? zip_fopen_index(zip, entry.index, 0)
                         : nullptr;
    if (!in) {
        error = Damaged + "can not read " + entry.target.filename().string() + " from its package.";
        return false;
    }
    // Never more than one byte past the size the package lists: data that runs on is damage.
    std::vector<char> buffer(1 << 16);
    std::uint64_t total = 0;
    bool ok = true;
    for (;;) {
        if (total > st.size) {
            error = Damaged + "its package holds more data for " + entry.target.filename().string() + " than it lists.";
            ok = false;
            break;
        }
        if (g_signal) {
            error = "stopped by signal " + std::to_string(int(g_signal)) + ".";
            ok = false;
            break;
        }
        const std::uint64_t left = st.size + 1 - total;
        const zip_int64_t n = zip_fread(in, buffer.data(), std::size_t(std::min<std::uint64_t>(buffer.size(), left)));
        if (n < 0) {
            error = Damaged + "can not read " + entry.target.filename().string() + " from its package.";
            ok = false;
            break;
        }
        if (n == 0) break;
        total += std::uint64_t(n);
        if (!orvane::platform::writeAll(out.get(), buffer.data(), std::size_t(n))) {
            error = "can not write " + entry.target.string() + ": " + std::strerror(errno);
            ok = false;
            break;
        }
    }
    if (zip_fclose(in) != 0 && ok) {
        error = Damaged + "can not read " + entry.target.filename().string() + " from its package.";
        ok = false;
    }
    return ok;
}

// The setup program runs in the unpack folder, which goes when it ends: a relative /TARGET:
// is meant from the caller's folder, so it is made absolute before the folder changes.
std::string anchoredTarget(const std::string& arg, const fs::path& caller)
{
    constexpr std::string_view Switch = "/TARGET:";
    if (arg.size() <= Switch.size() || !std::equal(Switch.begin(), Switch.end(), arg.begin(), [](char a, char b) {
            return a == std::toupper(static_cast<unsigned char>(b));
        }))
        return arg;
    std::string value = arg.substr(Switch.size());
    const bool drive = value.size() >= 2 && std::isalpha(static_cast<unsigned char>(value[0])) && value[1] == ':';
    if (drive || value.front() == '/' || value.front() == '\\' || caller.empty()) return arg;
    std::replace(value.begin(), value.end(), '\\', '/');
    return arg.substr(0, Switch.size()) + (caller / value).string();
}

int run(int argc, char** argv)
{
    std::error_code cwdError;
    const fs::path caller = fs::current_path(cwdError);
    orvane::platform::UniqueFd self(::open("/proc/self/exe", O_RDONLY | O_CLOEXEC));
    if (self.get() < 0) return fail("can not read its own file.");
    std::string error;
    const std::optional<Trailer> trailer = readTrailer(self.get(), error);
    if (!trailer) return fail(error);

    const fs::path temp = orvane::platform::tempDir();
    const std::string tempText = orvane::platform::toWindowsPath(temp);
    fs::path named =
        fs::path(orvane::platform::toNativePath(expandWinTemp(trailer->unpackFolder, tempText))).lexically_normal();
    if (!named.has_filename()) named = named.parent_path();
    if (named.empty() || !isBelow(named, temp))
        return fail(Damaged + "its unpack folder is not below the temporary folder.");

    std::string start = expandWinTemp(trailer->start, tempText);
    if (const std::size_t semicolon = start.find(';'); semicolon != std::string::npos) start.erase(0, semicolon + 1);
    // The setup program is named in the unpack folder; it is started from this run's own folder.
    const fs::path namedProgram = fs::path(orvane::platform::toNativePath(start)).lexically_normal();
    if (namedProgram.empty() || !isBelow(namedProgram, named))
        return fail(Damaged + "the setup program it names is not in its package.");
    const fs::path programInPackage = namedProgram.lexically_relative(named);

    if (!trailer->preloader.empty()) std::cout << orvane::ansi::toUtf8(trailer->preloader) << std::endl;

    Archive archive;
    if (!archive.open(self.get(), *trailer)) return fail(Damaged + "its setup package can not be opened.");
    // Every name is checked before anything is written.
    struct Name {
        zip_uint64_t index;
        std::vector<std::string> parts;
        bool folder;
    };
    std::vector<Name> names;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name) return fail(Damaged + "its setup package can not be read.");
        std::optional<std::vector<std::string>> parts = safeParts(name);
        if (!parts)
            return fail(Damaged + "its package holds the file name \"" + name + "\", which leaves the unpack folder.");
        const std::string_view n(name);
        names.push_back({zip_uint64_t(i), std::move(*parts), n.back() == '/' || n.back() == '\\'});
    }

    // A folder of this run only (mode 0700, a name nobody can guess), gone again on every way out.
    catchEndingSignals();
    std::string pattern = (temp / (named.filename().string() + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return fail("can not create a folder in " + temp.string() + ": " + std::strerror(errno));
    struct RemovedAtEnd {
        fs::path folder;
        ~RemovedAtEnd()
        {
            std::error_code ec;
            fs::remove_all(folder, ec); // links inside are removed, never followed
        }
    } unpacked{pattern};
    const fs::path& root = unpacked.folder;

    for (const Name& name : names) {
        fs::path target = root;
        for (const std::string& part : name.parts)
            target /= part;
        if (!extract(archive.get(), {name.index, target, name.folder}, error)) return fail(error);
    }
    if (g_signal) return 128 + g_signal;

    const fs::path program = root / programInPackage;
    std::error_code ec;
    if (!fs::is_regular_file(program, ec))
        return fail("the setup program " + program.filename().string() + " is not in the package.");

    std::vector<std::string> args{program.string()};
    for (int i = 1; i < argc; ++i)
        args.push_back(anchoredTarget(argv[i], caller));
    std::vector<char*> pointers;
    for (std::string& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);

    // The signals wait until the child is known, so each one reaches it; the child starts with
    // the signal mask this program was given (caught signals are the default again after exec).
    const sigset_t ending = endingSignalSet();
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &ending, &before);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &before);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
    pid_t pid = 0;
    std::cout.flush();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned == 0) g_child = pid;
    const int sig = g_signal;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (spawned != 0) return fail("can not start " + program.filename().string() + ": " + std::strerror(spawned));
    if (sig) ::kill(pid, sig);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return fail("lost the setup program.");
    }
    g_child = 0;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 0 && argv[0] && *argv[0]) g_name = fs::path(argv[0]).filename().string();
    // A write over the file-size limit fails (EFBIG): the program says so and removes its unpack
    // folder, instead of the signal ending it and leaving the folder behind.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("an unexpected failure stopped the program.");
    }
}
