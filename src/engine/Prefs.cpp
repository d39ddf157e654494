#include "engine/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <variant>

#include "engine/Log.h"

namespace engine {
namespace {

enum ValueType { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<long long, double, std::string>;

// Keys to write: a value to store, or none for a key to delete.
using Batch = std::map<std::string, std::optional<Value>, std::less<>>;

// The writer thread and what it shares with the main thread. Saves are numbered in the order
// they are handed over; the writer commits all that is waiting in one transaction.
struct Writer {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;     // the writer: work or stop
    std::condition_variable written;  // waiters: a commit was tried
    Batch pending;
    uint64_t handed = 0;     // the last save handed over
    uint64_t attempted = 0;  // the last save a commit was tried for
    uint64_t committed = 0;  // the last save on disk
    int failures = 0;        // failed commits not yet reported
    bool stalled = false;    // a commit failed: wait for the next save before trying again
    bool stop = false;
};

struct Store {
    sqlite3* db = nullptr;  // the writer's once it runs
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> changed;  // keys written or deleted since the last save
    bool open = false;
    int lock = -1;          // held while this process is the store's one writer
    int groups = 0;         // save groups alive
    bool deferred = false;  // a background save waits for the groups to end
    std::unique_ptr<Writer> writer;
};

Store& S() {
    static Store store;
    return store;
}

// The value of a key stored with type T; null when missing or stored with another type.
template <class T>
const T* Find(std::string_view key) {
    auto it = S().values.find(key);
    return it == S().values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value value) {
    S().values[std::string(key)] = std::move(value);
    S().changed.insert(std::string(key));
}

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (error) sqlite3_free(error);
    return rc == SQLITE_OK;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool ReadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out);

// Reads every row into memory; false when the file is not a healthy store.
bool ReadAll(sqlite3* db, std::map<std::string, Value, std::less<>>& out) {
    if (!Exec(db, "PRAGMA synchronous=FULL;")) return false;
    sqlite3_stmt* check = nullptr;
    // The full check: the quick one passes files with broken pages that only a write meets.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &check, nullptr) != SQLITE_OK)
        return false;
    bool healthy =
        sqlite3_step(check) == SQLITE_ROW &&
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) return false;
    // Commits append to the log and sync it; a kill mid-commit leaves the last good state.
    if (!Exec(db, "PRAGMA journal_mode=WAL;")) return false;
    if (!Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
              " type INTEGER NOT NULL, value);")) {
        return false;
    }
    return ReadRows(db, out);
}

// The rows of the prefs table.
bool ReadRows(sqlite3* db, std::map<std::string, Value, std::less<>>& out) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &select, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        if (!key) continue;
        switch (sqlite3_column_int(select, 1)) {
            case kInt:
                out[reinterpret_cast<const char*>(key)] =
                    static_cast<long long>(sqlite3_column_int64(select, 2));
                break;
            case kFloat:
                out[reinterpret_cast<const char*>(key)] = sqlite3_column_double(select, 2);
                break;
            case kString: {
                const unsigned char* text = sqlite3_column_text(select, 2);
                int bytes = sqlite3_column_bytes(select, 2);
                out[reinterpret_cast<const char*>(key)] = std::string(
                    text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
                break;
            }
            default:
                break;  // a type we do not know is left alone
        }
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

// Never onto an earlier copy: a second move within the same second gets a numbered suffix.
void MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string stamp = ".corrupt-" + Timestamp();
    std::string suffix = stamp;
    for (int n = 2; std::filesystem::exists(file.string() + suffix, ec) ||
                    std::filesystem::exists(file.string() + suffix + "-wal", ec);
         ++n) {
        suffix = stamp + "-" + std::to_string(n);
    }
    for (const char* extra : {"", "-journal", "-wal", "-shm"}) {
        std::filesystem::path from = file.string() + extra;
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, file.string() + suffix + extra, ec);
        }
    }
}

// An exclusive lock on "<store>.lock"; -1 when another process holds it. A file that cannot
// be made at all locks nothing (the store then fails to open on its own).
int TakeLock(const std::filesystem::path& file, bool& heldElsewhere) {
    heldElsewhere = false;
    const std::string path = file.string() + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere = true;
        ::close(fd);
        return -1;
    }
    return fd;
}

// The rows that can be read, without writing anything: what another process has stored, or
// what is left of a damaged store.
std::map<std::string, Value, std::less<>> ReadOnly(const std::filesystem::path& file) {
    std::map<std::string, Value, std::less<>> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        ReadRows(db, values);
    }
    sqlite3_close(db);
    return values;
}

sqlite3* TryOpen(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

void BindValue(sqlite3_stmt* stmt, const Value& v) {
    if (auto* i = std::get_if<long long>(&v)) {
        sqlite3_bind_int(stmt, 2, kInt);
        sqlite3_bind_int64(stmt, 3, *i);
    } else if (auto* d = std::get_if<double>(&v)) {
        sqlite3_bind_int(stmt, 2, kFloat);
        sqlite3_bind_double(stmt, 3, *d);
    } else {
        const std::string& text = std::get<std::string>(v);
        sqlite3_bind_int(stmt, 2, kString);
        sqlite3_bind_text(stmt, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

// One transaction for the whole batch; on the writer thread.
bool Commit(sqlite3* db, const Batch& batch) {
    if (!Exec(db, "BEGIN IMMEDIATE;")) return false;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok =
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?);",
                           -1, &upsert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?;", -1, &remove, nullptr) ==
            SQLITE_OK;
    for (auto entry = batch.begin(); ok && entry != batch.end(); ++entry) {
        const auto& [key, value] = *entry;
        sqlite3_stmt* stmt = value ? upsert : remove;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) BindValue(stmt, *value);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (ok && Exec(db, "COMMIT;")) return true;
    Exec(db, "ROLLBACK;");
    return false;
}

void WriterLoop(Writer& w, sqlite3* db) {
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.wake.wait(lock, [&] { return w.stop || (!w.pending.empty() && !w.stalled); });
        if (w.pending.empty() || (w.stalled && w.stop)) return;
        Batch batch = std::move(w.pending);
        w.pending.clear();
        const uint64_t upTo = w.handed;
        lock.unlock();
        const bool ok = Commit(db, batch);
        lock.lock();
        w.attempted = upTo;
        if (ok) {
            w.committed = upTo;
        } else {
            // Kept for the next try, under anything saved since.
            for (auto& [key, value] : batch)
                w.pending.try_emplace(key, std::move(value));
            w.stalled = true;
            ++w.failures;
        }
        w.written.notify_all();
    }
}

void ReportFailures(Writer& w, std::unique_lock<std::mutex>&) {
    if (w.failures == 0) return;
    w.failures = 0;
    Log::Warning("settings could not be saved to " + S().file.string());
}

// Hands the changes since the last save to the writer; the number of the last save handed
// over, 0 when there is no file to write.
uint64_t HandOver() {
    Store& s = S();
    if (!s.writer) return 0;
    Writer& w = *s.writer;
    Batch batch;
    for (const std::string& key : s.changed) {
        auto it = s.values.find(key);
        batch.emplace(key, it == s.values.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    s.changed.clear();
    std::unique_lock lock(w.mutex);
    ReportFailures(w, lock);
    // A save with nothing new still counts when it retries saves whose commit failed.
    if (!batch.empty() || (w.stalled && !w.pending.empty())) ++w.handed;
    for (auto& [key, value] : batch)
        w.pending.insert_or_assign(key, std::move(value));
    if (!w.pending.empty()) {
        w.stalled = false;
        w.wake.notify_one();
    }
    return w.handed;
}

bool WaitFor(uint64_t save) {
    Writer& w = *S().writer;
    std::unique_lock lock(w.mutex);
    w.written.wait(lock, [&] { return w.attempted >= save; });
    ReportFailures(w, lock);
    return w.committed >= save;
}

}  // namespace

std::filesystem::path Prefs::DefaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "PlimoLeap";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "PlimoLeap";
}

void Prefs::Open(const std::filesystem::path& file) {
    Close();
    Store& s = S();
    s.file = file;
    s.open = true;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    // One writer per store: a second copy of the game on the same data shows what is stored
    // but keeps its own changes in memory, so the two never undo each other's updates.
    bool heldElsewhere = false;
    s.lock = TakeLock(file, heldElsewhere);
    if (heldElsewhere) {
        Log::Warning("settings store " + file.string() +
                     " is in use by another copy of the game; this one will not store progress");
        s.values = ReadOnly(file);
        return;
    }

    sqlite3* db = TryOpen(file);
    std::map<std::string, Value, std::less<>> values;
    std::map<std::string, Value, std::less<>> salvaged;
    if (db && !ReadAll(db, values)) {
        sqlite3_close(db);
        db = nullptr;
        values.clear();
        // A damaged store may still give most of its rows; they go into the fresh one.
        salvaged = ReadOnly(file);
        MoveAside(file);
        Log::Warning("settings store " + file.string() +
                     " could not be read; it was kept beside with a .corrupt suffix and a fresh "
                     "one started with the " +
                     std::to_string(salvaged.size()) + " settings that could be read");
        db = TryOpen(file);
        if (db && !ReadAll(db, values)) {
            sqlite3_close(db);
            db = nullptr;
        }
    }
    if (!db) {
        Log::Warning("settings store " + file.string() +
                     " cannot be opened; settings will not be kept");
    }
    s.db = db;
    s.values = std::move(values);
    s.changed.clear();
    for (auto& [key, value] : salvaged) {
        s.values.insert_or_assign(key, std::move(value));
        s.changed.insert(key);
    }
    if (db) {
        s.writer = std::make_unique<Writer>();
        s.writer->thread = std::thread(WriterLoop, std::ref(*s.writer), db);
        if (!s.changed.empty()) HandOver();
    }
}

void Prefs::Close() {
    Store& s = S();
    if (!s.open) return;
    Save();
    if (s.writer) {
        {
            std::lock_guard lock(s.writer->mutex);
            s.writer->stop = true;
        }
        s.writer->wake.notify_one();
        s.writer->thread.join();
    }
    if (s.db) sqlite3_close(s.db);
    if (s.lock >= 0) ::close(s.lock);
    s = Store{};
}

bool Prefs::IsOpen() {
    return S().open;
}
const std::filesystem::path& Prefs::File() {
    return S().file;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const long long* v = Find<long long>(key);
    // The file holds 64 bits: a number past an int reads as the nearest int, never wrapped.
    return v ? static_cast<int>(std::clamp<long long>(*v, INT_MIN, INT_MAX)) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const double* v = Find<double>(key);
    return v ? static_cast<float>(*v) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Put(key, static_cast<long long>(value));
}

void Prefs::SetFloat(std::string_view key, float value) {
    Put(key, static_cast<double>(value));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    return S().values.find(key) != S().values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return;
    S().values.erase(it);
    S().changed.insert(std::string(key));
}

void Prefs::DeleteAll() {
    for (const auto& [key, value] : S().values)
        S().changed.insert(key);
    S().values.clear();
}

void Prefs::SaveInBackground() {
    if (S().groups > 0) {
        S().deferred = true;
        return;
    }
    HandOver();
}

Prefs::SaveGroup::SaveGroup() {
    ++S().groups;
}

Prefs::SaveGroup::~SaveGroup() {
    Store& s = S();
    if (s.groups > 0) --s.groups;  // a Close() in between has already ended every group
    if (s.groups > 0 || !s.deferred) return;
    s.deferred = false;
    HandOver();
}

bool Prefs::Save() {
    Store& s = S();
    if (!s.writer) return s.changed.empty();
    return WaitFor(HandOver());
}

bool Prefs::WaitForWrites() {
    Store& s = S();
    if (!s.writer) return true;
    uint64_t handed;
    {
        std::lock_guard lock(s.writer->mutex);
        handed = s.writer->handed;
    }
    return WaitFor(handed);
}

}  // namespace engine
