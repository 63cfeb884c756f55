#include "settings/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace vantrel {

namespace {
constexpr std::chrono::milliseconds kRetryInterval{50};
}

FileLock::FileLock(FileOperations& files, const std::filesystem::path& lockFile,
                   std::chrono::milliseconds wait)
    : files_(files) {
    const int fd = files_.Open(lockFile.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd < 0) {
        error_ =
            "opening the lock file \"" + lockFile.string() + "\" failed: " + std::strerror(errno);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (files_.Lock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            error_ = "locking \"" + lockFile.string() + "\" failed: " + std::strerror(errno);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut_ = true;
            error_ = "\"" + lockFile.string() + "\" is locked by another running copy of Vantrel";
            break;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
    files_.Close(fd);
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        files_.Lock(fd_, LOCK_UN);
        files_.Close(fd_);
    }
}

}  // namespace vantrel
