#pragma once

// A VFS layered over another that passes every call on: VFS calls to the VFS it
// was registered over, file calls to the file that VFS opened. A layer that
// changes a few calls (the page codec, the tests' fault injection) derives from
// it, and from its File, and overrides only those.
//
// SQLite sees C tables of function pointers. They reach the C++ objects through
// pAppData for the VFS and through a pointer stored in front of each file's own
// slot for the files, so one set of tables serves every layer.

#include <sqlite3.h>

#include <memory>

class ForwardingVfs {
public:
    class File {
    public:
        File() = default;
        virtual ~File() = default;
        File(const File &) = delete;
        File &operator=(const File &) = delete;

        // The file object is deleted right after close().
        virtual int close();
        virtual int read(void *buffer, int amount, sqlite3_int64 offset);
        virtual int write(const void *buffer, int amount, sqlite3_int64 offset);
        virtual int truncate(sqlite3_int64 size);
        virtual int sync(int flags);
        virtual int fileSize(sqlite3_int64 *size);
        virtual int lock(int level);
        virtual int unlock(int level);
        virtual int checkReservedLock(int *result);
        virtual int fileControl(int op, void *argument);
        virtual int sectorSize();
        virtual int deviceCharacteristics();
        // Called only when the file underneath offers them (its iVersion).
        virtual int shmMap(int region, int regionSize, int extend, void volatile **mapped);
        virtual int shmLock(int offset, int count, int flags);
        virtual void shmBarrier();
        virtual int shmUnmap(int deleteFlag);
        virtual int fetch(sqlite3_int64 offset, int amount, void **mapped);
        virtual int unfetch(sqlite3_int64 offset, void *mapped);

        // The file underneath, as the VFS below opened it.
        sqlite3_file *real() const { return m_real; }

    private:
        friend class ForwardingVfs;
        sqlite3_file *m_real = nullptr;
    };

    // The object in front of SQLite's `file`, or null when the file was not opened
    // behind a forwarding VFS (a plain file, an in-memory journal, a closed file).
    static File *fileOf(const sqlite3_file *file);

    explicit ForwardingVfs(const char *name);
    virtual ~ForwardingVfs() = default;
    ForwardingVfs(const ForwardingVfs &) = delete;
    ForwardingVfs &operator=(const ForwardingVfs &) = delete;

    // Registers this VFS over the current default one and makes it the default.
    // Call once; SQLite keeps the object until the process ends.
    bool install();
    // The VFS underneath.
    sqlite3_vfs *base() const { return m_base; }

protected:
    // The default puts a plain File in front of every file.
    virtual int open(const char *name, sqlite3_file *file, int flags, int *outFlags);
    virtual int remove(const char *name, int syncDir);
    virtual int access(const char *name, int flags, int *result);
    virtual int fullPathname(const char *name, int size, char *out);

    // Opens `file` as the lower VFS's own file: no later call on it passes this layer.
    int openUnwrapped(const char *name, sqlite3_file *file, int flags, int *outFlags);
    // Opens `file` through the lower VFS behind `wrapper`, which SQLite's file owns
    // from then on; a failed open deletes it at once.
    int openWrapped(const char *name, sqlite3_file *file, int flags, int *outFlags, std::unique_ptr<File> wrapper);

private:
    struct Calls;

    sqlite3_vfs m_vfs {};
    sqlite3_vfs *m_base = nullptr;
};
