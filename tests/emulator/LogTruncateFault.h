#pragma once

#include <sqlite3.h>

#include <cstring>

// A disk that fails to cut a store's write-ahead log short, for this process: while it lasts, every
// database SQLite opens goes through a file system whose truncation of a "-wal" file answers an I/O
// error, as a checkpoint that empties the log meets it. Everything else works as it did.
class TLogTruncateFault
{
public:
    TLogTruncateFault()
    {
        Base() = sqlite3_vfs_find(nullptr);
        FVfs = *Base();
        FVfs.zName = "logtruncatefault";
        FVfs.xOpen = &Open;
        sqlite3_vfs_register(&FVfs, 1);
    }
    ~TLogTruncateFault() { sqlite3_vfs_unregister(&FVfs); }
    TLogTruncateFault(const TLogTruncateFault &) = delete;
    TLogTruncateFault &operator=(const TLogTruncateFault &) = delete;

private:
    static sqlite3_vfs *&Base()
    {
        static sqlite3_vfs *base = nullptr;
        return base;
    }

    // A log's file as the system's, but for its truncation.
    static int Open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
    {
        const int code = Base()->xOpen(Base(), name, file, flags, outFlags);
        if (code != SQLITE_OK || !(flags & SQLITE_OPEN_WAL) || !file->pMethods)
            return code;
        static sqlite3_io_methods methods;
        std::memcpy(&methods, file->pMethods, sizeof methods);
        methods.xTruncate = [](sqlite3_file *, sqlite3_int64) { return SQLITE_IOERR_TRUNCATE; };
        file->pMethods = &methods;
        return code;
    }

    sqlite3_vfs FVfs{};
};
