/*
 * Connects SQLite's C tables of VFS and file functions to the virtual methods of ForwardingVfs and
 * its File. install() takes its sizes and version from the current default VFS, points pAppData at
 * this object and registers the VFS as the new default. SQLite allocates each file as one block: a
 * Slot that holds the File pointer, then room for the lower VFS's own file. openWrapped opens the
 * lower file into that room and picks one of three static method tables by the lower file's
 * iVersion. Each table entry finds the File through the Slot and calls its virtuals, which by
 * default call the file underneath; xClose deletes the File afterwards.
 */
#include "common/storage/ForwardingVfs.h"

#include <algorithm>
#include <new>

namespace {

// What SQLite allocates for a file of this layer: the slot, then the lower VFS's file.
struct Slot {
    // base must come first, so the sqlite3_file pointer SQLite passes in can be cast to Slot; its
    // pMethods is the table SQLite calls.
    sqlite3_file base;
    // Owned by the slot from a successful openWrapped until xClose; it is null before that and
    // after.
    ForwardingVfs::File *file;
};

// Rounds Slot's size up to a multiple of 8, so the lower file that starts right after it is 8-byte
// aligned. For example, 12 bytes become (12 + 7) & ~7 = 16, and 16 stays 16.
constexpr int kSlotSize = (sizeof(Slot) + 7) & ~7;

Slot *slotOf(sqlite3_file *file)
{
    return reinterpret_cast<Slot *>(file);
}

ForwardingVfs::File *objectOf(sqlite3_file *file)
{
    return slotOf(file)->file;
}

// The lower VFS's file starts kSlotSize bytes into the block; install() adds kSlotSize to szOsFile
// so there is room for it.
sqlite3_file *realSlot(sqlite3_file *file)
{
    return reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + kSlotSize);
}

} // namespace

struct ForwardingVfs::Calls {
    // install() stored this object in pAppData, so the cast recovers it, and virtual calls then
    // reach a derived layer's overrides.
    static ForwardingVfs *self(sqlite3_vfs *vfs) { return static_cast<ForwardingVfs *>(vfs->pAppData); }
    // m_base is whichever VFS was the default when install() ran.
    static sqlite3_vfs *below(sqlite3_vfs *vfs) { return self(vfs)->m_base; }

    static int xOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
    {
        return self(vfs)->open(name, file, flags, outFlags);
    }
    static int xDelete(sqlite3_vfs *vfs, const char *name, int syncDir) { return self(vfs)->remove(name, syncDir); }
    static int xAccess(sqlite3_vfs *vfs, const char *name, int flags, int *result)
    {
        return self(vfs)->access(name, flags, result);
    }
    static int xFullPathname(sqlite3_vfs *vfs, const char *name, int size, char *out)
    {
        return self(vfs)->fullPathname(name, size, out);
    }
    // The dynamic-loading, randomness, sleep, time and system-call entries have no virtual hook;
    // they go straight to the VFS below.
    static void *xDlOpen(sqlite3_vfs *vfs, const char *name) { return below(vfs)->xDlOpen(below(vfs), name); }
    static void xDlError(sqlite3_vfs *vfs, int size, char *message) { below(vfs)->xDlError(below(vfs), size, message); }
    static void (*xDlSym(sqlite3_vfs *vfs, void *handle, const char *symbol))(void)
    {
        return below(vfs)->xDlSym(below(vfs), handle, symbol);
    }
    static void xDlClose(sqlite3_vfs *vfs, void *handle) { below(vfs)->xDlClose(below(vfs), handle); }
    static int xRandomness(sqlite3_vfs *vfs, int size, char *out)
    {
        return below(vfs)->xRandomness(below(vfs), size, out);
    }
    static int xSleep(sqlite3_vfs *vfs, int microseconds) { return below(vfs)->xSleep(below(vfs), microseconds); }
    static int xCurrentTime(sqlite3_vfs *vfs, double *now) { return below(vfs)->xCurrentTime(below(vfs), now); }
    static int xGetLastError(sqlite3_vfs *vfs, int size, char *message)
    {
        // The lower VFS may leave xGetLastError null; in that case this reports 0.
        return below(vfs)->xGetLastError ? below(vfs)->xGetLastError(below(vfs), size, message) : 0;
    }
    // Installed only when m_vfs.iVersion is at least 2, and that version never exceeds the lower
    // VFS's version, so the lower entry exists.
    static int xCurrentTimeInt64(sqlite3_vfs *vfs, sqlite3_int64 *now)
    {
        return below(vfs)->xCurrentTimeInt64(below(vfs), now);
    }
    static int xSetSystemCall(sqlite3_vfs *vfs, const char *name, sqlite3_syscall_ptr call)
    {
        return below(vfs)->xSetSystemCall(below(vfs), name, call);
    }
    static sqlite3_syscall_ptr xGetSystemCall(sqlite3_vfs *vfs, const char *name)
    {
        return below(vfs)->xGetSystemCall(below(vfs), name);
    }
    static const char *xNextSystemCall(sqlite3_vfs *vfs, const char *name)
    {
        return below(vfs)->xNextSystemCall(below(vfs), name);
    }

    // Returns the lower file's close result, but the File is deleted either way. Clearing pMethods
    // makes fileOf return null for the closed file.
    static int xClose(sqlite3_file *file)
    {
        Slot *slot = slotOf(file);
        const int rc = slot->file->close();
        delete slot->file;
        slot->file = nullptr;
        slot->base.pMethods = nullptr;
        return rc;
    }
    static int xRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
    {
        return objectOf(file)->read(buffer, amount, offset);
    }
    static int xWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
    {
        return objectOf(file)->write(buffer, amount, offset);
    }
    static int xTruncate(sqlite3_file *file, sqlite3_int64 size) { return objectOf(file)->truncate(size); }
    static int xSync(sqlite3_file *file, int flags) { return objectOf(file)->sync(flags); }
    static int xFileSize(sqlite3_file *file, sqlite3_int64 *size) { return objectOf(file)->fileSize(size); }
    static int xLock(sqlite3_file *file, int level) { return objectOf(file)->lock(level); }
    static int xUnlock(sqlite3_file *file, int level) { return objectOf(file)->unlock(level); }
    static int xCheckReservedLock(sqlite3_file *file, int *result) { return objectOf(file)->checkReservedLock(result); }
    static int xFileControl(sqlite3_file *file, int op, void *argument)
    {
        return objectOf(file)->fileControl(op, argument);
    }
    static int xSectorSize(sqlite3_file *file) { return objectOf(file)->sectorSize(); }
    static int xDeviceCharacteristics(sqlite3_file *file) { return objectOf(file)->deviceCharacteristics(); }
    static int xShmMap(sqlite3_file *file, int region, int regionSize, int extend, void volatile **mapped)
    {
        return objectOf(file)->shmMap(region, regionSize, extend, mapped);
    }
    static int xShmLock(sqlite3_file *file, int offset, int count, int flags)
    {
        return objectOf(file)->shmLock(offset, count, flags);
    }
    static void xShmBarrier(sqlite3_file *file) { objectOf(file)->shmBarrier(); }
    static int xShmUnmap(sqlite3_file *file, int deleteFlag) { return objectOf(file)->shmUnmap(deleteFlag); }
    static int xFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **mapped)
    {
        return objectOf(file)->fetch(offset, amount, mapped);
    }
    static int xUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *mapped)
    {
        return objectOf(file)->unfetch(offset, mapped);
    }

    // Version 1 leaves the shm and fetch entries null, version 2 adds the shm entries, and version
    // 3 adds fetch and unfetch. Because the function is constexpr, all three tables are built at
    // compile time.
    static constexpr sqlite3_io_methods table(int version)
    {
        sqlite3_io_methods m {};
        m.iVersion = version;
        m.xClose = xClose;
        m.xRead = xRead;
        m.xWrite = xWrite;
        m.xTruncate = xTruncate;
        m.xSync = xSync;
        m.xFileSize = xFileSize;
        m.xLock = xLock;
        m.xUnlock = xUnlock;
        m.xCheckReservedLock = xCheckReservedLock;
        m.xFileControl = xFileControl;
        m.xSectorSize = xSectorSize;
        m.xDeviceCharacteristics = xDeviceCharacteristics;
        if (version >= 2) {
            m.xShmMap = xShmMap;
            m.xShmLock = xShmLock;
            m.xShmBarrier = xShmBarrier;
            m.xShmUnmap = xShmUnmap;
        }
        if (version >= 3) {
            m.xFetch = xFetch;
            m.xUnfetch = xUnfetch;
        }
        return m;
    }

    // A file offers SQLite no more than the file underneath does.
    static const sqlite3_io_methods methods[3];
};

// The index is iVersion minus 1. Every layer shares these three addresses, which is how fileOf
// recognises a wrapped file whatever class wraps it.
constexpr sqlite3_io_methods ForwardingVfs::Calls::methods[3] = {table(1), table(2), table(3)};

// ---- files: everything goes to the file underneath ---------------------------

int ForwardingVfs::File::close()
{
    // Each default File method hands the call to m_real with its own method table; an override
    // calls the base version to reach the file underneath.
    return m_real->pMethods->xClose(m_real);
}

int ForwardingVfs::File::read(void *buffer, int amount, sqlite3_int64 offset)
{
    return m_real->pMethods->xRead(m_real, buffer, amount, offset);
}

int ForwardingVfs::File::write(const void *buffer, int amount, sqlite3_int64 offset)
{
    return m_real->pMethods->xWrite(m_real, buffer, amount, offset);
}

int ForwardingVfs::File::truncate(sqlite3_int64 size)
{
    return m_real->pMethods->xTruncate(m_real, size);
}

int ForwardingVfs::File::sync(int flags)
{
    return m_real->pMethods->xSync(m_real, flags);
}

int ForwardingVfs::File::fileSize(sqlite3_int64 *size)
{
    return m_real->pMethods->xFileSize(m_real, size);
}

int ForwardingVfs::File::lock(int level)
{
    return m_real->pMethods->xLock(m_real, level);
}

int ForwardingVfs::File::unlock(int level)
{
    return m_real->pMethods->xUnlock(m_real, level);
}

int ForwardingVfs::File::checkReservedLock(int *result)
{
    return m_real->pMethods->xCheckReservedLock(m_real, result);
}

int ForwardingVfs::File::fileControl(int op, void *argument)
{
    return m_real->pMethods->xFileControl(m_real, op, argument);
}

int ForwardingVfs::File::sectorSize()
{
    return m_real->pMethods->xSectorSize(m_real);
}

int ForwardingVfs::File::deviceCharacteristics()
{
    return m_real->pMethods->xDeviceCharacteristics(m_real);
}

// Reached only through tables of version 2 or higher, which openWrapped picks only when the lower
// file's iVersion allows, so this lower entry is present.
int ForwardingVfs::File::shmMap(int region, int regionSize, int extend, void volatile **mapped)
{
    return m_real->pMethods->xShmMap(m_real, region, regionSize, extend, mapped);
}

int ForwardingVfs::File::shmLock(int offset, int count, int flags)
{
    return m_real->pMethods->xShmLock(m_real, offset, count, flags);
}

void ForwardingVfs::File::shmBarrier()
{
    m_real->pMethods->xShmBarrier(m_real);
}

int ForwardingVfs::File::shmUnmap(int deleteFlag)
{
    return m_real->pMethods->xShmUnmap(m_real, deleteFlag);
}

int ForwardingVfs::File::fetch(sqlite3_int64 offset, int amount, void **mapped)
{
    return m_real->pMethods->xFetch(m_real, offset, amount, mapped);
}

int ForwardingVfs::File::unfetch(sqlite3_int64 offset, void *mapped)
{
    return m_real->pMethods->xUnfetch(m_real, offset, mapped);
}

// ---- the VFS -------------------------------------------------------------------

ForwardingVfs::File *ForwardingVfs::fileOf(const sqlite3_file *file)
{
    // A null pMethods covers files that never opened or that xClose has already cleared.
    if (!file || !file->pMethods)
        return nullptr;
    const sqlite3_io_methods *methods = file->pMethods;
    // A file of another VFS, or one opened by openUnwrapped, carries the lower VFS's table, so it
    // fails this test.
    if (methods != &Calls::methods[0] && methods != &Calls::methods[1] && methods != &Calls::methods[2])
        return nullptr;
    // The const_cast is only there to reuse objectOf; nothing is written through the pointer.
    return objectOf(const_cast<sqlite3_file *>(file));
}

ForwardingVfs::ForwardingVfs(const char *name)
{
    m_vfs.zName = name;
}

bool ForwardingVfs::install()
{
    // Initialising first makes sqlite3_vfs_find work even if nothing has used SQLite yet.
    if (sqlite3_initialize() != SQLITE_OK)
        return false;
    // A null name returns the current default, so a second layer installed later sits on top of
    // the first.
    m_base = sqlite3_vfs_find(nullptr);
    if (!m_base)
        return false;
    // The VFS claims no higher version than the layer below, and no higher than 3, the last
    // version whose entries are filled in here.
    m_vfs.iVersion = std::min(m_base->iVersion, 3);
    // SQLite allocates szOsFile bytes per file: the slot plus the lower file's full size.
    m_vfs.szOsFile = kSlotSize + m_base->szOsFile;
    m_vfs.mxPathname = m_base->mxPathname;
    m_vfs.pAppData = this;
    m_vfs.xOpen = Calls::xOpen;
    m_vfs.xDelete = Calls::xDelete;
    m_vfs.xAccess = Calls::xAccess;
    m_vfs.xFullPathname = Calls::xFullPathname;
    m_vfs.xDlOpen = Calls::xDlOpen;
    m_vfs.xDlError = Calls::xDlError;
    m_vfs.xDlSym = Calls::xDlSym;
    m_vfs.xDlClose = Calls::xDlClose;
    m_vfs.xRandomness = Calls::xRandomness;
    m_vfs.xSleep = Calls::xSleep;
    m_vfs.xCurrentTime = Calls::xCurrentTime;
    m_vfs.xGetLastError = Calls::xGetLastError;
    if (m_vfs.iVersion >= 2)
        m_vfs.xCurrentTimeInt64 = Calls::xCurrentTimeInt64;
    if (m_vfs.iVersion >= 3) {
        m_vfs.xSetSystemCall = Calls::xSetSystemCall;
        m_vfs.xGetSystemCall = Calls::xGetSystemCall;
        m_vfs.xNextSystemCall = Calls::xNextSystemCall;
    }
    // The second argument, 1, makes this VFS the default, so connections opened without a VFS name
    // use it.
    return sqlite3_vfs_register(&m_vfs, 1) == SQLITE_OK;
}

int ForwardingVfs::open(const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    // With nothrow new, a failed allocation gives a null pointer, which openWrapped reports as
    // SQLITE_NOMEM.
    return openWrapped(name, file, flags, outFlags, std::unique_ptr<File>(new (std::nothrow) File));
}

int ForwardingVfs::remove(const char *name, int syncDir)
{
    return m_base->xDelete(m_base, name, syncDir);
}

int ForwardingVfs::access(const char *name, int flags, int *result)
{
    return m_base->xAccess(m_base, name, flags, result);
}

int ForwardingVfs::fullPathname(const char *name, int size, char *out)
{
    return m_base->xFullPathname(m_base, name, size, out);
}

// The lower VFS sets file's pMethods to its own table, so fileOf returns null for this file and no
// File object is involved.
int ForwardingVfs::openUnwrapped(const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    return m_base->xOpen(m_base, name, file, flags, outFlags);
}

int ForwardingVfs::openWrapped(
    const char *name, sqlite3_file *file, int flags, int *outFlags, std::unique_ptr<File> wrapper)
{
    // Both fields are cleared before any step can fail, so after a failure SQLite sees no methods
    // to close and fileOf returns null.
    Slot *slot = slotOf(file);
    slot->base.pMethods = nullptr;
    slot->file = nullptr;
    // On every failure return, the unique_ptr deletes the wrapper.
    if (!wrapper)
        return SQLITE_NOMEM;
    sqlite3_file *real = realSlot(file);
    // Cleared first so the check below can tell whether the lower xOpen set a table.
    real->pMethods = nullptr;
    const int rc = m_base->xOpen(m_base, name, real, flags, outFlags);
    if (rc != SQLITE_OK || !real->pMethods) {
        // SQLite closes only what it got methods for: a half-open file underneath is ours to close.
        if (real->pMethods)
            real->pMethods->xClose(real);
        // If the lower VFS reported success but set no methods, the result is SQLITE_CANTOPEN.
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    // pMethods is set last, after the wrapper knows its lower file and the slot owns it, so no
    // table entry can run against a half-built slot.
    wrapper->m_real = real;
    slot->file = wrapper.release();
    // The lower file's version is clamped to 1..3. A lower version-1 file gets methods[0] with no
    // shm entries; a version 3 file, or anything higher, gets methods[2] with fetch.
    slot->base.pMethods = &Calls::methods[std::clamp(real->pMethods->iVersion, 1, 3) - 1];
    return SQLITE_OK;
}
