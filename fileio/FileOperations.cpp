/*
 * Passes file calls to the operating system and leaves results and errno as the system set them.
 * Nothing is retried here: interrupted calls and short transfers reach the caller, where ReadSome,
 * ReadSomeAt and WriteAll deal with them. Open and RenameNoReplace do more than forward: one adds
 * a flag, the other has a second way to its result.
 */
#include "fileio/FileOperations.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vantrel {

// O_CLOEXEC keeps the descriptor out of programs this process executes.
int FileOperations::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags | O_CLOEXEC, mode);
}

ssize_t FileOperations::Read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t FileOperations::ReadAt(int fd, void* buffer, size_t size, off_t offset) {
    return ::pread(fd, buffer, size, offset);
}

ssize_t FileOperations::Write(int fd, const void* buffer, size_t size) {
    return ::write(fd, buffer, size);
}

int FileOperations::Sync(int fd) {
    return ::fsync(fd);
}

int FileOperations::Close(int fd) {
    return ::close(fd);
}

int FileOperations::Lock(int fd, int operation) {
    return ::flock(fd, operation);
}

int FileOperations::ChangeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int FileOperations::Stat(const char* path, struct stat* info) {
    return ::stat(path, info);
}

int FileOperations::LinkStat(const char* path, struct stat* info) {
    return ::lstat(path, info);
}

int FileOperations::FileStat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}

ssize_t FileOperations::ReadLink(const char* path, char* buffer, size_t size) {
    return ::readlink(path, buffer, size);
}

int FileOperations::Rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int FileOperations::RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These two mean the flag or the call is unsupported; any other error, such as EEXIST for a
    // taken name, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
    // File systems without RENAME_NOREPLACE: a hard link cannot replace either.
    if (::link(from, to) != 0) {
        return -1;
    }
    // Until this succeeds, the file has both names.
    return ::unlink(from);
}

int FileOperations::Unlink(const char* path) {
    return ::unlink(path);
}

int FileOperations::MakeDirectory(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

// The object holds no state, so one instance serves every caller.
FileOperations& FileOperations::System() {
    static FileOperations operations;
    return operations;
}

}  // namespace vantrel
