// The lock beside the settings file: held by one copy at a time, and gone from the folder once
// let go, also when another copy waited on the file its holder removed.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "TempFolder.h"
#include "fileio/FileOperations.h"
#include "settings/FileLock.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(FileLock, TheLockFileGoesWithTheLock) {
    test::TempFolder folder;
    const fs::path lockFile = folder.File("Vantrel.reg.lock");
    {
        FileLock first(FileOperations::System(), lockFile, 200ms);
        ASSERT_TRUE(first.Held()) << first.Error();
        EXPECT_TRUE(fs::exists(lockFile));
        FileLock second(FileOperations::System(), lockFile, 100ms);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.TimedOut());
    }
    EXPECT_FALSE(fs::exists(lockFile)) << "an empty lock file stays behind";
    {
        FileLock again(FileOperations::System(), lockFile, 200ms);
        EXPECT_TRUE(again.Held()) << again.Error();
    }
    EXPECT_EQ(folder.EntryCount(), 0u);
}

// The holder before removes the file between this copy's open and its lock: the lock it then
// gets is on a file no longer there, which would lock nobody out. It tries again on the file now
// at the path.
class RemovedBeforeTheLock final : public FileOperations {
  public:
    explicit RemovedBeforeTheLock(fs::path path) : m_path(std::move(path)) {}
    int Lock(int fd, int operation) override {
        if ((operation & LOCK_EX) && !m_removed) {
            m_removed = true;
            fs::remove(m_path);
        }
        return FileOperations::Lock(fd, operation);
    }

  private:
    fs::path m_path;
    bool m_removed = false;
};

TEST(FileLock, ALockOnAFileRemovedMeanwhileIsTakenAgain) {
    test::TempFolder folder;
    const fs::path lockFile = folder.File("Vantrel.reg.lock");
    RemovedBeforeTheLock files(lockFile);
    {
        FileLock lock(files, lockFile, 200ms);
        ASSERT_TRUE(lock.Held()) << lock.Error();
        ASSERT_TRUE(fs::exists(lockFile)) << "held on a file no longer at the path";
        // Another copy finds it locked.
        FileLock other(FileOperations::System(), lockFile, 100ms);
        EXPECT_TRUE(other.TimedOut());
    }
    EXPECT_FALSE(fs::exists(lockFile));
}

}  // namespace
}  // namespace vantrel
