/*
 * Wraps SQLite's default VFS in a copy with its own open call. Open puts a small File header in
 * front of the real file's storage, and SQLite's calls on that file go through one shared method
 * table that steps over the header and forwards them. Read and write first check the limits kept
 * in the FaultyDisk. Each header points back to that object, so connections opened through it must
 * be closed before it goes.
 */
#pragma once
// A disk that runs out of space, or whose reads fail, for the store's tests: an
// SQLite file system installed as the default over the real one. While
// installed, a write that would grow the files it opened past the quota
// fails as a full disk does, and reads of one page of a database file fail
// as a bad sector does. Lift the quota to give the space back.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string>

namespace tw::test {

class FaultyDisk {
public:
    // The real VFS is looked up before this one is registered; afterwards the same lookup would
    // return the wrapper itself.
    FaultyDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "tw-faulty-disk";
        // SQLite allocates this many bytes for a file before it calls xOpen, so the size has to
        // cover the header and the real file behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        Self() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        Self() = nullptr;
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Bytes all open files may hold together; no limit by default.
    void SetQuota(int64_t bytes) { quota_ = bytes; }
    void LiftQuota() { quota_ = std::numeric_limits<int64_t>::max(); }
    // Bytes the open files hold now.
    int64_t Used() const {
        // Sizes are asked for at each call, so truncating a file frees its space at once, and a
        // closed file no longer counts even if it stays on the disk.
        int64_t total = 0;
        for (const File* f : files_) total += f->Size();
        return total;
    }
    // Reads touching page `page` (from 1, of `pageSize` bytes) of a main
    // database file fail; 0 reads everything again.
    void FailReadsOfPage(int64_t page, int64_t pageSize = 4096) {
        badPage_ = page;
        pageSize_ = pageSize;
    }
    int FullWrites() const { return fullWrites_; }

private:
    // base comes first so that SQLite's pointer to it is also a pointer to the File. With 8-byte
    // pointers the header takes 32 bytes, and this + 1 is the real file at byte 32.
    struct File {
        sqlite3_file base;
        const sqlite3_io_methods* methods;
        FaultyDisk* disk;
        bool mainDb;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
        const sqlite3_file* Real() const { return reinterpret_cast<const sqlite3_file*>(this + 1); }
        int64_t Size() const {
            sqlite3_int64 size = 0;
            auto* real = const_cast<sqlite3_file*>(Real());
            real->pMethods->xFileSize(real, &size);
            return size;
        }
    };

    static FaultyDisk*& Self() {
        static FaultyDisk* self = nullptr;
        return self;
    }
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
        File* f = Of(file);
        std::memset(f, 0, sizeof(File));
        // Passes real_ and not vfs, because the real open may look for its own data in pAppData,
        // which in the copy holds the FaultyDisk.
        const int rc = disk->real_->xOpen(disk->real_, name, f->Real(), flags, outFlags);
        if (rc != SQLITE_OK) {
            // SQLite calls xClose even after a failed open if pMethods is set.
            f->base.pMethods = nullptr;
            return rc;
        }
        f->disk = disk;
        f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        f->methods = f->Real()->pMethods;
        static const sqlite3_io_methods methods = MakeMethods();
        f->base.pMethods = &methods;
        disk->files_.insert(f);
        return SQLITE_OK;
    }

    static sqlite3_io_methods MakeMethods() {
        sqlite3_io_methods m{};
        // Version 3 announces the shared-memory and fetch entries below, so the real file's table
        // must have them too.
        m.iVersion = 3;
        m.xClose = [](sqlite3_file* p) {
            File* f = Of(p);
            // Leaves the set before the real close, so that Used() doesn't ask a closed file for
            // its size.
            f->disk->files_.erase(f);
            return f->methods->xClose(f->Real());
        };
        m.xRead = [](sqlite3_file* p, void* out, int amount, sqlite3_int64 offset) {
            File* f = Of(p);
            const FaultyDisk& d = *f->disk;
            if (f->mainDb && d.badPage_ > 0) {
                // Page 3 of 4096 bytes covers offsets 8192 to 12287. A read of 4096 bytes at 4096
                // ends just before it and passes; one at 8192 fails.
                const int64_t start = (d.badPage_ - 1) * d.pageSize_;
                if (offset < start + d.pageSize_ && offset + amount > start) return SQLITE_IOERR_READ;
            }
            return f->methods->xRead(f->Real(), out, amount, offset);
        };
        m.xWrite = [](sqlite3_file* p, const void* data, int amount, sqlite3_int64 offset) {
            File* f = Of(p);
            FaultyDisk& d = *f->disk;
            const int64_t size = f->Size();
            // Only bytes past the end count. In a lone 8192-byte file, 4096 bytes at offset 4096
            // add nothing and pass whatever the quota, while the same at 8192 add 4096 and fail if
            // the quota is 10000.
            const int64_t growth = offset + amount > size ? offset + amount - size : 0;
            if (growth > 0 && d.Used() + growth > d.quota_) {
                ++d.fullWrites_;
                return SQLITE_FULL;
            }
            return f->methods->xWrite(f->Real(), data, amount, offset);
        };
        m.xTruncate = [](sqlite3_file* p, sqlite3_int64 size) { return Of(p)->methods->xTruncate(Of(p)->Real(), size); };
        m.xSync = [](sqlite3_file* p, int flags) { return Of(p)->methods->xSync(Of(p)->Real(), flags); };
        m.xFileSize = [](sqlite3_file* p, sqlite3_int64* size) {
            return Of(p)->methods->xFileSize(Of(p)->Real(), size);
        };
        m.xLock = [](sqlite3_file* p, int lock) { return Of(p)->methods->xLock(Of(p)->Real(), lock); };
        m.xUnlock = [](sqlite3_file* p, int lock) { return Of(p)->methods->xUnlock(Of(p)->Real(), lock); };
        m.xCheckReservedLock = [](sqlite3_file* p, int* out) {
            return Of(p)->methods->xCheckReservedLock(Of(p)->Real(), out);
        };
        m.xFileControl = [](sqlite3_file* p, int op, void* arg) {
            return Of(p)->methods->xFileControl(Of(p)->Real(), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* p) { return Of(p)->methods->xSectorSize(Of(p)->Real()); };
        m.xDeviceCharacteristics = [](sqlite3_file* p) {
            return Of(p)->methods->xDeviceCharacteristics(Of(p)->Real());
        };
        m.xShmMap = [](sqlite3_file* p, int region, int size, int extend, void volatile** out) {
            return Of(p)->methods->xShmMap(Of(p)->Real(), region, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* p, int offset, int n, int flags) {
            return Of(p)->methods->xShmLock(Of(p)->Real(), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* p) { Of(p)->methods->xShmBarrier(Of(p)->Real()); };
        m.xShmUnmap = [](sqlite3_file* p, int deleteFlag) { return Of(p)->methods->xShmUnmap(Of(p)->Real(), deleteFlag); };
        m.xFetch = [](sqlite3_file* p, sqlite3_int64 offset, int amount, void** out) {
            return Of(p)->methods->xFetch(Of(p)->Real(), offset, amount, out);
        };
        m.xUnfetch = [](sqlite3_file* p, sqlite3_int64 offset, void* at) {
            return Of(p)->methods->xUnfetch(Of(p)->Real(), offset, at);
        };
        return m;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    // Points into memory SQLite owns; an entry holds from a successful Open until xClose.
    std::set<File*> files_;
    int64_t quota_ = std::numeric_limits<int64_t>::max();
    int64_t badPage_ = 0, pageSize_ = 4096;
    int fullWrites_ = 0;
};

}  // namespace tw::test
