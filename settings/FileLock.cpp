#include "settings/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace vantrel {

namespace {
constexpr std::chrono::milliseconds kRetryInterval{50};
}

FileLock::FileLock(FileOperations& files, const std::filesystem::path& lockFile,
                   std::chrono::milliseconds wait)
    : m_files(files), m_path(lockFile) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int fd = m_files.Open(lockFile.c_str(), O_RDWR | O_CREAT, 0666);
        if (fd < 0) {
            m_error = "opening the lock file \"" + lockFile.string() +
                      "\" failed: " + std::strerror(errno);
            return;
        }
        bool retry = false;
        for (;;) {
            if (m_files.Lock(fd, LOCK_EX | LOCK_NB) == 0) {
                // The holder before may have removed the file between our open and our lock:
                // a lock on a file no longer at the path locks nobody out.
                struct stat held {};
                struct stat named {};
                if (m_files.FileStat(fd, &held) == 0 &&
                    m_files.Stat(lockFile.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                    held.st_ino == named.st_ino) {
                    m_fd = fd;
                    return;
                }
                retry = true;
                break;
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
                m_error =
                    "\"" + lockFile.string() + "\" is locked by another running copy of Vantrel";
                break;
            }
            std::this_thread::sleep_for(kRetryInterval);
        }
        m_files.Close(fd);
        if (!retry) {
            return;
        }
    }
}

FileLock::~FileLock() {
    if (m_fd >= 0) {
        // Removed while still held, so no other copy can take a lock on it meanwhile and keep a
        // file that is no longer there.
        m_files.Unlink(m_path.c_str());
        m_files.Lock(m_fd, LOCK_UN);
        m_files.Close(m_fd);
    }
}

}  // namespace vantrel
