#pragma once
// File operations that fail where a test says, with a chosen error: at one named step of a write
// or a read (`failAt`), or at exactly the n-th call of any kind (`failCall`), so a test can make
// every single call of a save fail in turn. Shows that no failure damages the settings file.

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>

#include "fileio/FileOperations.h"

namespace vantrel::test {

class FaultyFiles : public FileOperations {
  public:
    enum class Step { None, CreateTemporary, Write, Flush, Close, Rename, Lock, OpenForReading };

    Step failAt = Step::None;
    int failCall = 0;  // counting from 1; 0: no call fails for its number
    int calls = 0;     // the calls made so far
    int error = EIO;
    // Hands out at most this many bytes per write, as a full pipe or a signal would.
    std::size_t writeChunk = 0;

    int Open(const char* path, int flags, mode_t mode) override {
        if (NextCallFails() || (failAt == Step::CreateTemporary && (flags & O_EXCL)) ||
            (failAt == Step::OpenForReading && (flags & O_ACCMODE) == O_RDONLY &&
             !(flags & O_DIRECTORY))) {
            return Fail();
        }
        const int fd = FileOperations::Open(path, flags, mode);
        if (flags & O_EXCL) {
            m_temporaryFd = fd;
        }
        return fd;
    }
    ssize_t Read(int fd, void* buffer, size_t size) override {
        return NextCallFails() ? Fail() : FileOperations::Read(fd, buffer, size);
    }
    ssize_t Write(int fd, const void* buffer, size_t size) override {
        if (NextCallFails() || failAt == Step::Write) {
            return Fail();
        }
        return FileOperations::Write(fd, buffer, writeChunk ? std::min(size, writeChunk) : size);
    }
    int Sync(int fd) override {
        return NextCallFails() || (failAt == Step::Flush && fd == m_temporaryFd)
                   ? Fail()
                   : FileOperations::Sync(fd);
    }
    int Close(int fd) override {
        const int result = FileOperations::Close(fd);  // the descriptor is gone either way
        return NextCallFails() || (failAt == Step::Close && fd == m_temporaryFd) ? Fail() : result;
    }
    int Lock(int fd, int operation) override {
        return NextCallFails() || (failAt == Step::Lock && (operation & LOCK_EX))
                   ? Fail()
                   : FileOperations::Lock(fd, operation);
    }
    int ChangeMode(int fd, mode_t mode) override {
        return NextCallFails() ? Fail() : FileOperations::ChangeMode(fd, mode);
    }
    int Stat(const char* path, struct stat* info) override {
        return NextCallFails() ? Fail() : FileOperations::Stat(path, info);
    }
    int LinkStat(const char* path, struct stat* info) override {
        return NextCallFails() ? Fail() : FileOperations::LinkStat(path, info);
    }
    int FileStat(int fd, struct stat* info) override {
        return NextCallFails() ? Fail() : FileOperations::FileStat(fd, info);
    }
    ssize_t ReadLink(const char* path, char* buffer, size_t size) override {
        return NextCallFails() ? Fail() : FileOperations::ReadLink(path, buffer, size);
    }
    int Rename(const char* from, const char* to) override {
        return NextCallFails() || failAt == Step::Rename ? Fail()
                                                         : FileOperations::Rename(from, to);
    }
    int RenameNoReplace(const char* from, const char* to) override {
        return NextCallFails() ? Fail() : FileOperations::RenameNoReplace(from, to);
    }
    int Unlink(const char* path) override {
        return NextCallFails() ? Fail() : FileOperations::Unlink(path);
    }
    int MakeDirectory(const char* path, mode_t mode) override {
        return NextCallFails() ? Fail() : FileOperations::MakeDirectory(path, mode);
    }

  private:
    bool NextCallFails() { return ++calls == failCall; }
    int Fail() const {
        errno = error;
        return -1;
    }
    int m_temporaryFd = -1;
};

}  // namespace vantrel::test
