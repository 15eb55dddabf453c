/*
 * Wraps every SQLite file opened through the layer in a FaultFile. FaultFile counts reads and
 * writes and, following the current plan, returns an I/O or disk-full error, or raises SIGKILL, at
 * a numbered operation. The plan and the counters are file-scope globals, so they are shared by
 * every file. setPlan resets them all at once, and the accessors report totals across all files.
 */
#include "tests/support/FaultVfs.h"

#include "common/storage/ForwardingVfs.h"

#include <atomic>
#include <csignal>
#include <memory>

namespace {

FaultVfs::Plan g_plan;
std::atomic<int> g_reads {0};
std::atomic<int> g_writes {0};
std::atomic<int> g_mutations {0};
std::atomic<bool> g_injected {false};

// Writes, truncates, syncs and removes share this one count. SIGKILL is raised when the count
// reaches killAt, before that operation touches the file; a killAt of 0 never fires.
void mutation()
{
    const int n = ++g_mutations;
    if (g_plan.killAt && n == g_plan.killAt)
        std::raise(SIGKILL);
}

class FaultFile : public ForwardingVfs::File {
public:
    int read(void *buffer, int amount, sqlite3_int64 offset) override
    {
        const int n = ++g_reads;
        if (g_plan.failReadAt && n == g_plan.failReadAt) {
            g_injected = true;
            return SQLITE_IOERR_READ;
        }
        return File::read(buffer, amount, offset);
    }

    int write(const void *buffer, int amount, sqlite3_int64 offset) override
    {
        // The write counts as a mutation before any fault check, so a kill planned for the same
        // operation comes first.
        const int n = ++g_writes;
        mutation();
        if (g_plan.failWriteAt && n == g_plan.failWriteAt) {
            g_injected = true;
            return SQLITE_IOERR_WRITE;
        }
        // From diskFullAt on, every write fails, as on a full disk; a value of 0 never fires.
        if (g_plan.diskFullAt && n >= g_plan.diskFullAt) {
            g_injected = true;
            return SQLITE_FULL;
        }
        return File::write(buffer, amount, offset);
    }

    int truncate(sqlite3_int64 size) override
    {
        mutation();
        return File::truncate(size);
    }

    int sync(int flags) override
    {
        mutation();
        return File::sync(flags);
    }

    int fetch(sqlite3_int64, int, void **mapped) override
    {
        *mapped = nullptr; // every read goes through read()
        return SQLITE_OK;
    }
};

class FaultLayer : public ForwardingVfs {
public:
    FaultLayer()
        : ForwardingVfs("vekfault")
    {
    }

protected:
    int open(const char *name, sqlite3_file *file, int flags, int *outFlags) override
    {
        return openWrapped(name, file, flags, outFlags, std::make_unique<FaultFile>());
    }

    int remove(const char *name, int syncDir) override
    {
        mutation();
        return ForwardingVfs::remove(name, syncDir);
    }
};

} // namespace

bool FaultVfs::install()
{
    // SQLite keeps the VFS until the process ends.
    static auto *layer = new FaultLayer;
    // Function-local statics make installation happen once; later calls return the first result.
    static const bool installed = layer->install();
    return installed;
}

void FaultVfs::setPlan(const Plan &plan)
{
    g_plan = plan;
    // Counting restarts from zero, so the plan's positions refer to operations made after this
    // call.
    g_reads = 0;
    g_writes = 0;
    g_mutations = 0;
    g_injected = false;
}

int FaultVfs::reads()
{
    return g_reads;
}

int FaultVfs::writes()
{
    return g_writes;
}

int FaultVfs::mutations()
{
    return g_mutations;
}

bool FaultVfs::injected()
{
    return g_injected;
}
