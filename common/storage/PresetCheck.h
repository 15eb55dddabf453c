#pragma once

#include <QString>

class Database;

// What stands in the way of reading a preset or of keeping changes in it. The
// checks run at open, before anything is written, so that no edit is made that a
// save could not keep; a failed write is explained the same way.
class PresetCheck {
public:
    enum Problem {
        None,
        Missing,
        NotRegularFile,
        NoPermission,
        NameTooLong,
        NotPreset,
        Damaged,
        NoParameters,
        UnwritableFormat,
        ReadOnly,
        Vanished,
        DiskFull,
        ForeignJournal,
        WriteFailed,
    };

    struct Finding {
        Problem problem = None;
        QString detail; // for the log: SQLite's message, the check's report
        explicit operator bool() const { return problem != None; }
    };

    // The path must name a regular file that can be read: a FIFO or a device
    // would block or never end when read.
    static Finding checkPath(const QString &path);
    // Whether a file of this name can have its rollback journal beside it.
    static bool nameLeavesRoomForJournal(const QString &path);
    // A hot journal beside the file is first rolled back into a private copy of
    // both; unless the result is a sound preset, the journal is moved out of the
    // way (ForeignJournal, detail = its new name) and never reaches the file.
    static Finding checkJournal(const QString &path);
    // Integrity and the parameters table that every save writes to.
    static Finding checkContents(Database &db);
    // Whether a save can write the file in place: UnwritableFormat when SQLite
    // will never write it, ReadOnly or NameTooLong when only Save As can keep changes.
    static Finding checkWritable(Database &db);
    // Why the last write through db failed.
    static Finding writeFailure(const Database &db);
    // Whether a sound preset: integrity, a version and the parameters table.
    static Finding checkPreset(Database &db);
};
