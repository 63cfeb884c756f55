// The model's share of gradients and files: the list replaced in one change (and never under a
// running pass), the gradient library's failures as values, and the window's file reading and
// writing against the file-system seam.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSignalSpy>
#include <cerrno>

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

TEST(ColorListReplacement, OneAnnouncementForTheWholeListAndNoneWhenNothingChanges) {
    WindowModel model;
    QSignalSpy replaced(&model, &WindowModel::colorsReplaced);
    QSignalSpy added(&model, &WindowModel::colorAdded);
    EXPECT_TRUE(model.ReplaceColors({0xFF123456, 2, 3}));
    EXPECT_EQ(model.Colors(), (std::vector<ColorValue>{0x123456, 2, 3}));
    EXPECT_FALSE(model.ReplaceColors({0x123456, 2, 3}));
    EXPECT_TRUE(model.ReplaceColors({}));
    EXPECT_TRUE(model.Colors().empty());
    EXPECT_EQ(replaced.count(), 2);
    EXPECT_EQ(added.count(), 0);
}

TEST(ColorListReplacement, IsRefusedWhileAPassRuns) {
    WindowModel model;
    model.ReplaceColors({0xFF0000, 0x0000FF});
    model.SetInput(QStringLiteral("Hello"));
    PassRecorder target;
    bool replacedInside = true;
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
    const vantrel::Outcome unknown = library.Colors(QStringLiteral("No such"), colors);
    EXPECT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.message().contains(QStringLiteral("No such")));
    EXPECT_FALSE(library.Delete(QStringLiteral("No such")).ok());
    EXPECT_FALSE(library.Save(QStringLiteral("One"), std::vector<ColorValue>{1}).ok());
    EXPECT_FALSE(library.Save(QStringLiteral("Rainbow"), std::vector<ColorValue>{1, 2}).ok());
    EXPECT_TRUE(library.UserNames().isEmpty());

    // A settings folder that cannot be written: the gradient is refused in words.
    ASSERT_TRUE(library.Save(QStringLiteral("Two"), std::vector<ColorValue>{1, 2}).ok());
    ::chmod(home.SettingsFile().parent_path().c_str(), 0500);
    const vantrel::Outcome failed =
        library.Save(QStringLiteral("Three"), std::vector<ColorValue>{1, 2});
    ::chmod(home.SettingsFile().parent_path().c_str(), 0700);
    if (::geteuid() != 0) {
        EXPECT_FALSE(failed.ok());
    }
    EXPECT_EQ(library.UserNames().first(), QStringLiteral("Three"));
    EXPECT_TRUE(library.Colors(QStringLiteral("two"), colors).ok());
    EXPECT_EQ(colors, (std::vector<ColorValue>{1, 2}));
}

// Reads fail as a disk with a bad sector makes them.
class BadSector final : public vantrel::FileOperations {
  public:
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
    const vantrel::TextFileResult unread = vantrel::ReadTextFile(bad, path, 100);
    EXPECT_FALSE(unread.Ok());
    EXPECT_TRUE(unread.error.contains(path));
    EXPECT_TRUE(unread.text.isEmpty());

    // A read-only file is not replaced behind the user's back.
    ::chmod(file.c_str(), 0444);
    const vantrel::Outcome refused =
        vantrel::WriteWholeFile(vantrel::FileOperations::System(), path, "new");
    ::chmod(file.c_str(), 0644);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(TemporaryHome::ReadFile(file), "kept");

    EXPECT_TRUE(vantrel::WriteWholeFile(vantrel::FileOperations::System(), path, "new").ok());
    EXPECT_EQ(TemporaryHome::ReadFile(file), "new");
}

}  // namespace
