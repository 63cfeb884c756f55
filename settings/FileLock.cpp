#include "settings/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

namespace vantrel {

FileLock::FileLock(FileOperations& files, const std::filesystem::path& lockFile) : files_(files) {
    const int fd = files_.Open(lockFile.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd < 0) {
        error_ =
            "opening the lock file \"" + lockFile.string() + "\" failed: " + std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = files_.Lock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        error_ = "locking \"" + lockFile.string() + "\" failed: " + std::strerror(errno);
        files_.Close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        files_.Lock(fd_, LOCK_UN);
        files_.Close(fd_);
    }
}

}  // namespace vantrel
