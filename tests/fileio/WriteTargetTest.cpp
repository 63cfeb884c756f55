// What a path names for writing: links are followed to the file they lead to (and kept), only a
// regular file is for replacing, and FIFOs and devices are told apart from it. Everything is
// made in a private folder; devices only where mknod is allowed (as root).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "fileio/FileError.h"
#include "fileio/WriteTarget.h"

namespace vantrel {
namespace {

using test::TempFolder;
using Kind = WriteTarget::Kind;

// Returns false where mknod is refused, as it is for an ordinary user; the caller then skips the
// row instead of failing it.
bool MakeDevice(const std::string& path, mode_t type, unsigned major, unsigned minor) {
    return ::mknod(path.c_str(), type | 0666, makedev(major, minor)) == 0;
}

// Each row builds its own small tree and names a path in it, then states the kind and the final
// path that FindWriteTarget must report. Links to regular files or to nothing are replaced by the
// path they lead to; a link to a FIFO stays as given.
TEST(WriteTarget, FollowsLinksToTheFileTheyLeadTo) {
    struct Case {
        const char* what;
        std::function<bool(const TempFolder&)> make;  // false: cannot be made here
        const char* path;                             // what is asked for
        Kind kind;
        const char* lands;  // where the bytes go, relative to the folder
    } const cases[] = {
        {"nothing there", [](const TempFolder&) { return true; }, "out.html", Kind::NewFile,
         "out.html"},
        {"a regular file",
         [](const TempFolder& f) {
             test::WriteFile(f.File("out.html"), "old");
             return true;
         },
         "out.html", Kind::RegularFile, "out.html"},
        {"a file no one may write",
         [](const TempFolder& f) {
             test::WriteFile(f.File("out.html"), "old");
             // The mode is taken away after the contents are written, since an ordinary user could
             // not open the file for writing afterwards. No write bit is left for anyone, which is
             // what the row expects to be told apart from a plain regular file.
             return ::chmod(f.File("out.html").c_str(), 0444) == 0;
         },
         "out.html", Kind::ReadOnlyFile, "out.html"},
        {"a link into another folder",
         [](const TempFolder& f) {
             std::filesystem::create_directory(f.File("dotfiles"));
             test::WriteFile(f.File("dotfiles/real.reg"), "old");
             // A link's text counts from the folder the link is in, so the result is the folder of
             // out.html joined with "dotfiles/real.reg".
             return ::symlink("dotfiles/real.reg", f.File("out.html").c_str()) == 0;
         },
         "out.html", Kind::RegularFile, "dotfiles/real.reg"},
        {"a relative link from inside a folder",
         [](const TempFolder& f) {
             std::filesystem::create_directories(f.File("a/b"));
             test::WriteFile(f.File("a/real.reg"), "old");
             // From a/b the text "../real.reg" leads to a/real.reg. The expected path keeps the
             // ".." because the link's folder and its text are joined as they are, without being
             // shortened.
             return ::symlink("../real.reg", f.File("a/b/out.html").c_str()) == 0;
         },
         "a/b/out.html", Kind::RegularFile, "a/b/../real.reg"},
        {"a chain of links",
         [](const TempFolder& f) {
             test::WriteFile(f.File("real"), "old");
             // "two" leads to "one" and that to "real", so a single step would stop at a link and
             // report the wrong path.
             return ::symlink("real", f.File("one").c_str()) == 0 &&
                    ::symlink("one", f.File("two").c_str()) == 0;
         },
         "two", Kind::RegularFile, "real"},
        {"a link to nothing yet",
         [](const TempFolder& f) { return ::symlink("later.reg", f.File("out").c_str()) == 0; },
         "out", Kind::NewFile, "later.reg"},
        {"a FIFO", [](const TempFolder& f) { return ::mkfifo(f.File("fifo").c_str(), 0666) == 0; },
         "fifo", Kind::Stream, "fifo"},
        {"a link to a FIFO, kept as given",
         [](const TempFolder& f) {
             // A FIFO is written through and not replaced, so opening the link does as well as
             // opening the FIFO, and the path needs no change.
             return ::mkfifo(f.File("fifo").c_str(), 0666) == 0 &&
                    ::symlink("fifo", f.File("link").c_str()) == 0;
         },
         "link", Kind::Stream, "link"},
        {"a folder",
         [](const TempFolder& f) { return std::filesystem::create_directory(f.File("d")); }, "d",
         Kind::Other, "d"},
        {"a character device (like /dev/full)",
         [](const TempFolder& f) { return MakeDevice(f.File("full"), S_IFCHR, 1, 7); }, "full",
         Kind::Stream, "full"},
        {"a block device",
         [](const TempFolder& f) { return MakeDevice(f.File("disk"), S_IFBLK, 7, 0); }, "disk",
         Kind::Other, "disk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row, because several rows make an entry of the same name, such as
        // out.html.
        TempFolder folder;
        if (!c.make(folder)) {
            // A row that cannot be set up is named in the output and passed over, so the test
            // still succeeds without the rights to make devices.
            std::printf("skipped, cannot be made here: %s\n", c.what);
            continue;
        }
        const WriteTarget target = FindWriteTarget(FileOperations::System(), folder.File(c.path));
        EXPECT_EQ(target.kind, c.kind);
        // Paths are compared part by part as text, without asking the file system:
        // "a/b/../real.reg" and "a/real.reg" would count as different here.
        EXPECT_EQ(target.path, std::filesystem::path(folder.File(c.lands)));
    }
}

// The two links lead to each other, so following them has no end, and the search must give up with
// an error.
TEST(WriteTarget, ALoopOfLinksIsAFailureNotAHang) {
    TempFolder folder;
    ASSERT_EQ(::symlink("b", folder.File("a").c_str()), 0);
    ASSERT_EQ(::symlink("a", folder.File("b").c_str()), 0);
    try {
        FindWriteTarget(FileOperations::System(), folder.File("a"));
        // Reached only if the call returned; without it a loop that was taken for a file would
        // pass the test unnoticed.
        ADD_FAILURE() << "a loop was followed to a file";
    } catch (const FileError& e) {
        // The same error the system gives for too many links. The message must hold the path that
        // was asked for, so that the user can tell which one is meant.
        EXPECT_EQ(e.Error(), ELOOP);
        EXPECT_NE(std::string(e.what()).find(folder.File("a")), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace vantrel
