#pragma once
// File operations that fail at one chosen step with a chosen error, to show that no failure of
// the write path damages the settings file.

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cerrno>

#include "fileio/FileOperations.h"

class FaultyFiles : public vantrel::FileOperations {
  public:
    enum class Step { None, CreateTemporary, Write, Flush, Close, Rename, Lock, OpenForReading };

    Step failAt = Step::None;
    int error = EIO;
    // Hands out at most this many bytes per write, as a full pipe or a signal would.
    std::size_t writeChunk = 0;

    int Open(const char* path, int flags, mode_t mode) override {
        if (failAt == Step::CreateTemporary && (flags & O_EXCL)) {
            return Fail();
        }
        if (failAt == Step::OpenForReading && (flags & O_ACCMODE) == O_RDONLY &&
            !(flags & O_DIRECTORY)) {
            return Fail();
        }
        const int fd = FileOperations::Open(path, flags, mode);
        if (flags & O_EXCL) {
            temporaryFd_ = fd;
        }
        return fd;
    }
    ssize_t Write(int fd, const void* buffer, size_t size) override {
        if (failAt == Step::Write) {
            return Fail();
        }
        return FileOperations::Write(fd, buffer, writeChunk ? std::min(size, writeChunk) : size);
    }
    int Sync(int fd) override {
        return (failAt == Step::Flush && fd == temporaryFd_) ? Fail() : FileOperations::Sync(fd);
    }
    int Close(int fd) override {
        const int result = FileOperations::Close(fd);
        return (failAt == Step::Close && fd == temporaryFd_) ? Fail() : result;
    }
    int Rename(const char* from, const char* to) override {
        return failAt == Step::Rename ? Fail() : FileOperations::Rename(from, to);
    }
    int Lock(int fd, int operation) override {
        return (failAt == Step::Lock && (operation & LOCK_EX)) ? Fail()
                                                              : FileOperations::Lock(fd, operation);
    }

  private:
    int Fail() const {
        errno = error;
        return -1;
    }
    int temporaryFd_ = -1;
};
