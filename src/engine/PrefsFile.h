#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// A stored value and every row of a store, by key.
using PrefsValue = std::variant<long long, double, std::string>;
using PrefsValues = std::map<std::string, PrefsValue, std::less<>>;

// The settings store's file on disk (engine-internal, used by Prefs): opening it for writing,
// telling a damaged file from one that only cannot be used just now (a full disk, a read-only
// folder, a busy file, an I/O error), reading its rows, and keeping a damaged one aside.
class PrefsFile {
  public:
    // How a value's type is stored in the type column.
    enum ValueType { kInt = 0, kFloat = 1, kString = 2 };

    enum class Health {
        Healthy,   // open for writing, every row read
        Damaged,   // SQLite finds it is not a database, or malformed, or it fails its check
        Unusable,  // anything else: it may be fine, but it cannot be written now
    };
    struct Opened {
        sqlite3* db = nullptr;  // only when healthy
        Health health = Health::Unusable;
        std::string reason;  // what SQLite said, when not healthy
    };
    // How long a busy file is waited for: at start, and by the writer's commits.
    static constexpr int kBusyWaitMs = 2000;
    // Opens (or creates) the store for writing and reads every row into `rows`, waiting up to
    // `busyWaitMs` for a file another program holds.
    static Opened OpenForWriting(const std::filesystem::path& file, PrefsValues& rows,
                                 int busyWaitMs = kBusyWaitMs);

    // The rows that can be read without writing anything: what another process has stored, what
    // is left of a damaged store, or a store in a folder that cannot be written. False when the
    // file cannot be read at all.
    static bool ReadWithoutWriting(const std::filesystem::path& file, PrefsValues& rows);

    // Renames the file (with its log and index) to "<file>.corrupt-<time>", never onto an earlier
    // copy. False, with the reason, when it cannot be moved.
    static bool MoveAside(const std::filesystem::path& file, std::string& error);

    // The one-writer lock on "<file>.lock", held while the descriptor is open.
    struct Lock {
        int fd = -1;
        bool heldElsewhere = false;  // another copy of the game holds it
        std::string reason;          // why it could not be taken otherwise
    };
    static Lock TakeLock(const std::filesystem::path& file);
    static void Release(Lock& lock);
};

}  // namespace engine
