#include "engine/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/Log.h"
#include "engine/PrefsFile.h"

namespace engine {
namespace {

using Value = PrefsValue;
using Values = PrefsValues;
using Keys = std::set<std::string, std::less<>>;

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
    uint64_t handed = 0;       // the last save handed over
    uint64_t attempted = 0;    // the last save a commit was tried for
    uint64_t committed = 0;    // the last save on disk
    int failedTries = 0;       // commits failed since the last one that landed
    int landedAfter = 0;       // a commit landed after this many failed tries (not yet told)
    bool failureTold = false;  // the failing saves are in the log
    std::string error;         // what SQLite said of the last failed commit
    bool stalled = false;      // a commit failed: wait for the next save before trying again
    bool stop = false;
};

struct Store {
    sqlite3* db = nullptr;  // the writer's once it runs
    std::filesystem::path file;
    Values values;
    Keys changed;  // keys written or deleted since the last save handed to the writer
    bool open = false;
    PrefsFile::Lock lock;   // held while this process is the store's one writer
    int groups = 0;         // save groups alive
    bool deferred = false;  // a background save waits for the groups to end
    std::unique_ptr<Writer> writer;
    // While this process cannot store: what the file held when it was read, and why not (as
    // said in the log).
    Values base;
    std::string problem;
};

Store& S() {
    static Store store;
    return store;
}

// Never repeats within a process, so a reopened store is always a new one.
uint64_t gGeneration = 0;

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
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BindValue(sqlite3_stmt* stmt, const Value& v) {
    if (auto* i = std::get_if<long long>(&v)) {
        sqlite3_bind_int(stmt, 2, PrefsFile::kInt);
        sqlite3_bind_int64(stmt, 3, *i);
    } else if (auto* d = std::get_if<double>(&v)) {
        sqlite3_bind_int(stmt, 2, PrefsFile::kFloat);
        sqlite3_bind_double(stmt, 3, *d);
    } else {
        const std::string& text = std::get<std::string>(v);
        sqlite3_bind_int(stmt, 2, PrefsFile::kString);
        sqlite3_bind_text(stmt, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

// One transaction for the whole batch, on the writer thread; what SQLite said when it failed.
std::optional<std::string> Commit(sqlite3* db, const Batch& batch) {
    if (!Exec(db, "BEGIN IMMEDIATE;")) return sqlite3_errmsg(db);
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
    if (ok && Exec(db, "COMMIT;")) return std::nullopt;
    std::string error = sqlite3_errmsg(db);
    Exec(db, "ROLLBACK;");
    return error;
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
        std::optional<std::string> error = Commit(db, batch);
        lock.lock();
        w.attempted = upTo;
        if (!error) {
            w.committed = upTo;
            if (w.failedTries > 0) w.landedAfter = w.failedTries;
            w.failedTries = 0;
        } else {
            // Kept for the next try, under anything saved since.
            for (auto& [key, value] : batch)
                w.pending.try_emplace(key, std::move(value));
            w.stalled = true;
            ++w.failedTries;
            w.error = std::move(*error);
        }
        w.written.notify_all();
    }
}

// On the main thread, which owns the log: once when saves start failing, and when they land.
void ReportFailures(Writer& w) {
    const std::string name = S().file.string();
    if (w.landedAfter > 0) {
        Log::Warning("settings saved to " + name + " after " + std::to_string(w.landedAfter) +
                     (w.landedAfter == 1 ? " failed try" : " failed tries"));
        w.landedAfter = 0;
        w.failureTold = false;
    }
    if (w.failedTries > 0 && !w.failureTold) {
        w.failureTold = true;
        Log::Warning("settings could not be saved to " + name + " (" + w.error +
                     "); they are kept and saved again at the next save");
    }
}

// Says in the log why nothing is stored: once, and again only when the reason changes.
void TellNotStoring(const std::string& reason, const std::string& line) {
    Store& s = S();
    if (s.problem == reason) return;
    s.problem = reason;
    Log::Warning(line);
}

constexpr const char* kInUse = "in use by another copy of the game";

// The store cannot be written now. What can be read is shown: `shown` when given (what was read
// of a damaged file, with the rows the file holds now as `base` and the keys still to write),
// else, at open, the file as it stands.
void NotStoring(bool atOpen, const std::string& reason, const Values* shown = nullptr,
                Values base = {}, Keys toWrite = {}) {
    Store& s = S();
    const std::string name = "settings store " + s.file.string();
    bool readable = true;
    if (shown) {
        // What this process changed meanwhile stays as it is.
        for (const auto& [key, value] : *shown) {
            if (!s.changed.contains(key)) s.values.insert_or_assign(key, value);
        }
        s.changed.insert(toWrite.begin(), toWrite.end());
        s.base = std::move(base);
    } else if (atOpen) {
        readable = PrefsFile::ReadWithoutWriting(s.file, s.values);
        s.base = s.values;
    }
    if (reason == kInUse) {
        TellNotStoring(reason, name + " is " + kInUse +
                                   "; this one shows what is stored and stores nothing until "
                                   "that copy quits");
    } else if (!readable) {
        TellNotStoring(reason, name + " cannot be opened (" + reason +
                                   "); settings will not be kept until it can be");
    } else {
        TellNotStoring(reason, name + " cannot be written (" + reason +
                                   "); the game shows what is stored and stores nothing until "
                                   "it can");
    }
}

bool SameValue(const Values& a, const Values& b, const std::string& key) {
    auto x = a.find(key);
    auto y = b.find(key);
    if (x == a.end() || y == b.end()) return x == a.end() && y == b.end();
    return x->second == y->second;
}

// The store can be written again (another copy quit, space came back). What the file holds now
// is taken, but for the keys changed here meanwhile: those stay as set here and are written,
// unless another copy changed the same key since it was read, whose stored value then stands.
void TakeOver(Values disk, const Keys& toWrite) {
    Store& s = S();
    Keys changed = toWrite;
    int kept = 0;
    int yielded = 0;
    for (const std::string& key : s.changed) {
        if (!SameValue(disk, s.base, key)) {
            ++yielded;
            continue;
        }
        auto mine = s.values.find(key);
        if (mine == s.values.end()) {
            disk.erase(key);
        } else {
            disk.insert_or_assign(key, mine->second);
        }
        changed.insert(key);
        ++kept;
    }
    s.values = std::move(disk);
    s.changed = std::move(changed);
    s.base.clear();
    s.problem.clear();
    ++gGeneration;
    std::string line = "settings store " + s.file.string() + " can be written again; " +
                       std::to_string(kept) + " settings changed meanwhile are saved now";
    if (yielded > 0) {
        line += ", " + std::to_string(yielded) +
                " that another copy changed meanwhile keep what it stored";
    }
    Log::Warning(line);
}

// Takes the store for writing when it can be: true when the writer runs. At open the values are
// what the file holds; later, what this process changed meanwhile is joined to them.
bool TryToStore(bool atOpen) {
    Store& s = S();
    PrefsFile::Lock lock = PrefsFile::TakeLock(s.file);
    if (lock.fd < 0) {
        NotStoring(atOpen, lock.heldElsewhere ? kInUse : lock.reason);
        return false;
    }
    Values disk;
    Keys salvagedKeys;
    // A try before a save never holds the frame up for a file another program keeps busy.
    const int busyWaitMs = atOpen ? PrefsFile::kBusyWaitMs : 0;
    PrefsFile::Opened opened = PrefsFile::OpenForWriting(s.file, disk, busyWaitMs);
    if (opened.health == PrefsFile::Health::Damaged) {
        // A damaged store may still give most of its rows; they go into the fresh one.
        Values salvaged;
        PrefsFile::ReadWithoutWriting(s.file, salvaged);
        std::string error;
        if (!PrefsFile::MoveAside(s.file, error)) {
            PrefsFile::Release(lock);
            NotStoring(atOpen,
                       "damaged (" + opened.reason + ") and it cannot be moved aside: " + error,
                       &salvaged, salvaged);
            return false;
        }
        Log::Warning("settings store " + s.file.string() + " could not be read (" + opened.reason +
                     "); it was kept beside with a .corrupt suffix and a fresh one started with "
                     "the " +
                     std::to_string(salvaged.size()) + " settings that could be read");
        opened = PrefsFile::OpenForWriting(s.file, disk, busyWaitMs);
        for (auto& [key, value] : salvaged) {
            disk.insert_or_assign(key, std::move(value));
            salvagedKeys.insert(key);
        }
        if (opened.health != PrefsFile::Health::Healthy) {
            // Nothing is stored under the name now; what could be read waits to be written.
            PrefsFile::Release(lock);
            NotStoring(atOpen, opened.reason, &disk, {}, salvagedKeys);
            return false;
        }
    } else if (opened.health == PrefsFile::Health::Unusable) {
        PrefsFile::Release(lock);
        NotStoring(atOpen, opened.reason);
        return false;
    }
    if (atOpen) {
        s.values = std::move(disk);
        s.changed = std::move(salvagedKeys);
    } else {
        TakeOver(std::move(disk), salvagedKeys);
    }
    s.db = opened.db;
    s.lock = lock;
    s.problem.clear();
    s.writer = std::make_unique<Writer>();
    s.writer->thread = std::thread(WriterLoop, std::ref(*s.writer), s.db);
    return true;
}

// Hands the changes since the last save to the writer, first taking the store for writing when
// this process could not until now; the number of the last save handed over, 0 when nothing
// can be written.
uint64_t HandOver() {
    Store& s = S();
    if (!s.writer && (!s.open || !TryToStore(false))) return 0;
    Writer& w = *s.writer;
    Batch batch;
    for (const std::string& key : s.changed) {
        auto it = s.values.find(key);
        batch.emplace(key, it == s.values.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    s.changed.clear();
    std::unique_lock lock(w.mutex);
    ReportFailures(w);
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
    ReportFailures(w);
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
    ++gGeneration;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // One writer per store: a second copy of the game on the same data shows what is stored
    // but keeps its own changes in memory, so the two never undo each other's updates.
    if (TryToStore(true) && !s.changed.empty()) HandOver();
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
    PrefsFile::Release(s.lock);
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
    const uint64_t save = HandOver();
    if (!s.writer) return s.changed.empty();
    return WaitFor(save);
}

bool Prefs::WaitForWrites() {
    Store& s = S();
    if (!s.writer) {
        // Another copy may have quit meanwhile, or the folder become writable.
        if (!s.open || !TryToStore(false)) return s.changed.empty();
        return WaitFor(HandOver());
    }
    Writer& w = *s.writer;
    uint64_t handed;
    {
        std::lock_guard lock(w.mutex);
        // Saves whose commit failed are tried again.
        if (w.stalled && !w.pending.empty()) {
            ++w.handed;
            w.stalled = false;
            w.wake.notify_one();
        }
        handed = w.handed;
    }
    return WaitFor(handed);
}

bool Prefs::Storing() {
    Store& s = S();
    if (!s.writer) return false;
    std::lock_guard lock(s.writer->mutex);
    return s.writer->failedTries == 0;
}

std::string Prefs::Problem() {
    Store& s = S();
    if (!s.writer) return s.open ? s.problem : "the store is not open";
    std::lock_guard lock(s.writer->mutex);
    return s.writer->failedTries > 0 ? s.writer->error : "";
}

uint64_t Prefs::Generation() {
    return gGeneration;
}

}  // namespace engine
