/*
 * Keeps a tree of keys and values in an SQLite file under the prefix, shared by processes through
 * transactions and by threads through one locked connection. A public call checks the root, splits
 * the path with components, then hands a body to readOp or writeOp, which take the lock and open
 * the store. The body walks down from the root's id with findKey or ensureKey and runs its queries
 * through Statement, which borrows prepared statements from the connection. Names match without
 * regard to case through a folded copy. For some machine keys the system profile answers where the
 * store has nothing.
 */
#include "Registry.h"

#include "Ansi.h"
#include "Prefix.h"
#include "SystemProfile.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orvane::platform::registry {

namespace {

// Both limits are compared with size(), so they count bytes.
constexpr size_t MaxKeyNameLength = 255;
constexpr size_t MaxValueNameLength = 16383;

// The position gives the root its number: open and rootByName both use index + 1, so
// HKEY_LOCAL_MACHINE is 3. Stored keys hang on these numbers, so the order must not change, and
// the short names must follow it.
const char* const RootNames[] = {"HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                 "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};
const char* const RootShortNames[] = {"HKCR", "HKCU", "HKLM", "HKU", "HKPD", "HKCC", "HKDD"};

// One connection per process, reopened when the prefix changes (tests move it).
struct Connection {
    // Not recursive: a body run by readOp or writeOp must not call a public function that takes
    // the lock again.
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string path;
    pid_t opener = 0; // a forked child must not close its parent's store
    // The queries prepared once per open store: parsing them again was most of a small read.
    // A query already running (a walk down the tree) gets a statement of its own.
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        bool running = false;
    };
    std::map<std::string, Prepared, std::less<>> prepared;

    // The statements go first, because sqlite3_close refuses a connection that still has some. No
    // Statement may be alive here, as it would keep a pointer into the cleared map.
    void close()
    {
        for (auto& [sql, p] : prepared)
            sqlite3_finalize(p.stmt);
        prepared.clear();
        sqlite3_close(db);
        db = nullptr;
    }
};

Connection& connection()
{
    static Connection c;
    return c;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Callers hold the connection's lock.
class Statement {
public:
    // Borrows the statement kept for this SQL text if db is the open store and nobody is using it;
    // otherwise it prepares one of its own, which the destructor finalizes. While open is still
    // setting up a store, c.db is null, so the inserts there take the second way.
    Statement(sqlite3* db, const char* sql)
    {
        Connection& c = connection();
        if (db == c.db) {
            auto it = c.prepared.find(std::string_view(sql));
            if (it == c.prepared.end()) it = c.prepared.emplace(sql, Connection::Prepared{}).first;
            Connection::Prepared& p = it->second;
            if (!p.running) {
                if (!p.stmt) sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &p.stmt, nullptr);
                if (p.stmt) {
                    p.running = true;
                    // Adding entries to a std::map does not move the others, so this pointer holds
                    // until close clears the map.
                    m_kept = &p;
                    m_stmt = p.stmt;
                    return;
                }
            }
        }
        sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    }
    ~Statement()
    {
        if (!m_kept) {
            sqlite3_finalize(m_stmt);
            return;
        }
        // The reset ends the query, so a kept statement does not hold a read open, and dropping
        // the bindings frees the copied names and data before the next use.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_kept->running = false;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return m_stmt != nullptr; }
    Statement& bind(int i, sqlite3_int64 v)
    {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    Statement& bind(int i, std::string_view blob)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once. Callers need that: they pass
        // temporaries such as fold(name), which are gone before step runs.
        sqlite3_bind_blob(m_stmt, i, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int step() { return sqlite3_step(m_stmt); }
    sqlite3_int64 integer(int col) { return sqlite3_column_int64(m_stmt, col); }
    std::string blob(int col)
    {
        const void* p = sqlite3_column_blob(m_stmt, col);
        int n = sqlite3_column_bytes(m_stmt, col);
        // SQLite returns a null pointer for a blob of length zero, which becomes an empty string
        // here.
        return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    Connection::Prepared* m_kept = nullptr;
};

// The form names are compared in. It is stored beside the name as written, so a change here would
// leave existing rows that lookups no longer find.
std::string fold(std::string_view name) { return ansi::lower(name); }

// Opens the store. Reading a store that was never written finds nothing and creates nothing.
sqlite3* open(Connection& c, bool forWrite)
{
    fs::path file = prefixDir() / "registry.db";
    // An open connection is used again only if the prefix is the same and the file is still there;
    // otherwise it would go on working on a deleted or foreign store.
    if (c.db && c.path == file.string()) {
        std::error_code ec;
        if (fs::exists(file, ec)) return c.db;
        c.close(); // the prefix was emptied under us
    }
    if (c.db) c.close();
    std::error_code ec;
    if (!forWrite && !fs::exists(file, ec)) return nullptr;
    ensurePrefixDir();
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so c.mutex has to cover every use.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed too.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to ten seconds for another process's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 10000);
    // Both settings come before BEGIN, since SQLite does not switch to WAL inside a transaction.
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=NORMAL");
    // Tables and roots are made in one transaction, so no other process sees half a store. IF NOT
    // EXISTS and OR IGNORE make this harmless on a store that is already set up.
    bool ok = exec(db, "BEGIN IMMEDIATE") &&
              exec(db, "CREATE TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, "
                       "name BLOB NOT NULL, fold BLOB NOT NULL, UNIQUE(parent, fold))") &&
              exec(db, "CREATE TABLE IF NOT EXISTS vals(key INTEGER NOT NULL, name BLOB NOT NULL, "
                       "fold BLOB NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key, fold))");
    for (int i = 0; ok && i < 7; ++i) {
        Statement s(db, "INSERT OR IGNORE INTO keys(id, parent, name, fold) VALUES(?, 0, ?, ?)");
        // Roots get the ids 1 to 7 and parent 0, so a Root value serves directly as the id where a
        // walk starts.
        s.bind(1, i + 1).bind(2, RootNames[i]).bind(3, fold(RootNames[i]));
        ok = s.step() == SQLITE_DONE;
    }
    ok = ok && exec(db, "COMMIT");
    if (!ok) {
        exec(db, "ROLLBACK");
        sqlite3_close(db);
        return nullptr;
    }
    // A process that ended without closing the store (killed, or a forked child) leaves its log
    // behind, and every later first opener would read all of it again: fold it into the store
    // now, unless another process has the store open (no waiting for it).
    sqlite3_busy_timeout(db, 0);
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db, 10000);
    // The last connection to close folds the log in and removes it.
    static const bool closedAtExit = std::atexit([] {
                                         Connection& open = connection();
                                         const std::unique_lock lock(open.mutex, std::try_to_lock);
                                         // At exit another thread may still hold the lock; the
                                         // close is then left out rather than waited for.
                                         if (lock.owns_lock() && open.db && open.opener == ::getpid()) open.close();
                                     }) == 0;
    (void)closedAtExit;
    // Set only now that the setup has succeeded, so a failed open leaves no connection behind and
    // the next call tries again.
    c.db = db;
    c.path = file.string();
    c.opener = ::getpid();
    return db;
}

// The key path as stored: components split at backslashes, HKLM\Software of a 64-bit
// Windows redirected for the 32-bit view.
bool components(Root root, std::string_view path, View view, std::vector<std::string>& out)
{
    out.clear();
    std::string cur;
    for (char ch : path) {
        if (ch == '\\') {
            // Empty parts are dropped, so leading, trailing and doubled backslashes do not matter,
            // and an empty path means the root itself.
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    for (const std::string& c : out)
        if (c.size() > MaxKeyNameLength) return false;
    // For example Software\Foo becomes Software\WOW6432Node\Foo. Software alone stays as it is,
    // and so does a path that already names WOW6432Node, which would otherwise get it twice.
    if (root == Root::LocalMachine && view != View::Key64 && out.size() >= 2 && ansi::equalNoCase(out[0], "Software") &&
        !ansi::equalNoCase(out[1], "WOW6432Node") && systemProfile().is64Bit)
        out.insert(out.begin() + 1, "WOW6432Node");
    return true;
}

std::optional<sqlite3_int64> findKey(sqlite3* db, Root root, const std::vector<std::string>& comps)
{
    sqlite3_int64 id = static_cast<int>(root);
    for (const std::string& c : comps) {
        // s ends with each turn of the loop, which frees the kept statement for the next
        // component.
        Statement s(db, "SELECT id FROM keys WHERE parent = ? AND fold = ?");
        s.bind(1, id).bind(2, fold(c));
        if (s.step() != SQLITE_ROW) return std::nullopt;
        id = s.integer(0);
    }
    return id;
}

// Creates the missing keys of the path; the id of the last.
std::optional<sqlite3_int64> ensureKey(sqlite3* db, Root root, const std::vector<std::string>& comps, bool* created)
{
    sqlite3_int64 id = static_cast<int>(root);
    for (const std::string& c : comps) {
        // An existing key keeps the spelling it was created with, since only its folded name is
        // compared.
        Statement s(db, "SELECT id FROM keys WHERE parent = ? AND fold = ?");
        s.bind(1, id).bind(2, fold(c));
        if (s.step() == SQLITE_ROW) {
            id = s.integer(0);
            continue;
        }
        Statement ins(db, "INSERT INTO keys(parent, name, fold) VALUES(?, ?, ?)");
        ins.bind(1, id).bind(2, c).bind(3, fold(c));
        if (ins.step() != SQLITE_DONE) return std::nullopt;
        id = sqlite3_last_insert_rowid(db);
        // Set for any key made on the way, not only the last.
        if (created) *created = true;
    }
    return id;
}

// The machine keys the system profile shows exist whether or not the store holds them.
bool profileKey(Root root, std::string_view path) { return root == Root::LocalMachine && isProfileRegistryKey(path); }

bool validRoot(Root root) { return static_cast<int>(root) >= 1 && static_cast<int>(root) <= 7; }

// Runs a read under the connection lock; a store never written reads as empty.
template <class F> long readOp(F&& body)
{
    Connection& c = connection();
    std::lock_guard lock(c.mutex);
    sqlite3* db = open(c, false);
    // db is null for a store that does not exist or cannot be opened, so each body must test it
    // first.
    return body(db);
}

// Runs a write in one immediate transaction, so two processes never lose each other's writes.
template <class F> long writeOp(F&& body)
{
    Connection& c = connection();
    std::lock_guard lock(c.mutex);
    sqlite3* db = open(c, true);
    if (!db) return ErrorRegistryIo;
    if (!exec(db, "BEGIN IMMEDIATE")) return ErrorRegistryIo;
    // Any result but ErrorSuccess undoes all the body did, so a body can stop halfway.
    long r = body(db);
    if (r == ErrorSuccess) {
        if (!exec(db, "COMMIT")) {
            exec(db, "ROLLBACK");
            return ErrorRegistryIo;
        }
    } else {
        exec(db, "ROLLBACK");
    }
    return r;
}

long deleteTreeIn(sqlite3* db, sqlite3_int64 id)
{
    // The ids are collected first, so the query is finished and its kept statement free before the
    // calls below run the same SQL for the children.
    std::vector<sqlite3_int64> children;
    {
        Statement s(db, "SELECT id FROM keys WHERE parent = ?");
        s.bind(1, id);
        while (s.step() == SQLITE_ROW)
            children.push_back(s.integer(0));
    }
    // Children go before their parent; the first nonzero result ends the work, and writeOp rolls
    // it all back.
    for (sqlite3_int64 child : children)
        if (long r = deleteTreeIn(db, child)) return r;
    Statement v(db, "DELETE FROM vals WHERE key = ?");
    v.bind(1, id);
    Statement k(db, "DELETE FROM keys WHERE id = ?");
    k.bind(1, id);
    return v.step() == SQLITE_DONE && k.step() == SQLITE_DONE ? ErrorSuccess : ErrorRegistryIo;
}

} // namespace

std::optional<Root> MapRegistryRoot(int code)
{
    if (code < 1 || code > 7) return std::nullopt;
    return static_cast<Root>(code);
}

std::optional<Root> rootByName(std::string_view name)
{
    for (int i = 0; i < 7; ++i)
        if (ansi::equalNoCase(name, RootNames[i]) || ansi::equalNoCase(name, RootShortNames[i]))
            return static_cast<Root>(i + 1);
    return std::nullopt;
}

std::string dwordData(std::uint32_t v)
{
    std::string d(4, '\0');
    // Lowest byte first on any machine: 0x12345678 gives 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        d[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return d;
}

std::string stringData(std::string_view text)
{
    std::string d(text);
    // The closing zero is part of the data, so "ab" is stored as three bytes.
    d.push_back('\0');
    return d;
}

long keyExists(Root root, std::string_view path, View view)
{
    if (!validRoot(root)) return ErrorInvalidHandle;
    std::vector<std::string> comps;
    if (!components(root, path, view, comps)) return ErrorInvalidParameter;
    // Roots and profile keys are answered without touching the store.
    if (comps.empty() || profileKey(root, path)) return ErrorSuccess;
    return readOp([&](sqlite3* db) -> long {
        if (!db) return ErrorFileNotFound;
        return findKey(db, root, comps) ? ErrorSuccess : ErrorFileNotFound;
    });
}

long createKey(Root root, std::string_view path, View view, bool* created)
{
    // Raised while keys are inserted, before the commit, so it counts only when the call returns
    // ErrorSuccess.
    if (created) *created = false;
    if (!validRoot(root)) return ErrorInvalidHandle;
    std::vector<std::string> comps;
    if (!components(root, path, view, comps)) return ErrorInvalidParameter;
    return writeOp(
        [&](sqlite3* db) -> long { return ensureKey(db, root, comps, created) ? ErrorSuccess : ErrorRegistryIo; });
}

long getValue(Root root, std::string_view path, std::string_view name, Value& out, View view)
{
    if (!validRoot(root)) return ErrorInvalidHandle;
    std::vector<std::string> comps;
    if (!components(root, path, view, comps)) return ErrorInvalidParameter;
    long r = readOp([&](sqlite3* db) -> long {
        if (!db) return ErrorFileNotFound;
        auto id = findKey(db, root, comps);
        if (!id) return ErrorFileNotFound;
        Statement s(db, "SELECT type, data FROM vals WHERE key = ? AND fold = ?");
        s.bind(1, *id).bind(2, fold(name));
        if (s.step() != SQLITE_ROW) return ErrorFileNotFound;
        out.type = static_cast<std::uint32_t>(s.integer(0));
        out.data = s.blob(1);
        return ErrorSuccess;
    });
    // The store is asked first, so a written value hides the one from the profile. Only "not
    // found" leads here; text is tried before numbers, and out stays untouched if neither has the
    // name.
    if (r == ErrorFileNotFound && profileKey(root, path)) {
        if (auto text = profileRegistryText(path, name)) {
            out.type = RegSz;
            out.data = stringData(*text);
            return ErrorSuccess;
        }
        if (auto number = profileRegistryNumber(path, name)) {
            out.type = RegDword;
            out.data = dwordData(*number);
            return ErrorSuccess;
        }
    }
    return r;
}

long setValue(Root root, std::string_view path, std::string_view name, std::uint32_t type, std::string_view data,
              View view)
{
    if (!validRoot(root)) return ErrorInvalidHandle;
    if (name.size() > MaxValueNameLength) return ErrorInvalidParameter;
    std::vector<std::string> comps;
    if (!components(root, path, view, comps)) return ErrorInvalidParameter;
    const bool shown = profileKey(root, path);
    return writeOp([&](sqlite3* db) -> long {
        // A missing key is an error here, unlike in createKey. A profile key is the exception:
        // callers see it as existing, so its row is made when first needed.
        auto id = shown ? ensureKey(db, root, comps, nullptr) : findKey(db, root, comps);
        if (!id) return ErrorFileNotFound;
        // The update keeps the row and its rowid, so an overwritten value keeps its place in
        // valueNames; the spelling of its name becomes the new one.
        Statement s(db, "INSERT INTO vals(key, name, fold, type, data) VALUES(?, ?, ?, ?, ?) "
                        "ON CONFLICT(key, fold) DO UPDATE SET name = excluded.name, type = excluded.type, "
                        "data = excluded.data");
        s.bind(1, *id).bind(2, name).bind(3, fold(name)).bind(4, static_cast<sqlite3_int64>(type)).bind(5, data);
        return s.step() == SQLITE_DONE ? ErrorSuccess : ErrorRegistryIo;
    });
}

long deleteValue(Root root, std::string_view path, std::string_view name, View view)
{
    if (!validRoot(root)) return ErrorInvalidHandle;
    std::vector<std::string> comps;
    if (!components(root, path, view, comps)) return ErrorInvalidParameter;
    return writeOp([&](sqlite3* db) -> long {
        auto id = findKey(db, root, comps);
        if (!id) return ErrorFileNotFound;
        Statement s(db, "DELETE FROM vals WHERE key = ? AND fold = ?");
        s.bind(1, *id).bind(2, fold(name));
        if (s.step() != SQLITE_DONE) return ErrorRegistryIo;
        // The DELETE succeeds even when nothing matches; the count of changed rows tells the two
        // cases apart.
        return sqlite3_changes(db) > 0 ? ErrorSuccess : ErrorFileNotFound;
    });
}

long deleteKey(Root root, std::string_view path, View view)
{
    if (!validRoot(root)) return ErrorInvalidHandle;
    std::vector<std::string> comps;
    if (!components(root, path, view, comps)) return ErrorInvalidParameter;
    if (comps.empty()) return ErrorAccessDenied; // a root is never deleted
    return writeOp([&](sqlite3* db) -> long {
        auto id = findKey(db, root, comps);
        if (!id) return ErrorFileNotFound;
        // One child is enough to refuse. The check shares the transaction with the deletion, so no
        // other process can add a subkey in between.
        Statement s(db, "SELECT 1 FROM keys WHERE parent = ? LIMIT 1");
        s.bind(1, *id);
        if (s.step() == SQLITE_ROW) return ErrorAccessDenied;
        return deleteTreeIn(db, *id);
    });
}

long deleteTree(Root root, std::string_view path, View view)
{
    if (!validRoot(root)) return ErrorInvalidHandle;
    std::vector<std::string> comps;
    if (!components(root, path, view, comps)) return ErrorInvalidParameter;
    if (comps.empty()) return ErrorAccessDenied;
    return writeOp([&](sqlite3* db) -> long {
        auto id = findKey(db, root, comps);
        if (!id) return ErrorFileNotFound;
        // Removes the key itself as well as what is below it, all or nothing.
        return deleteTreeIn(db, *id);
    });
}

namespace {

// The names a query lists for one key (its subkeys or its values), in the query's order.
long namesOfKey(Root root, std::string_view path, View view, const char* query, std::vector<std::string>& names)
{
    names.clear();
    if (!validRoot(root)) return ErrorInvalidHandle;
    std::vector<std::string> comps;
    if (!components(root, path, view, comps)) return ErrorInvalidParameter;
    return readOp([&](sqlite3* db) -> long {
        // A root exists even without a store and simply has no names; any other key is then
        // missing.
        if (!db) return comps.empty() ? ErrorSuccess : ErrorFileNotFound;
        auto id = findKey(db, root, comps);
        if (!id) return ErrorFileNotFound;
        Statement s(db, query);
        s.bind(1, *id);
        while (s.step() == SQLITE_ROW)
            names.push_back(s.blob(0));
        return ErrorSuccess;
    });
}

} // namespace

long subkeys(Root root, std::string_view path, std::vector<std::string>& names, View view)
{
    // Ordered by the folded name, so upper and lower case do not split the list.
    return namesOfKey(root, path, view, "SELECT name FROM keys WHERE parent = ? ORDER BY fold", names);
}

long valueNames(Root root, std::string_view path, std::vector<std::string>& names, View view)
{
    // vals keeps its hidden rowid beside the primary key, and new rows normally get higher ones,
    // so values come roughly in the order they were first written.
    return namesOfKey(root, path, view, "SELECT name FROM vals WHERE key = ? ORDER BY rowid", names);
}

} // namespace orvane::platform::registry
