/*
 * Puts a SQLite VFS in front of the default one, forwarding calls to it and failing some of them
 * according to the current mode. Opening a file sets up a wrapper with the real file behind it,
 * and the method table then leads each call through the wrapper to that real file. The mode is
 * read afresh on each call that can fail, so a change also reaches files already open.
 */
#include "FaultyDisk.h"

#include <cassert>

namespace plimo::test {
namespace {

FaultyDisk* gDisk = nullptr;

// Our file over the real one, which SQLite gives room for right behind it.
struct FaultyFile {
    // Must stay the first member: Of() casts the pointer SQLite passes straight to the whole
    // struct.
    sqlite3_file base;
    sqlite3_file* real;
    bool mapped;  // holds a shared-memory region already
};

sqlite3_vfs* Real(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}
FaultyFile& Of(sqlite3_file* file) {
    return *reinterpret_cast<FaultyFile*>(file);
}
const sqlite3_io_methods& RealMethods(sqlite3_file* file) {
    return *Of(file).real->pMethods;
}

int Close(sqlite3_file* file) {
    return RealMethods(file).xClose(Of(file).real);
}
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return RealMethods(file).xRead(Of(file).real, data, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Of(file).real;
    if (FaultyDisk::Now() == FaultyDisk::Mode::ReadOnly) return SQLITE_IOERR_WRITE;
    if (FaultyDisk::Now() == FaultyDisk::Mode::Full) {
        // A full disk still accepts writes inside the file's present size. With a size of 4096,
        // writing 4096 bytes at offset 0 passes, while the same write at offset 4096 would end at
        // 8192 and gets SQLITE_FULL. A size that can't be read counts as full too.
        sqlite3_int64 size = 0;
        if (real->pMethods->xFileSize(real, &size) != SQLITE_OK || offset + amount > size)
            return SQLITE_FULL;
    }
    return real->pMethods->xWrite(real, data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (FaultyDisk::Now() == FaultyDisk::Mode::ReadOnly) return SQLITE_IOERR_TRUNCATE;
    return RealMethods(file).xTruncate(Of(file).real, size);
}
int Sync(sqlite3_file* file, int flags) {
    return RealMethods(file).xSync(Of(file).real, flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return RealMethods(file).xFileSize(Of(file).real, size);
}
int Lock(sqlite3_file* file, int level) {
    return RealMethods(file).xLock(Of(file).real, level);
}
int Unlock(sqlite3_file* file, int level) {
    return RealMethods(file).xUnlock(Of(file).real, level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return RealMethods(file).xCheckReservedLock(Of(file).real, out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return RealMethods(file).xFileControl(Of(file).real, op, arg);
}
int SectorSize(sqlite3_file* file) {
    return RealMethods(file).xSectorSize(Of(file).real);
}
int DeviceCharacteristics(sqlite3_file* file) {
    return RealMethods(file).xDeviceCharacteristics(Of(file).real);
}
// A region already there is handed out as before; a new one needs room (a full disk cannot
// grow the index) or a file that can be made (a read-only mount has none beside the store).
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    FaultyFile& f = Of(file);
    const FaultyDisk::Mode mode = FaultyDisk::Now();
    if (mode == FaultyDisk::Mode::ReadOnly && !f.mapped) return SQLITE_CANTOPEN;
    if (mode == FaultyDisk::Mode::Full && extend) {
        // Passing 0 for extend makes the real call answer a missing region with SQLITE_OK and a
        // null pointer instead of growing the index; the next line turns that pair into an error.
        const int rc = f.real->pMethods->xShmMap(f.real, region, size, 0, out);
        if (rc == SQLITE_OK && !*out) return SQLITE_IOERR_SHMSIZE;
        if (rc == SQLITE_OK) f.mapped = true;
        return rc;
    }
    const int rc = f.real->pMethods->xShmMap(f.real, region, size, extend, out);
    if (rc == SQLITE_OK && *out) f.mapped = true;
    return rc;
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return RealMethods(file).xShmLock(Of(file).real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    RealMethods(file).xShmBarrier(Of(file).real);
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    // From here a read-only disk refuses to map again, as it would for a file never mapped.
    Of(file).mapped = false;
    return RealMethods(file).xShmUnmap(Of(file).real, deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return RealMethods(file).xFetch(Of(file).real, offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return RealMethods(file).xUnfetch(Of(file).real, offset, page);
}

// Entries go by position, so their order must match sqlite3_io_methods. Version 3 tells SQLite
// that the shared-memory and fetch entries are there.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyFile& f = Of(file);
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    f.real->pMethods = nullptr;
    f.mapped = false;
    // SQLite calls xClose on any file whose methods are set, even after a failed open. Null here
    // keeps it from closing a real file that the early return below never opened.
    file->pMethods = nullptr;
    if (FaultyDisk::Now() == FaultyDisk::Mode::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
        // As on a read-only mount: the store itself opens for reading, nothing new is made.
        if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = Real(vfs)->xOpen(Real(vfs), name, f.real, flags, outFlags);
    // Follows the real file exactly, so one that set its methods and then failed still gets closed
    // through the wrapper.
    if (f.real->pMethods) file->pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (FaultyDisk::Now() == FaultyDisk::Mode::ReadOnly) return SQLITE_IOERR_DELETE;
    return Real(vfs)->xDelete(Real(vfs), name, syncDir);
}

}  // namespace

FaultyDisk::FaultyDisk(Mode mode) : mode_(mode) {
    assert(!gDisk && "one faulty disk at a time");
    sqlite3_initialize();
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    // Entries not replaced below keep pointing at the real VFS's own functions.
    vfs_ = *real;
    // SQLite allocates this many bytes per open file: the wrapper, then the real file that Open
    // places at &f + 1.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.zName = "plimo-faulty-disk";
    vfs_.pAppData = real;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    gDisk = this;
    // The 1 makes this the default, so databases opened without naming a VFS go through it.
    sqlite3_vfs_register(&vfs_, 1);
}

FaultyDisk::~FaultyDisk() {
    // SQLite holds a pointer to this member, so it must let go before the object dies. Connections
    // opened through it have to be closed by then as well.
    sqlite3_vfs_unregister(&vfs_);
    gDisk = nullptr;
}

FaultyDisk::Mode FaultyDisk::Now() {
    return gDisk ? gDisk->mode_.load() : Mode::Working;
}

}  // namespace plimo::test
