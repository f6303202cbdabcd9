/*
 * Finds the design files of a setup screen, loads the screen module from the tail of an engine
 * program, and hands it a table of callbacks with a block of answers. The table points back into
 * its PreviewHost, so the host has to outlive the screen that uses it. showScreen() runs the
 * module in one call, while ShownRun keeps a run open and exchanges the answers around each box.
 * Answers are ANSI on the engine's side and UTF-8 in the table. When no screen can show a message,
 * showMessageWindow() turns to the desktop's own programs.
 */
#include "setup-engine/PreviewHost.h"

#include "setup-engine/Destinations.h"

#include "platform/Ansi.h"
#include "platform/WinPath.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ovsetup {

namespace {

// Design files larger than this are no pictures or documents of a setup screen.
constexpr std::uintmax_t MaxDesignFile = 256u * 1024u * 1024u;
// The screen rides at the end of the program: its bytes, their count (8 bytes, little-endian)
// and this mark.
constexpr char ScreenMark[8] = {'O', 'V', 'S', 'C', 'R', 'E', 'E', 'N'};
// The engine that carries the screen, under the package's name for it and the test run's.
constexpr const char* ScreenModuleNames[] = {"OVS32X.BIN", "OVS32X.EXE"};

// Any second character ":" is enough, so "C:logo.bmp" counts as full although it has no separator
// after the drive.
bool isFullPath(std::string_view name)
{
    return (name.size() >= 2 && name[1] == ':') || name.starts_with('/') || name.starts_with("\\\\");
}

std::optional<std::string> readWhole(const fs::path& file, std::string& why)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        why = "not found (" + file.string() + ")";
        return std::nullopt;
    }
    // On an error file_size() returns the largest value of its type, so a file whose size can not
    // be read is refused here as well.
    if (fs::file_size(file, ec) > MaxDesignFile) {
        why = "too large";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        why = "can not be read (" + file.string() + ")";
        return std::nullopt;
    }
    return bytes;
}

// The entry of DESOBJ.DAT whose last name part is `name`, without regard to case.
std::optional<std::string> readFromArchive(const fs::path& archive, std::string_view name, std::string& why)
{
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    // why stays empty here, which lets readDesignFile() tell "nothing found" from an entry that
    // was found but is damaged.
    if (!zip) return std::nullopt;
    std::optional<std::string> bytes;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count && !bytes; ++i) {
        // The name is asked for as stored, without a conversion to UTF-8, because it is compared
        // with an ANSI name.
        const char* entry = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!entry) continue;
        std::string_view last(entry);
        // Both separators count, so "SCREEN\Logo.bmp" and "screen/logo.bmp" both answer to
        // "LOGO.BMP". The first such entry ends the search, even when it turns out to be damaged.
        if (const auto cut = last.find_last_of("\\/"); cut != std::string_view::npos) last.remove_prefix(cut + 1);
        if (!orvane::ansi::equalNoCase(last, name)) continue;
        zip_stat_t st;
        // The size must be known and within the limit before the buffer is made, since the buffer
        // is allocated from it.
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > MaxDesignFile) {
            why = "damaged in DESOBJ.DAT";
            break;
        }
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!file) {
            why = "can not be read from DESOBJ.DAT";
            break;
        }
        std::string data(std::size_t(st.size), '\0');
        if (zip_fread(file, data.data(), st.size) == zip_int64_t(st.size))
            bytes = std::move(data);
        else
            why = "damaged in DESOBJ.DAT";
        zip_fclose(file);
    }
    zip_discard(zip);
    return bytes;
}

} // namespace

std::optional<std::string> readDesignFile(const fs::path& setupFolder, std::string_view name, std::string& why)
{
    if (name.empty()) {
        why = "no file named";
        return std::nullopt;
    }
    // A name starting with "/" is already native and only changes its encoding; drive and UNC
    // names go through the Windows path translation.
    if (isFullPath(name)) {
        const fs::path native = name.starts_with('/') ? fs::path(orvane::ansi::toUtf8(name))
                                                      : fs::path(orvane::platform::toNativePath(name));
        return readWhole(native, why);
    }
    const std::vector<std::string> parts = pathParts(name, 0);
    if (parts.empty()) {
        why = "no file named";
        return std::nullopt;
    }
    const fs::path beside = resolveBelow(setupFolder, parts);
    std::error_code ec;
    if (fs::is_regular_file(beside, ec)) return readWhole(beside, why);
    why.clear();
    // Only the last part of the name is looked up in the archive; folders in the name matter just
    // for the file beside OVSETUP.INF.
    if (auto bytes = readFromArchive(resolveBelow(setupFolder, {"DESOBJ.DAT"}), parts.back(), why)) return bytes;
    if (why.empty()) why = "neither beside OVSETUP.INF nor in DESOBJ.DAT";
    return std::nullopt;
}

bool hasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as not set.
        if (v && *v) return true;
    }
    return false;
}

PreviewHost::PreviewHost(const SetupOptions& options, fs::path setupFolder, std::ostream& out)
    : m_options(options), m_folder(std::move(setupFolder)), m_out(out)
{
    // The table holds the address of this object and of its answers block, so a copied host would
    // have a table pointing at the first one; that is why copying is deleted. The options and the
    // output stream are kept by reference and must live as long.
    m_table.context = this;
    m_table.value = &PreviewHost::value;
    m_table.readFile = &PreviewHost::readFile;
    m_table.say = &PreviewHost::say;
    m_table.answers = &m_answers;
}

namespace {

void copyText(char* to, std::size_t size, const std::string& ansi)
{
    const std::string utf8 = orvane::ansi::toUtf8(ansi);
    // One byte is kept for the closing zero, so size must be at least 1: a text of 10 bytes in a
    // field of 8 keeps 7.
    const std::size_t n = std::min(utf8.size(), size - 1);
    std::memcpy(to, utf8.data(), n);
    to[n] = '\0';
}

std::string textOf(const char* utf8, std::size_t size)
{
    // The length is bounded by the field's size, so a field filled to its last byte without a
    // closing zero is not read past its end.
    return orvane::ansi::fromUtf8(std::string_view(utf8, ::strnlen(utf8, size)));
}

} // namespace

void PreviewHost::setAnswers(const Answers& a, const std::string& password)
{
    // Starting from an empty block leaves nothing of the box before, such as the rest of a longer
    // password.
    m_answers = OvAnswers{};
    copyText(m_answers.targetFolder, sizeof m_answers.targetFolder, a.targetFolder);
    copyText(m_answers.programGroup, sizeof m_answers.programGroup, a.programGroup);
    copyText(m_answers.name, sizeof m_answers.name, a.name);
    copyText(m_answers.company, sizeof m_answers.company, a.company);
    copyText(m_answers.password, sizeof m_answers.password, password);
    m_answers.runAfter = a.runAfter ? 1 : 0;
    // The user options are numbered from 1, so index 0 is not exchanged in either direction.
    for (std::size_t n = 1; n <= 9; ++n)
        m_answers.options[n] = a.options[n] ? 1 : 0;
}

// Fields the block is not filled from in setAnswers(), such as the target and the choice of all
// users, keep the values they have in the answers.
void PreviewHost::takeAnswers(Answers& a, std::string& password) const
{
    a.targetFolder = textOf(m_answers.targetFolder, sizeof m_answers.targetFolder);
    a.programGroup = textOf(m_answers.programGroup, sizeof m_answers.programGroup);
    a.name = textOf(m_answers.name, sizeof m_answers.name);
    a.company = textOf(m_answers.company, sizeof m_answers.company);
    password = textOf(m_answers.password, sizeof m_answers.password);
    a.runAfter = m_answers.runAfter != 0;
    for (std::size_t n = 1; n <= 9; ++n)
        a.options[n] = m_answers.options[n] != 0;
}

const char* PreviewHost::value(void* context, const char* section, const char* key)
{
    auto* self = static_cast<PreviewHost*>(context);
    const auto v = self->m_options.value(section, key);
    if (!v) return nullptr;
    // The screen gets a bare pointer, so the text must stay put after this call. Adding at the end
    // of a deque does not move the strings already in it, so earlier pointers stay good as long as
    // the host lives.
    return self->m_kept.emplace_back(orvane::ansi::toUtf8(*v)).c_str();
}

const char* PreviewHost::readFile(void* context, const char* name, std::size_t* size, const char** why)
{
    auto* self = static_cast<PreviewHost*>(context);
    std::string reason;
    auto bytes = readDesignFile(self->m_folder, orvane::ansi::fromUtf8(name), reason);
    if (!bytes) {
        *why = self->m_kept.emplace_back(reason).c_str();
        return nullptr;
    }
    *size = bytes->size();
    // The size goes along because design files may contain zero bytes. It is set only on success,
    // and why only on failure.
    return self->m_kept.emplace_back(std::move(*bytes)).data();
}

void PreviewHost::say(void* context, const char* line)
{
    auto* self = static_cast<PreviewHost*>(context);
    self->m_out << line << "\n";
    self->m_out.flush();
}

namespace {

// The screen module carried at the end of this program, loaded from memory: nothing is written
// beside the package or left behind. Its Qt stays loaded until the process ends: unloading it at
// exit is not worth the risk.
void* loadScreenOf(const fs::path& file, std::string& error)
{
    std::ifstream program(file, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so its position is the file's length; a file that can not
    // be opened counts as length 0 and fails the next test.
    const std::streamoff end = program ? std::streamoff(program.tellg()) : 0;
    char tail[16] = {};
    if (end < std::streamoff(sizeof tail) || !program.seekg(end - std::streamoff(sizeof tail)) ||
        !program.read(tail, sizeof tail) || std::memcmp(tail + 8, ScreenMark, sizeof ScreenMark) != 0) {
        error = "it carries no setup screen";
        return nullptr;
    }
    std::uint64_t size = 0;
    // The count is read from its highest byte down: the bytes 00 10 followed by six zeros give
    // 0x1000, which is 4096.
    for (int i = 7; i >= 0; --i)
        size = (size << 8) | std::uint8_t(tail[i]);
    // The screen has to fit in front of the 16-byte tail; otherwise the seek below would land
    // before the start of the file.
    if (size == 0 || size > std::uint64_t(end) - sizeof tail) {
        error = "the setup screen it carries is cut short";
        return nullptr;
    }
    std::string bytes(std::size_t(size), '\0');
    if (!program.seekg(end - std::streamoff(sizeof tail) - std::streamoff(size)) ||
        !program.read(bytes.data(), std::streamsize(size))) {
        error = "the setup screen it carries can not be read";
        return nullptr;
    }
    const int fd = ::memfd_create("ovsetup-screen", MFD_CLOEXEC);
    if (fd < 0) {
        error = std::string("no memory file for the setup screen: ") + std::strerror(errno);
        return nullptr;
    }
    std::size_t done = 0;
    // write() may take fewer bytes than it was offered, so it is repeated until the whole module
    // is in the memory file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            error = std::string("the setup screen can not be unpacked: ") + std::strerror(errno);
            ::close(fd);
            return nullptr;
        }
        done += std::size_t(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // RTLD_NOW resolves the module's functions at once, so a missing one is reported here and not
    // in the middle of a run. The mapping outlives the descriptor, which can therefore be closed
    // right after.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ::close(fd);
    if (!library) {
        const char* why = ::dlerror();
        error = std::string("the setup screen can not be loaded: ") + (why ? why : "unknown reason");
        return nullptr;
    }
    return library;
}

// The screen module: at the end of this program when it is the engine itself (a test run's
// OVS32X.EXE), else in the engine the package carries beside OVSETUP.INF: OVS32X.BIN as the build
// writes it, or OVS32X.EXE.
void* loadScreen(const fs::path& packageFolder, std::string& error)
{
    if (void* library = loadScreenOf("/proc/self/exe", error)) return library;
    for (const char* name : ScreenModuleNames) {
        const fs::path engine = resolveBelow(packageFolder, {name});
        std::error_code ec;
        if (!fs::is_regular_file(engine, ec)) continue;
        if (void* library = loadScreenOf(engine, error)) return library;
        // The first engine file found decides: a damaged OVS32X.BIN is reported, and OVS32X.EXE is
        // not tried after it.
        error = "the setup screen module " + engine.string() + " is damaged (" + error + ")";
        return nullptr;
    }
    error = "the package carries no setup screen module (OVS32X.BIN) beside " +
            resolveBelow(packageFolder, {"OVSETUP.INF"}).string();
    return nullptr;
}

} // namespace

// Blocks until the screen's entry returns and passes its value on; the library is left loaded.
std::optional<int> showScreen(const PreviewHost& host, std::string& error)
{
    void* library = loadScreen(host.folder(), error);
    if (!library) return std::nullopt;
    auto entry = reinterpret_cast<OvScreenEntry>(::dlsym(library, OvScreenEntryName));
    if (!entry) {
        error = "the setup screen has no entry";
        return std::nullopt;
    }
    char name[] = "OVS32X.EXE";
    char* argv[] = {name, nullptr};
    return entry(host.table(), 1, argv);
}

namespace {
OvRunEntry g_testEntry = nullptr;

// Runs a program found on PATH and waits for it; false when it could not be started or failed.
bool runAndWait(std::vector<std::string> args)
{
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which is this function's own copy and must not
    // change until the program has been started.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    // 127 is the usual exit status when a program could not be executed. Other exit codes count as
    // shown, so that a window closed with an unusual code does not bring up a second one.
    return WIFEXITED(status) && WEXITSTATUS(status) != 127;
}

} // namespace

void showMessageWindow(const std::string& title, const std::string& text)
{
    // Without the screen module the engine has no window library of its own: the desktop's
    // message program shows it, the first one found.
    if (runAndWait({"zenity", "--error", "--no-wrap", "--title=" + title, "--text=" + text})) return;
    if (runAndWait({"kdialog", "--title", title, "--error", text})) return;
    runAndWait({"xmessage", "-center", "-title", title, "-buttons", "OK:0", "-default", "OK", text});
}

void ShownRun::setEntryForTests(OvRunEntry entry) { g_testEntry = entry; }

// The Qt variable alone satisfies hasDisplay(), so its value is looked at too: a run drawn off the
// screen would wait for a person who sees nothing. Only the start is compared, which also covers
// values with options, such as "offscreen:...".
bool ShownRun::available()
{
    if (g_testEntry) return true;
    if (!hasDisplay()) return false;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::string_view qpa = platform ? platform : "";
    return !qpa.starts_with("offscreen") && !qpa.starts_with("minimal");
}

std::unique_ptr<ShownRun> ShownRun::open(PreviewHost& host, std::string& error)
{
    // An entry set by a test takes the place of the module, so nothing is loaded then.
    OvRunEntry entry = g_testEntry;
    if (!entry) {
        void* library = loadScreen(host.folder(), error);
        if (!library) return nullptr;
        entry = reinterpret_cast<OvRunEntry>(::dlsym(library, OvRunEntryName));
    }
    if (!entry) {
        error = "the setup screen can not show a run";
        return nullptr;
    }
    char name[] = "OVS32X.EXE";
    char* argv[] = {name, nullptr};
    OvScreenRun* run = entry(host.table(), 1, argv);
    if (!run) {
        error = "the setup screen can not be shown";
        return nullptr;
    }
    return std::make_unique<ShownRun>(host, run);
}

// The run must not be null, which open() makes sure of before it builds the object.
ShownRun::~ShownRun() { m_run->close(m_run->context); }

// The answers travel through the host's one block: filled before the box opens, read back after it
// closes, also when the user went back or cancelled.
Step ShownRun::show(Box box, const std::string& notice, Answers& answers, std::string& password)
{
    m_host.setAnswers(answers, password);
    // Kept in a variable of its own so that the pointer handed to the box is good for the whole
    // call.
    const std::string shownNotice = orvane::ansi::toUtf8(notice);
    const int step = m_run->showBox(m_run->context, int(box), notice.empty() ? nullptr : shownNotice.c_str());
    m_host.takeAnswers(answers, password);
    return step == OvStepBack ? Step::Back : step == OvStepCancel ? Step::Cancel : Step::Next;
}

bool ShownRun::progress(int percent, const std::string& line)
{
    // The line is passed as it is, without the conversion that show() makes for its notice.
    return m_run->progress(m_run->context, percent, line.c_str()) != 0;
}

void ShownRun::failed(const std::string& message) { m_run->failed(m_run->context, message.c_str()); }

} // namespace ovsetup
