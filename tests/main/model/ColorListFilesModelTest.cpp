// The model's share of gradients and files: the list replaced in one change (and never under a
// running pass), the gradient library's failures as values, and the window's file reading and
// writing against the file-system seam.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSignalSpy>
#include <cerrno>
#include <filesystem>

#include "GradientLibrary.h"
#include "PassRecorder.h"
#include "TemporaryHome.h"
#include "WindowFiles.h"
#include "WindowModel.h"
#include "fileio/FileOperations.h"
#include "settings/SettingsStore.h"

namespace {

using vantrel::ColorValue;
using vantrel::WindowModel;
using vantrel::test::TemporaryHome;

// Each spy counts emissions of one signal, so the totals at the end cover all three calls below.
TEST(ColorListReplacement, OneAnnouncementForTheWholeListAndNoneWhenNothingChanges) {
    WindowModel model;
    QSignalSpy replaced(&model, &WindowModel::colorsReplaced);
    QSignalSpy added(&model, &WindowModel::colorAdded);
    // The top byte is dropped on the way in: 0xFF123456 is held as 0x123456.
    EXPECT_TRUE(model.ReplaceColors({0xFF123456, 2, 3}));
    EXPECT_EQ(model.Colors(), (std::vector<ColorValue>{0x123456, 2, 3}));
    // This list differs from the one first passed in, yet it equals what the model now holds. The
    // comparison is therefore with the stored colours, and an equal list returns false.
    EXPECT_FALSE(model.ReplaceColors({0x123456, 2, 3}));
    EXPECT_TRUE(model.ReplaceColors({}));
    EXPECT_TRUE(model.Colors().empty());
    // The first list and the emptying are the two changes. The refused repeat adds nothing, and a
    // replacement is not told as single additions.
    EXPECT_EQ(replaced.count(), 2);
    EXPECT_EQ(added.count(), 0);
}

TEST(ColorListReplacement, IsRefusedWhileAPassRuns) {
    WindowModel model;
    model.ReplaceColors({0xFF0000, 0x0000FF});
    model.SetInput(QStringLiteral("Hello"));
    PassRecorder target;
    bool replacedInside = true;
    // The recorder runs this from inside RunPass, so the call arrives while the pass is under way.
    // The flag starts as true so that a hook that never ran would fail the test too.
    target.duringPass = [&] { replacedInside = model.ReplaceColors({1, 2, 3}); };
    ASSERT_TRUE(model.RunPass(target).ok());
    EXPECT_FALSE(replacedInside);
    EXPECT_EQ(model.Colors(), (std::vector<ColorValue>{0xFF0000, 0x0000FF}));
}

TEST(GradientLibraryModel, FailuresComeBackAsSentences) {
    TemporaryHome home;
    vantrel::SettingsStore store(home.SettingsFile());
    ASSERT_EQ(store.Load(), "");
    vantrel::GradientLibrary library(store);
    std::vector<ColorValue> colors;
    // The colours come back through the second argument, which leaves the return value free to
    // carry the failure and its sentence.
    const vantrel::Outcome unknown = library.Colors(QStringLiteral("No such"), colors);
    EXPECT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.message().contains(QStringLiteral("No such")));
    EXPECT_FALSE(library.Delete(QStringLiteral("No such")).ok());
    // One colour is too few, while two are accepted further down. "Rainbow" is refused with two
    // good colours, so there it is the name that is turned away.
    EXPECT_FALSE(library.Save(QStringLiteral("One"), std::vector<ColorValue>{1}).ok());
    EXPECT_FALSE(library.Save(QStringLiteral("Rainbow"), std::vector<ColorValue>{1, 2}).ok());
    EXPECT_TRUE(library.UserNames().isEmpty());

    // A settings folder that cannot be written: the gradient is refused in words.
    ASSERT_TRUE(library.Save(QStringLiteral("Two"), std::vector<ColorValue>{1, 2}).ok());
    ::chmod(home.SettingsFile().parent_path().c_str(), 0500);
    // The result is held, not checked here, so that the folder has its write permission back
    // before any check can end the test.
    const vantrel::Outcome failed =
        library.Save(QStringLiteral("Three"), std::vector<ColorValue>{1, 2});
    ::chmod(home.SettingsFile().parent_path().c_str(), 0700);
    // Root writes despite the mode bits, so the save may succeed for it and only other users can
    // expect the failure.
    if (::geteuid() != 0) {
        EXPECT_FALSE(failed.ok());
    }
    // The gradient whose save failed is still listed, ahead of "Two": a failed write does not take
    // it out of the library's own list.
    EXPECT_EQ(library.UserNames().first(), QStringLiteral("Three"));
    // Saved as "Two" and found as "two": the lookup ignores case.
    EXPECT_TRUE(library.Colors(QStringLiteral("two"), colors).ok());
    EXPECT_EQ(colors, (std::vector<ColorValue>{1, 2}));
}

// Reads fail as a disk with a bad sector makes them.
class BadSector final : public vantrel::FileOperations {
  public:
    // Like POSIX read, it reports failure as -1 with the reason in errno. No other operation is
    // overridden, so opening the file still works as usual.
    ssize_t Read(int, void*, size_t) override {
        errno = EIO;
        return -1;
    }
};

TEST(WindowFilesModel, ReadingAndWritingFailuresNameTheFileAndLeaveItAlone) {
    TemporaryHome home;
    const auto file = home.Root() / "text.txt";
    TemporaryHome::WriteFile(file, "kept");
    const QString path = QString::fromStdString(file.string());

    BadSector bad;
    // The limit of 100 is far above the four bytes of "kept", so the size cannot be the cause of
    // the refusal.
    const vantrel::TextFileResult unread = vantrel::ReadTextFile(bad, path, 100);
    EXPECT_FALSE(unread.Ok());
    EXPECT_TRUE(unread.error.contains(path));
    EXPECT_TRUE(unread.text.isEmpty());

    // A read-only file is not replaced behind the user's back.
    ::chmod(file.c_str(), 0444);
    // The folder itself stays writable, and a rename over the file would need no more than that.
    // The refusal therefore has to come from the file's own mode.
    const vantrel::Outcome refused =
        vantrel::WriteWholeFile(vantrel::FileOperations::System(), path, "new");
    ::chmod(file.c_str(), 0644);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(TemporaryHome::ReadFile(file), "kept");

    // The same call succeeds once the mode is 0644 again, which ties the refusal above to the mode
    // alone.
    EXPECT_TRUE(vantrel::WriteWholeFile(vantrel::FileOperations::System(), path, "new").ok());
    EXPECT_EQ(TemporaryHome::ReadFile(file), "new");
}

// Counts the bytes read.
class CountedReads final : public vantrel::FileOperations {
  public:
    // The qualified call does the real read. Only positive results are added, since -1 turned into
    // std::size_t would become a huge number.
    ssize_t Read(int fd, void* buffer, size_t size) override {
        const ssize_t got = FileOperations::Read(fd, buffer, size);
        bytesRead += got > 0 ? std::size_t(got) : 0;
        return got;
    }
    // Positioned reads are counted as well, so a total of zero covers both ways of reading.
    ssize_t ReadAt(int fd, void* buffer, size_t size, off_t offset) override {
        const ssize_t got = FileOperations::ReadAt(fd, buffer, size, offset);
        bytesRead += got > 0 ? std::size_t(got) : 0;
        return got;
    }
    std::size_t bytesRead = 0;
};

TEST(WindowFilesModel, AFileLargerThanTakenIsRefusedUnreadAndTheLimitToldInMegabytes) {
    TemporaryHome home;
    const auto file = home.Root() / "huge.txt";
    TemporaryHome::WriteFile(file, "");
    std::filesystem::resize_file(file, std::uintmax_t{2} << 30);  // 2 GB, sparse
    const QString path = QString::fromStdString(file.string());
    // The told limit is rounded down to whole megabytes, so 4 MB and 3 bytes reads "4 MB". Below
    // one megabyte it is told in kilobytes: 12 * 1024 gives "12 KB".
    const struct Case {
        std::size_t limit;
        const char* told;
    } cases[] = {
        {std::size_t{16} << 20, "16 MB"},
        {std::size_t{189} << 20, "189 MB"},
        {(std::size_t{4} << 20) + 3, "4 MB"},
        {12 * 1024, "12 KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        CountedReads files;
        std::string bytes;
        const vantrel::Outcome outcome = vantrel::ReadFileBytes(files, path, c.limit, bytes);
        EXPECT_EQ(outcome.message(),
                  QStringLiteral("\"%1\" is too large: Vantrel takes files of up to %2.")
                      .arg(path, QString::fromLatin1(c.told)));
        // The file's size alone has to decide, before any content is fetched, and the caller's
        // buffer stays empty.
        EXPECT_EQ(files.bytesRead, 0u);
        EXPECT_TRUE(bytes.empty());
    }
}

}  // namespace
