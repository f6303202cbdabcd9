#include "setup-engine/RunRecord.h"

#include "platform/Ansi.h"
#include "platform/FileIo.h"
#include "platform/Prefix.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using orvane::platform::UniqueFd;

namespace ovsetup {

namespace {

constexpr std::array<const char*, 7> RootNames{"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
                                               "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
                                               "HKEY_DYN_DATA"};
constexpr char RecordHead[] = "ovsetup record 1";

std::string utf8(std::string_view ansi) { return orvane::ansi::toUtf8(ansi); }

// A field of a record line: tab, line ends, "%" and other control bytes as %XX.
std::string escaped(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '%') {
            out += '%';
            out += Hex[b >> 4];
            out += Hex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text)
{
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = digit(text[i + 1]), lo = digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string joined(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "\t" : "") + escaped(fields[i]);
    return line + "\n";
}

std::string keyFields(const RegistryKey& k)
{
    return std::to_string(static_cast<int>(k.root)) + "\t" + std::to_string(static_cast<int>(k.view)) + "\t" +
           escaped(k.path);
}

std::string optionalText(const std::optional<std::string>& text) { return text ? "1\t" + escaped(*text) : "0\t"; }

bool keyIsEmpty(const RegistryKey& k)
{
    std::vector<std::string> names;
    if (reg::subkeys(k.root, k.path, names, k.view) != reg::ErrorSuccess || !names.empty()) return false;
    return reg::valueNames(k.root, k.path, names, k.view) == reg::ErrorSuccess && names.empty();
}

std::string shownValue(const RegistryKey& key, const std::string& name)
{
    return shownKey(key) + " :: " + (name.empty() ? "(Standard)" : utf8(name));
}

// Takes back one registry or INI change; false, with why set, when it could not.
class Undo {
public:
    Undo(bool uninstall, std::size_t noFollowFrom, std::ostream* report, TakenBack& done)
        : m_uninstall(uninstall), m_noFollowFrom(noFollowFrom), m_report(report), m_done(done)
    {
    }

    void operator()(const KeyMade& c)
    {
        if (reg::keyExists(c.key.root, c.key.path, c.key.view) != reg::ErrorSuccess || !keyIsEmpty(c.key)) return;
        if (check(reg::deleteKey(c.key.root, c.key.path, c.key.view), "the registry key " + shownKey(c.key)))
            said("Removed registry key " + shownKey(c.key));
    }
    void operator()(const KeyDeleted& c)
    {
        check(reg::createKey(c.key.root, c.key.path, c.key.view), "the deleted registry key " + shownKey(c.key));
    }
    void operator()(const ValueChanged& c)
    {
        const RegistryKey& k = c.key;
        long result = reg::ErrorSuccess;
        if (c.before) {
            result = reg::createKey(k.root, k.path, k.view);
            if (result == reg::ErrorSuccess)
                result = reg::setValue(k.root, k.path, c.name, c.before->type, c.before->data, k.view);
        } else {
            result = reg::deleteValue(k.root, k.path, c.name, k.view);
            if (result == reg::ErrorFileNotFound) result = reg::ErrorSuccess;
        }
        if (!check(result, "the registry value " + shownValue(k, c.name))) return;
        ++m_done.registry;
        said((c.before ? "Restored registry value " : "Removed registry value ") + shownValue(k, c.name));
    }
    void operator()(const RemoveAtUninstall& c)
    {
        if (!m_uninstall) return;
        const RegistryKey& k = c.key;
        long result =
            c.name ? reg::deleteValue(k.root, k.path, *c.name, k.view) : reg::deleteTree(k.root, k.path, k.view);
        if (result == reg::ErrorFileNotFound) return;
        const std::string what = c.name ? shownValue(k, *c.name) : shownKey(k);
        if (!check(result, "the registry entry " + what)) return;
        ++m_done.registry;
        said("Removed registry entry " + what + " (the project removes it at uninstall)");
    }
    void operator()(const IniFileMade& c)
    {
        auto text = existingIni(c.file);
        // Someone else's entries keep the file.
        if (!text || IniText(*text).hasEntries()) return;
        if (::unlink(c.file.c_str()) != 0 && errno != ENOENT) {
            m_done.problems.push_back("Can not remove " + c.file.string() + ": " + std::strerror(errno) + ".");
            return;
        }
        ++m_done.files;
        said("Removed INI file " + c.file.string());
    }
    void operator()(const IniEntryWritten& c)
    {
        auto text = existingIni(c.file);
        if (!text) return;
        std::string error;
        IniText ini(*text);
        ini.restore(c.section, c.key, c.before);
        if (!writeIniFile(c.file, m_noFollowFrom, ini.text(), error)) {
            m_done.problems.push_back(error);
            return;
        }
        ++m_done.ini;
        said(std::string(c.before.line ? "Restored INI entry " : "Removed INI entry ") + c.file.string() + " [" +
             utf8(c.section) + "] " + utf8(c.key));
    }

private:
    // The text of an INI file; nothing when it is gone or can not be read (a problem then).
    std::optional<std::string> existingIni(const fs::path& file)
    {
        bool existed = false;
        std::string error;
        auto text = readIniFile(file, m_noFollowFrom, nullptr, existed, error);
        if (!text) m_done.problems.push_back(error);
        if (!existed) return std::nullopt;
        return text;
    }
    bool check(long result, const std::string& what)
    {
        if (result == reg::ErrorSuccess) return true;
        m_done.problems.push_back("Can not take back " + what + " (registry error " + std::to_string(result) + ").");
        return false;
    }
    void said(const std::string& line)
    {
        if (m_report) *m_report << line << "\n";
    }

    bool m_uninstall;
    std::size_t m_noFollowFrom;
    std::ostream* m_report;
    TakenBack& m_done;
};

std::uint64_t fnv1a(std::string_view text)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::vector<std::string> splitTabs(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find('\t', from);
        fields.emplace_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos) break;
        from = tab + 1;
    }
    return fields;
}

std::optional<std::uint64_t> number(const std::string& text)
{
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

} // namespace

std::string shownKey(const RegistryKey& key)
{
    const int code = static_cast<int>(key.root);
    const std::string root = code >= 1 && code <= 7 ? RootNames[std::size_t(code - 1)] : "?";
    return root + (key.path.empty() ? "" : "\\" + utf8(key.path));
}

TakenBack RunRecord::takeBack(bool uninstall, std::ostream* report)
{
    TakenBack done;
    Undo undo(uninstall, noFollowFrom, report, done);
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
        std::visit(undo, *it);
    changes.clear();
    const auto [removedFiles, removedFolders] = files.removeAll();
    done.files += removedFiles;
    done.folders += removedFolders;
    return done;
}

void RunRecord::follow(RunRecord older)
{
    CreatedFiles merged = std::move(older.files);
    for (const CreatedFiles::Item& item : files.items())
        merged.add(item.folder, item.name, item.dev, item.ino, item.isFolder);
    files = std::move(merged);
    older.changes.insert(older.changes.end(), changes.begin(), changes.end());
    changes = std::move(older.changes);
}

fs::path RunRecord::fileOf(const fs::path& target)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::uint64_t h = fnv1a(target.lexically_normal().string());
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        name[std::size_t(i)] = Hex[h & 15];
    return orvane::platform::prefixDir() / "setup-records" / (name + ".txt");
}

bool RunRecord::save(std::string& error) const
{
    std::string text = std::string(RecordHead) + "\n";
    text += joined({"target", target.string()});
    text += joined({"project", project});
    text += joined({"nofollow", std::to_string(noFollowFrom)});
    for (const CreatedFiles::Item& item : files.items())
        text += joined({item.isFolder ? "folder" : "file", item.folder.string(), item.name, std::to_string(item.dev),
                        std::to_string(item.ino)});
    for (const Change& change : changes) {
        if (auto* c = std::get_if<KeyMade>(&change)) {
            text += "key\t" + keyFields(c->key) + "\n";
        } else if (auto* d = std::get_if<KeyDeleted>(&change)) {
            text += "keygone\t" + keyFields(d->key) + "\n";
        } else if (auto* v = std::get_if<ValueChanged>(&change)) {
            text += "value\t" + keyFields(v->key) + "\t" + escaped(v->name) + "\t" +
                    (v->before ? "1\t" + std::to_string(v->before->type) + "\t" + escaped(v->before->data) : "0\t\t") +
                    "\n";
        } else if (auto* r = std::get_if<RemoveAtUninstall>(&change)) {
            text += "uninstall\t" + keyFields(r->key) + "\t" + optionalText(r->name) + "\n";
        } else if (auto* f = std::get_if<IniFileMade>(&change)) {
            text += joined({"inifile", f->file.string()});
        } else if (auto* e = std::get_if<IniEntryWritten>(&change)) {
            text += "ini\t" + escaped(e->file.string()) + "\t" + escaped(e->section) + "\t" + escaped(e->key) + "\t" +
                    optionalText(e->before.line) + "\t" + (e->before.sectionMade ? "1" : "0") + "\n";
        }
    }
    const fs::path file = fileOf(target);
    std::error_code ec;
    orvane::platform::ensurePrefixDir();
    fs::create_directories(file.parent_path(), ec);
    orvane::platform::AtomicFile out;
    if (out.open(file)) {
        out.setMode(0600);
        if (out.write(text.data(), text.size()) && out.commit()) return true;
    }
    error = "Can not write the setup record " + file.string() + ": " + std::strerror(errno) + ".";
    return false;
}

std::optional<RunRecord> RunRecord::load(const fs::path& target, std::string& error)
{
    const fs::path file = fileOf(target);
    std::ifstream in(file, std::ios::binary);
    std::optional<std::string> text;
    if (in) text = std::string(std::istreambuf_iterator<char>(in), {});
    if (!text) {
        error = "Nothing was installed into " + target.string() + " by this setup: there is no record of it (" +
                file.string() + ").";
        return std::nullopt;
    }
    RunRecord record;
    std::size_t lineNumber = 0;
    auto bad = [&] {
        error = "The setup record " + file.string() + " is damaged (line " + std::to_string(lineNumber) + ").";
        return std::nullopt;
    };
    std::size_t from = 0;
    while (from < text->size()) {
        std::size_t nl = text->find('\n', from);
        if (nl == std::string::npos) nl = text->size();
        const std::string_view raw(text->data() + from, nl - from);
        from = nl + 1;
        if (++lineNumber == 1) {
            if (raw != RecordHead) return bad();
            continue;
        }
        std::vector<std::string> f;
        for (const std::string& field : splitTabs(raw)) {
            auto plain = unescaped(field);
            if (!plain) return bad();
            f.push_back(std::move(*plain));
        }
        const std::string& kind = f[0];
        auto key = [&](std::size_t at) -> std::optional<RegistryKey> {
            auto root = number(f[at]);
            auto view = number(f[at + 1]);
            auto mapped = root ? reg::MapRegistryRoot(int(*root)) : std::nullopt;
            if (!mapped || !view || *view > 2) return std::nullopt;
            return RegistryKey{*mapped, static_cast<reg::View>(*view), f[at + 2]};
        };
        if (kind == "target" && f.size() == 2) {
            record.target = f[1];
        } else if (kind == "project" && f.size() == 2) {
            record.project = f[1];
        } else if (kind == "nofollow" && f.size() == 2 && number(f[1])) {
            record.noFollowFrom = std::size_t(*number(f[1]));
        } else if ((kind == "file" || kind == "folder") && f.size() == 5 && number(f[3]) && number(f[4])) {
            record.files.add(f[1], f[2], dev_t(*number(f[3])), ino_t(*number(f[4])), kind == "folder");
        } else if (kind == "key" && f.size() == 4 && key(1)) {
            record.changes.emplace_back(KeyMade{*key(1)});
        } else if (kind == "keygone" && f.size() == 4 && key(1)) {
            record.changes.emplace_back(KeyDeleted{*key(1)});
        } else if (kind == "value" && f.size() == 8 && key(1)) {
            ValueChanged v{*key(1), f[4], std::nullopt};
            if (f[5] == "1") {
                auto type = number(f[6]);
                if (!type) return bad();
                v.before = reg::Value{std::uint32_t(*type), f[7]};
            }
            record.changes.emplace_back(std::move(v));
        } else if (kind == "uninstall" && f.size() == 6 && key(1)) {
            record.changes.emplace_back(
                RemoveAtUninstall{*key(1), f[4] == "1" ? std::optional<std::string>(f[5]) : std::nullopt});
        } else if (kind == "inifile" && f.size() == 2) {
            record.changes.emplace_back(IniFileMade{f[1]});
        } else if (kind == "ini" && f.size() == 7) {
            IniEntryWritten e{f[1], f[2], f[3], {}};
            if (f[4] == "1") e.before.line = f[5];
            e.before.sectionMade = f[6] == "1";
            record.changes.emplace_back(std::move(e));
        } else if (!(kind.empty() && f.size() == 1)) {
            return bad();
        }
    }
    if (record.target.empty()) return bad();
    return record;
}

bool RunRecord::remove(const fs::path& target, std::string& error)
{
    std::error_code ec;
    if (fs::remove(fileOf(target), ec) || !ec) return true;
    error = "Can not remove the setup record " + fileOf(target).string() + ": " + ec.message() + ".";
    return false;
}

std::optional<std::string> readIniFile(const fs::path& file, std::size_t noFollowFrom, CreatedFiles* created,
                                       bool& existed, std::string& error)
{
    existed = false;
    auto folder = openFolder(file.parent_path(), noFollowFrom, created, error);
    if (!folder) {
        error = "Can not open the folder of the INI file " + file.string() + ": " + error + ".";
        return std::nullopt;
    }
    const std::string name = file.filename().string();
    UniqueFd fd(::openat(folder->get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        if (errno == ENOENT) return std::string();
        error = "Can not read the INI file " + file.string() + ": " +
                (errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno)) + ".";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "Can not write the INI file " + file.string() + ": " +
                (S_ISDIR(st.st_mode) ? "a folder of that name is in the way" : "it is not a plain file") + ".";
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "Can not read the INI file " + file.string() + ": " + std::strerror(errno) + ".";
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, std::size_t(n));
    }
    existed = true;
    return text;
}

bool writeIniFile(const fs::path& file, std::size_t noFollowFrom, const std::string& text, std::string& error)
{
    auto folder = openFolder(file.parent_path(), noFollowFrom, nullptr, error);
    FileInFolder out;
    CreatedFiles made; // the caller notes a new INI file itself
    const mode_t umaskBits = ::umask(0);
    ::umask(umaskBits);
    if (folder && out.open(folder->get(), file.filename().string()) &&
        orvane::platform::writeAll(out.fd(), text.data(), text.size()) &&
        out.commit(0644 & ~umaskBits, file.parent_path(), made))
        return true;
    if (!folder)
        error = "Can not write the INI file " + file.string() + ": " + error + ".";
    else
        error = "Can not write the INI file " + file.string() + ": " +
                (errno == EISDIR ? std::string("a folder of that name is in the way") : std::strerror(errno)) + ".";
    return false;
}

} // namespace ovsetup
