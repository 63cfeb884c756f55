// Replacing a file all-or-nothing: the order of the steps that make it survive a power cut, the
// permissions and links the user set, and no temporary file left behind by a failure, a
// destroyed replacement, a killed earlier run or a signal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PausedChild.h"
#include "TempFolder.h"
#include "fileio/FileError.h"
#include "fileio/FileReplacement.h"
#include "fileio/TemporaryFiles.h"
#include "fileio/WriteTarget.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::FolderEntries;
using test::ReadFile;
using test::TempFolder;

// Records the calls that make a replacement durable, in order.
class RecordingFiles : public FileOperations {
  public:
    std::vector<std::string> calls;

    // The real call is made first and its descriptor kept, so that Sync can tell later what is
    // being flushed. The flags tell the two interesting opens apart; an open with neither flag
    // goes through unrecorded.
    int Open(const char* path, int flags, mode_t mode) override {
        const int fd = FileOperations::Open(path, flags, mode);
        if (flags & O_DIRECTORY) {
            m_folderFd = fd;
            calls.push_back("open folder " + fs::path(path).string());
        } else if (flags & O_EXCL) {
            m_temporaryFd = fd;
            calls.push_back("create temporary");
        }
        return fd;
    }
    int Sync(int fd) override {
        // The folder is compared first because descriptor numbers are reused: if the temporary
        // file is closed before the folder is opened, both members may hold the same number, and a
        // sync after that open means the folder.
        calls.push_back(fd == m_folderFd      ? "sync folder"
                        : fd == m_temporaryFd ? "sync temporary"
                                              : "sync other");
        return FileOperations::Sync(fd);
    }
    int Rename(const char* from, const char* to) override {
        // Recorded before the call is made, so a rename that fails is in the list too.
        calls.push_back("rename");
        return FileOperations::Rename(from, to);
    }

  private:
    // Neither a descriptor nor the -1 of a failed open, so a Sync before the matching open is
    // recorded as "sync other".
    int m_folderFd = -2;
    int m_temporaryFd = -2;
};

// Flushing the file before the rename means the name cannot lead to contents that are not on disk
// yet; flushing the folder afterwards makes the rename itself last. With either step missing or
// moved, a power cut could leave an empty file or the earlier one.
TEST(FileReplacement, FlushesTheFileThenTheFolderAroundTheRename) {
    TempFolder folder;
    RecordingFiles files;
    const WriteTarget target = FindWriteTarget(files, folder.File("out.html"));
    WriteFileAtomically(files, target, "new contents");
    // The whole list is compared, so an extra sync, rename or folder open fails the test as much
    // as a missing one. The target is looked up through the same recorder, so that step must add
    // nothing either.
    EXPECT_EQ(files.calls,
              (std::vector<std::string>{
                  "create temporary", "sync temporary", "rename",
                  "open folder " + fs::path(folder.File("out.html")).parent_path().string(),
                  "sync folder"}));
    EXPECT_EQ(ReadFile(folder.File("out.html")), "new contents");
}

// Three targets go through the same write: a file with a mode of its own, a link to a file in
// another folder, and a name that does not exist yet. A rename puts a new file in place of the old
// one, so the old mode survives only if it is carried over, and a link only if the rename lands on
// the file behind it.
TEST(FileReplacement, KeepsPermissionsAndLinks) {
    TempFolder folder;
    test::WriteFile(folder.File("private.reg"), "old");
    ASSERT_EQ(::chmod(folder.File("private.reg").c_str(), 0600), 0);
    fs::create_directory(folder.File("dotfiles"));
    test::WriteFile(folder.File("dotfiles/linked.reg"), "old");
    ASSERT_EQ(::chmod(folder.File("dotfiles/linked.reg").c_str(), 0640), 0);
    // The link text is relative to the folder the link is in, not to the working folder of the
    // test.
    ASSERT_EQ(::symlink("dotfiles/linked.reg", folder.File("link.reg").c_str()), 0);

    FileOperations& files = FileOperations::System();
    for (const char* name : {"private.reg", "link.reg", "fresh.reg"}) {
        SCOPED_TRACE(name);
        WriteFileAtomically(files, FindWriteTarget(files, folder.File(name)), "new");
        EXPECT_EQ(ReadFile(folder.File(name)), "new");
    }
    EXPECT_EQ(fs::status(folder.File("private.reg")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_symlink(folder.File("link.reg"))) << "the link stays a link";
    // The mode 0640 has to be found on the file the link leads to, which is the one that was
    // replaced.
    EXPECT_EQ(fs::status(folder.File("dotfiles/linked.reg")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. A new file
    // should get the mode a plain open() would give: with a mask of 022, 0666 becomes 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(static_cast<mode_t>(fs::status(folder.File("fresh.reg")).permissions()),
              0666 & ~mask);
}

// rename() asks for rights on the folder, not on the file it replaces, so without a check of its
// own a replacement would overwrite a read-only file and turn a FIFO into a regular file. The
// empty name gives the path of the folder itself.
TEST(FileReplacement, OnlyRegularFilesAreReplaced) {
    TempFolder folder;
    test::WriteFile(folder.File("locked"), "mine");
    ASSERT_EQ(::chmod(folder.File("locked").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(folder.File("fifo").c_str(), 0666), 0);
    FileOperations& files = FileOperations::System();
    for (const char* name : {"locked", "fifo", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(FileReplacement(files, FindWriteTarget(files, folder.File(name))), FileError);
    }
    EXPECT_EQ(ReadFile(folder.File("locked")), "mine");
    EXPECT_TRUE(fs::is_fifo(folder.File("fifo")));
    // Nothing besides the two entries made above: a refusal must not leave a temporary file
    // behind.
    EXPECT_EQ(FolderEntries(folder.File("")), (std::set<std::string>{"fifo", "locked"}));
}

TEST(FileReplacement, AnUnfinishedReplacementLeavesNothing) {
    TempFolder folder;
    test::WriteFile(folder.File("out.html"), "earlier");
    FileOperations& files = FileOperations::System();
    {
        // The inner block ends without Commit(), so it is the destructor that has to remove the
        // temporary file and leave the target alone.
        FileReplacement replacement(files, FindWriteTarget(files, folder.File("out.html")));
        replacement.Write("half of it");
        EXPECT_EQ(FolderEntries(folder.File("")).size(), 2u) << "the temporary file is beside it";
    }
    EXPECT_EQ(FolderEntries(folder.File("")), std::set<std::string>{"out.html"});
    EXPECT_EQ(ReadFile(folder.File("out.html")), "earlier");
}

// Gives the id of a process that has just ended, for naming leftovers. The child leaves through
// _exit so that it does not run the exit handlers or flush the buffers it copied from the test.
// The wait matters: until it is reaped, an ended child still holds its id and would look alive.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return child;
}

// Also for a bare file name in the working folder, as `vantrel-fade -o out.html` gives it.
TEST(FileReplacement, ACommitClearsWhatEndedWritersLeft) {
    TempFolder folder;
    // A leftover's name is the target's name, ".tmp-", the id of the process that wrote it, and a
    // number.
    const std::string dead = "out.html.tmp-" + std::to_string(EndedProcess()) + "-3";
    // The parent of the test is a process that is still running, so a file under its id may be in
    // use and has to stay.
    const std::string running = "out.html.tmp-" + std::to_string(getppid()) + "-0";
    // Its writer has ended too, but it belongs to another target, so a commit of out.html must not
    // touch it.
    const std::string other = "other.html.tmp-" + std::to_string(EndedProcess()) + "-0";
    for (const std::string& name : {dead, running, other}) {
        test::WriteFile(folder.File(name), "left over");
    }
    const fs::path before = fs::current_path();
    // The working folder belongs to the whole process, so the earlier one is kept and set again
    // before the checks.
    fs::current_path(folder.File(""));
    FileOperations& files = FileOperations::System();
    // A bare name has no folder part, so both the temporary file and the search for leftovers have
    // to fall back to the working folder.
    WriteFileAtomically(files, FindWriteTarget(files, "out.html"), "new");
    fs::current_path(before);
    EXPECT_EQ(FolderEntries(folder.File("")), (std::set<std::string>{"out.html", running, other}));
}

// A name as long as the folder takes leaves no room for a suffix: the temporary file takes the
// name's start instead, and what a killed writer left under such a name is cleared too.
TEST(FileReplacement, ATargetOfTheLongestNameIsWritten) {
    const std::string e = "\xC3\xA9";  // two bytes
    // 127 characters of two bytes make 254, and the "x" added below makes 255. A cut at an
    // arbitrary byte can therefore fall in the middle of a character.
    std::string accented;
    for (int i = 0; i < 127; ++i) {
        accented += e;
    }
    const struct Case {
        const char* label;
        std::string name;
    } cases[] = {
        {"250 characters", std::string(245, 'n') + ".html"},
        {"255 bytes", std::string(250, 'n') + ".html"},
        {"255 bytes, two a character", accented + "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        FileOperations& files = FileOperations::System();
        const std::string target = folder.File(c.name);
        WriteFileAtomically(files, FindWriteTarget(files, target), "first");
        EXPECT_EQ(ReadFile(target), "first");
        {
            // Kept open in a block of its own so that the name of the temporary file can be read
            // from the folder before Commit() renames it away.
            FileReplacement replacement(files, FindWriteTarget(files, target));
            replacement.Write("second");
            const std::set<std::string> entries = FolderEntries(folder.File(""));
            ASSERT_EQ(entries.size(), 2u) << "the temporary file is beside it";
            for (const std::string& entry : entries) {
                EXPECT_LE(entry.size(), 255u);
                // The entry that is not the target is the temporary file. The byte before ".tmp-"
                // must not be the first byte of a longer character, which has both top bits set: a
                // cut after C3 gives C0 and fails, one after A9 gives 80 and passes.
                if (entry != c.name) {
                    // Cut at a character's start: the name stays UTF-8 when the target's is.
                    EXPECT_NE(static_cast<unsigned char>(entry[entry.find(".tmp-") - 1]) & 0xC0u,
                              0xC0u);
                    // What a writer killed now would leave, for the next commit to clear.
                    const std::string dead = entry.substr(0, entry.find(".tmp-")) + ".tmp-" +
                                             std::to_string(EndedProcess()) + "-7";
                    // The loop runs over a copy of the folder's entries, so adding a file here
                    // does not disturb it.
                    test::WriteFile(folder.File(dead), "left over");
                }
            }
            replacement.Commit();
        }
        EXPECT_EQ(ReadFile(target), "second");
        // The leftover made above carries the shortened name, so it is gone only if the commit
        // looks for leftovers under that name as well as the full one.
        EXPECT_EQ(FolderEntries(folder.File("")), std::set<std::string>{c.name});
    }
}

// A child process writes a replacement and waits; the signal must remove the temporary file and
// still end the process as the signal does. An ignored signal stays ignored.
TEST(FileReplacement, ASignalRemovesTheTemporaryFile) {
    struct Case {
        // In the last row SIGHUP is ignored and must do nothing, so SIGTERM is sent after it to
        // end the child. Had SIGHUP been caught after all, the child would have ended by it and
        // the check of the ending signal would fail.
        int signal;
        bool ignoredBefore;
        int endsWith;  // the signal that ends the child
    } const cases[] = {
        {SIGINT, false, SIGINT},   {SIGTERM, false, SIGTERM}, {SIGHUP, false, SIGHUP},
        {SIGQUIT, false, SIGQUIT}, {SIGHUP, true, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.signal) + std::string(c.ignoredBefore ? ", ignored before" : ""));
        TempFolder folder;
        test::WriteFile(folder.File("out.html"), "earlier");
        // The folder is examined right after this returns, so the child must have finished the
        // function below and be waiting by then.
        const pid_t child = test::StartPausedChild([&] {
            // SIGQUIT dumps core by default; a limit of 0 keeps the child from leaving a core
            // file.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            // Must come before the handlers are installed, as it stands for a signal the process
            // was started with ignored, the way nohup does for SIGHUP.
            if (c.ignoredBefore) {
                signal(c.signal, SIG_IGN);
            }
            RemoveTemporariesOnSignals();
            FileOperations& files = FileOperations::System();
            // Left unfinished for the signal: the child never returns from waiting.
            static std::optional<FileReplacement> replacement;
            // Built in static storage, so the end of this function does not destroy it. As a local
            // it would remove its own temporary file here, and the signal would have nothing left
            // to clean up.
            replacement.emplace(files, FindWriteTarget(files, folder.File("out.html")));
            replacement->Write("half of it");
        });
        ASSERT_GT(child, 0);
        EXPECT_EQ(FolderEntries(folder.File("")).size(), 2u)
            << "the temporary file is being written";
        ASSERT_EQ(kill(child, c.signal), 0);
        if (c.endsWith != c.signal) {
            ASSERT_EQ(kill(child, c.endsWith), 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The child has to die of the signal, not exit with a code after cleaning up, because a
        // shell or parent tells the two apart through this status.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.endsWith);
        EXPECT_EQ(FolderEntries(folder.File("")), std::set<std::string>{"out.html"});
        EXPECT_EQ(ReadFile(folder.File("out.html")), "earlier");
    }
}

}  // namespace
}  // namespace vantrel
