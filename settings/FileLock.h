#pragma once
// An exclusive lock on "<file>.lock" beside the settings file, held while a running copy reads,
// merges and rewrites it. A separate lock file is used because the settings file itself is
// replaced by rename, which would leave a lock on the old one behind. The holder removes the
// lock file as it lets go, so none stays beside the settings file; a copy that opened the file
// before it went finds, once it holds its lock, that the path names another file or none, and
// tries again on the file now there.

#include <chrono>
#include <filesystem>
#include <string>

#include "fileio/FileOperations.h"

namespace vantrel {

class FileLock {
  public:
    // Waits for the lock, but no longer than `wait`: another copy that holds it for longer has
    // hung, or is a debugger's. Held() tells whether it was obtained, Error() why not.
    FileLock(FileOperations& files, const std::filesystem::path& lockFile,
             std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return m_fd >= 0; }
    // Another process held the lock for the whole wait.
    bool TimedOut() const { return m_timedOut; }
    const std::string& Error() const { return m_error; }

  private:
    FileOperations& m_files;
    std::filesystem::path m_path;
    int m_fd = -1;
    bool m_timedOut = false;
    std::string m_error;
};

}  // namespace vantrel
