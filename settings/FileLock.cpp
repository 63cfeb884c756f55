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
    : m_files(files) {
    const int fd = m_files.Open(lockFile.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd < 0) {
        m_error =
            "opening the lock file \"" + lockFile.string() + "\" failed: " + std::strerror(errno);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (m_files.Lock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            m_error = "locking \"" + lockFile.string() + "\" failed: " + std::strerror(errno);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            m_timedOut = true;
            m_error = "\"" + lockFile.string() + "\" is locked by another running copy of Vantrel";
            break;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
    m_files.Close(fd);
}

FileLock::~FileLock() {
    if (m_fd >= 0) {
        m_files.Lock(m_fd, LOCK_UN);
        m_files.Close(m_fd);
    }
}

}  // namespace vantrel
