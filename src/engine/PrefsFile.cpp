#include "engine/PrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

// Only these say the file itself is broken; every other failure (full, read-only, busy, locked,
// an I/O error, no memory) may pass, and the file must stay where it is. A plain "read-only"
// from a file open for writing in a folder that takes the lock is the file's own doing (a
// format SQLite reads but will not write): it would never take a save either. The read-only
// kinds that come from the folder (no room for the log or its index) have codes of their own.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || rc == SQLITE_READONLY;
}

PrefsFile::Opened Failure(sqlite3* db, int rc) {
    return {nullptr, IsDamage(rc) ? PrefsFile::Health::Damaged : PrefsFile::Health::Unusable,
            db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

// The first column of a statement's first row; the statement's error code when it has none.
int QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(stmt, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

// The rows of the prefs table; SQLITE_DONE when every row was read.
int ReadRows(sqlite3* db, PrefsValues& out) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        if (!key) continue;
        switch (sqlite3_column_int(select, 1)) {
            case PrefsFile::kInt:
                out[reinterpret_cast<const char*>(key)] =
                    static_cast<long long>(sqlite3_column_int64(select, 2));
                break;
            case PrefsFile::kFloat:
                out[reinterpret_cast<const char*>(key)] = sqlite3_column_double(select, 2);
                break;
            case PrefsFile::kString: {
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
    return rc;
}

// Checks the open file and reads it; healthy when it can be written from here on.
PrefsFile::Opened CheckAndRead(sqlite3* db, PrefsValues& rows) {
    // A file SQLite could only open for reading (a read-only folder or file).
    if (sqlite3_db_readonly(db, "main") == 1) {
        return {nullptr, PrefsFile::Health::Unusable, "the file cannot be written"};
    }
    int rc = sqlite3_exec(db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failure(db, rc);
    // The full check: the quick one passes files with broken pages that only a write meets.
    std::string verdict;
    rc = QueryText(db, "PRAGMA integrity_check;", verdict);
    if (rc != SQLITE_OK) return Failure(db, rc);
    if (verdict != "ok") return {nullptr, PrefsFile::Health::Damaged, verdict};
    // Commits append to the log and sync it; a kill mid-commit leaves the last good state.
    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL;", mode);
    if (rc != SQLITE_OK) return Failure(db, rc);
    if (mode != "wal") {
        return {nullptr, PrefsFile::Health::Unusable, "no write-ahead log can be kept beside it"};
    }
    rc = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
                      " type INTEGER NOT NULL, value);",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failure(db, rc);
    rc = ReadRows(db, rows);
    if (rc != SQLITE_DONE) return Failure(db, rc);
    return {db, PrefsFile::Health::Healthy, ""};
}

// "file:" and the absolute path with every byte outside the plain ones escaped, so no name
// can add a parameter of its own.
std::string FileUri(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string path = std::filesystem::absolute(file, ec).string();
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            static const char* digits = "0123456789ABCDEF";
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    return uri;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

PrefsFile::Opened PrefsFile::OpenForWriting(const std::filesystem::path& file, PrefsValues& rows,
                                            int busyWaitMs) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Opened opened;
    if (rc != SQLITE_OK) {
        opened = Failure(db, rc);
    } else {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyWaitMs);
        opened = CheckAndRead(db, rows);
        sqlite3_busy_timeout(db, kBusyWaitMs);
    }
    if (opened.health != Health::Healthy) {
        sqlite3_close(db);
        rows.clear();
    }
    return opened;
}

bool PrefsFile::ReadWithoutWriting(const std::filesystem::path& file, PrefsValues& rows) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    // First as any reader, which also sees what a running copy has in its write-ahead log; a
    // folder that cannot be written has no room for the log's index, and there the file alone
    // is read as it stands.
    for (const bool fileAlone : {false, true}) {
        PrefsValues read;
        sqlite3* db = nullptr;
        const std::string name = fileAlone ? FileUri(file) + "?immutable=1" : file.string();
        const int flags = SQLITE_OPEN_READONLY | (fileAlone ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kBusyWaitMs);
            rc = ReadRows(db, read);
        }
        sqlite3_close(db);
        // A damaged store gives what it can before its first broken page.
        if (rc == SQLITE_DONE || !read.empty()) {
            rows = std::move(read);
            return true;
        }
    }
    return false;
}

bool PrefsFile::MoveAside(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::string stamp = ".corrupt-" + Timestamp();
    std::string suffix = stamp;
    for (int n = 2; std::filesystem::exists(file.string() + suffix, ec) ||
                    std::filesystem::exists(file.string() + suffix + "-wal", ec);
         ++n) {
        suffix = stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, file.string() + suffix, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* extra : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path from = file.string() + extra;
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, file.string() + suffix + extra, ec);
        }
    }
    return true;
}

PrefsFile::Lock PrefsFile::TakeLock(const std::filesystem::path& file) {
    const std::string path = file.string() + ".lock";
    Lock lock;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        lock.reason = std::strerror(errno);
        return lock;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        lock.heldElsewhere = errno == EWOULDBLOCK;
        lock.reason = std::strerror(errno);
        ::close(fd);
        return lock;
    }
    lock.fd = fd;
    return lock;
}

void PrefsFile::Release(Lock& lock) {
    if (lock.fd >= 0) ::close(lock.fd);
    lock = Lock{};
}

}  // namespace engine
