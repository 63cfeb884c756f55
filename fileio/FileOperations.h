#pragma once
// The file-system calls that reading and replacing files go through. Each is a virtual with the
// POSIX contract (-1 and errno on failure), so tests can make any single step fail: creating the
// temporary file, writing it, flushing it, renaming it, reading, locking, looking a file up.

#include <sys/stat.h>
#include <sys/types.h>

namespace vantrel {

class FileOperations {
  public:
    virtual ~FileOperations() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, size_t size);
    // pread: from `offset`, leaving the descriptor's own place where it is.
    virtual ssize_t ReadAt(int fd, void* buffer, size_t size, off_t offset);
    virtual ssize_t Write(int fd, const void* buffer, size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Lock(int fd, int operation);
    virtual int ChangeMode(int fd, mode_t mode);
    // stat (through symbolic links), lstat (of the link itself) and fstat.
    virtual int Stat(const char* path, struct stat* info);
    virtual int LinkStat(const char* path, struct stat* info);
    virtual int FileStat(int fd, struct stat* info);
    // readlink: the link's text, not terminated; its length.
    virtual ssize_t ReadLink(const char* path, char* buffer, size_t size);
    virtual int Rename(const char* from, const char* to);
    // Fails with EEXIST instead of replacing an existing target.
    virtual int RenameNoReplace(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int MakeDirectory(const char* path, mode_t mode);

    // The real calls, shared by everything that is not under test.
    static FileOperations& System();
};

}  // namespace vantrel
