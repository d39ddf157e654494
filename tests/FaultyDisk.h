#pragma once

#include <sqlite3.h>

#include <atomic>

namespace plimo::test {

// The disk under SQLite as the store meets it when things go wrong: while one lives it is
// SQLite's default file system, passing everything to the real one until told to fail. Full:
// nothing may grow (a file's new bytes, the shared-memory index), as on a file system without
// a free block; what is there can still be read and rewritten. ReadOnly: as a read-only mount,
// files open for reading only and nothing new can be made. Another process is not affected:
// SettingsFile reads through the real file system.
class FaultyDisk {
  public:
    enum class Mode { Working, Full, ReadOnly };

    explicit FaultyDisk(Mode mode = Mode::Working);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void Set(Mode mode) { mode_ = mode; }
    static Mode Now();

  private:
    sqlite3_vfs vfs_{};
    std::atomic<Mode> mode_;
};

}  // namespace plimo::test
