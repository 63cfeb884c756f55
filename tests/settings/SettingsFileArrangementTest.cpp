// Settings files the user (or something else) arranged in ways a rewrite must respect: a link
// into a dotfiles folder, a read-only file, a FIFO or device in the file's place, a file beyond
// the size bound, a lock another copy holds. Each is read where it can be, reported where it
// cannot, never replaced by a regular file, and never stalls the start. Devices are made with
// mknod in the private folder (never the real /dev), where allowed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "PausedChild.h"
#include "SettingsKeys.h"
#include "TemporaryHome.h"
#include "fileio/FileOperations.h"
#include "settings/SettingsError.h"
#include "settings/SettingsStore.h"

using vantrel::test::kVantrelKey;
using vantrel::test::TemporaryHome;

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// A small valid file whose FontName differs from what the tests write, so finding "Mine" proves
// that the value came from disk. Several tests also compare the file with this text byte for byte
// to show that it was not rewritten.
const std::string kFile =
    "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n\"FontName\"=\"Mine\"\n\n";

// Gives the same "(missing)" for an absent key and an absent value, so a store that fell back to
// its defaults can be checked without a null test.
std::string FontName(const SettingsStore& store) {
    const RegistryKey* key = store.FindKey(kVantrelKey);
    const RegistryValue* value = key ? key->FindValue("FontName") : nullptr;
    return value ? value->data : "(missing)";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What a regular file claims to be, while its reads never end (as some kernel-made files do).
class EndlessReads : public FileOperations {
  public:
    // Fills the whole buffer on every call and never returns 0, so end of file does not come. A
    // reader can only stop by counting the bytes it has received; the size reported for the file
    // does not help.
    ssize_t Read(int, void* buffer, size_t size) override {
        std::fill_n(static_cast<char*>(buffer), size, 'x');
        return static_cast<ssize_t>(size);
    }
};

class SettingsFileArrangementTest : public ::testing::Test {
  protected:
    TemporaryHome home;
    // Built from home, as folder is built from file, so these three members must keep their order
    // of declaration.
    fs::path file = home.SettingsFile();
    fs::path folder = file.parent_path();

    // The tests put links, FIFOs and files in this folder before a store exists that could create
    // it.
    void SetUp() override { fs::create_directories(folder); }
};

TEST_F(SettingsFileArrangementTest, ALinkIntoADotfilesFolderStaysALink) {
    const fs::path dotfiles = home.Root() / "dotfiles";
    struct Case {
        const char* what;
        // A relative target is resolved from the folder that holds the link. The one below climbs
        // two levels, so it depends on the settings folder lying two levels under home.Root().
        std::string target;  // the file the link points to, relative to the settings folder
        bool exists;
    } const cases[] = {
        {"absolute link to a file", (dotfiles / "vantrel.reg").string(), true},
        {"relative link to a file", "../../dotfiles/vantrel.reg", true},
        {"link to a file not made yet", (dotfiles / "vantrel.reg").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dotfiles);
        // Removes the link itself and not its target; create_symlink below would fail if the name
        // were still taken.
        fs::remove(file);
        fs::create_directories(dotfiles);
        if (c.exists) {
            TemporaryHome::WriteFile(dotfiles / "vantrel.reg", kFile);
        }
        fs::create_symlink(c.target, file);

        SettingsStore store(file);
        // A link whose target does not exist yet counts as a first run: no message, and no
        // settings.
        ASSERT_EQ(store.Load(), "");
        EXPECT_EQ(FontName(store), c.exists ? "Mine" : "(missing)");
        store.SetValue(kVantrelKey, "PreviewSize", RegistryValue::String("18"));
        ASSERT_EQ(store.Save(), "");
        EXPECT_TRUE(fs::is_symlink(file)) << "the link was replaced by a file";
        // Comparing the stored target text also catches a link that was made anew with a resolved
        // path, which is_symlink alone would let through.
        EXPECT_EQ(fs::read_symlink(file), c.target);
        // Reads the target by its own path, so the check holds only if the save went through the
        // link.
        const std::string written = TemporaryHome::ReadFile(dotfiles / "vantrel.reg");
        EXPECT_TRUE(Contains(written, "\"PreviewSize\"=\"18\"")) << written;
        EXPECT_EQ(Contains(written, "\"FontName\"=\"Mine\""), c.exists) << written;
    }
}

TEST_F(SettingsFileArrangementTest, ADamagedLinkedFileIsKeptAsideBesideItsTarget) {
    const fs::path dotfiles = home.Root() / "dotfiles";
    fs::create_directories(dotfiles);
    TemporaryHome::WriteFile(dotfiles / "vantrel.reg", "not a registry file");
    fs::create_symlink(dotfiles / "vantrel.reg", file);
    SettingsStore store(file);
    const std::string message = store.Load();
    EXPECT_TRUE(Contains(message, "is damaged")) << message;
    // The name of the kept copy comes from the target's folder and stem, not from the link, so
    // vantrel.reg in dotfiles gives dotfiles/vantrel-damaged- and a suffix.
    EXPECT_TRUE(Contains(message, (dotfiles / "vantrel-damaged-").string())) << message;
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Arial"));
    ASSERT_EQ(store.Save(), "");
    EXPECT_TRUE(fs::is_symlink(file));
    // The save has to put a good file at the target again, since the link still points to that
    // name.
    EXPECT_TRUE(Contains(TemporaryHome::ReadFile(dotfiles / "vantrel.reg"), "Arial"));
}

TEST_F(SettingsFileArrangementTest, AReadOnlyFileIsReadAndNeverRewritten) {
    TemporaryHome::WriteFile(file, kFile);
    // Set before Load, so the store learns at the start that it cannot save and can say so in the
    // load message.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    SettingsStore store(file);
    const std::string message = store.Load();
    EXPECT_TRUE(Contains(message, "\"" + file.string() + "\" is read-only")) << message;
    EXPECT_TRUE(Contains(message, "changes made now last until Vantrel closes")) << message;
    EXPECT_EQ(FontName(store), "Mine") << "its settings are used";

    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Changed"));
    // An empty result here does not mean that the file was written. After a read-only load, Save
    // drops the write silently, and the comparison with kFile below proves it.
    EXPECT_EQ(store.Save(), "") << "said once, at the start";
    EXPECT_EQ(store.Save(), "");
    EXPECT_EQ(FontName(store), "Changed") << "the change lasts for this run";
    EXPECT_EQ(TemporaryHome::ReadFile(file), kFile);
    // The mask keeps the nine permission bits, so the expected value is 0444, exactly what chmod
    // set.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(SettingsFileArrangementTest, AFileMadeReadOnlyWhileRunningIsSaidOnceAtTheSave) {
    TemporaryHome::WriteFile(file, kFile);
    SettingsStore store(file);
    ASSERT_EQ(store.Load(), "");
    // Changed after a clean Load, so this time the store can only find out while saving. That
    // first Save throws, and later ones return an empty string without writing until the next
    // Load.
    ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Changed"));
    try {
        store.Save();
        ADD_FAILURE() << "the save reported success";
    } catch (const SettingsError& e) {
        EXPECT_TRUE(Contains(e.what(), "it is read-only")) << e.what();
        EXPECT_TRUE(Contains(e.what(), "will not try again")) << e.what();
    }
    EXPECT_EQ(store.Save(), "") << "said once";
    EXPECT_EQ(TemporaryHome::ReadFile(file), kFile);

    // Loading again (the next start) tries anew.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    // Load also clears the remembered refusal and takes the values from disk again, so FontName is
    // back to "Mine" and has to be set once more before the save.
    ASSERT_EQ(store.Load(), "");
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Changed"));
    ASSERT_EQ(store.Save(), "");
    EXPECT_TRUE(Contains(TemporaryHome::ReadFile(file), "Changed"));
}

TEST_F(SettingsFileArrangementTest, WhatIsNotARegularFileIsReportedAndLeftAlone) {
    // Tries out whether this process may create device nodes, which usually needs special rights.
    // The unlink runs only after a successful mknod and removes the probe again; if either fails,
    // the device cases are skipped and not failed.
    const bool canMakeDevices =
        ::mknod((folder / "probe").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
        ::unlink((folder / "probe").c_str()) == 0;
    struct Case {
        const char* what;
        bool device;  // needs mknod
        std::function<bool(const fs::path&)> make;
        const char* reported;
        // Checks the kind of thing at the path after the save. For the link case it looks at the
        // link itself, since a check that follows links would also accept a device put in its
        // place.
        std::function<bool(const fs::path&)> stillThere;
    } const cases[] = {
        {"a FIFO (once blocked the start for ever, holding the lock)", false,
         [](const fs::path& f) { return ::mkfifo(f.c_str(), 0666) == 0; }, "is a FIFO",
         [](const fs::path& f) { return fs::is_fifo(f); }},
        {"a folder", false, [](const fs::path& f) { return fs::create_directory(f); },
         "is a folder", [](const fs::path& f) { return fs::is_directory(f); }},
        {"a device that never ends (like /dev/zero, once read until memory ran out)", true,
         [](const fs::path& f) { return ::mknod(f.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; },
         "is a character device", [](const fs::path& f) { return fs::is_character_file(f); }},
        {"a link to such a device", true,
         [](const fs::path& f) {
             // Placed in the settings folder beside the link, so that the remove_all of a
             // following case would clear it too.
             const fs::path device = f.parent_path() / "zero";
             return ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0 &&
                    ::symlink(device.c_str(), f.c_str()) == 0;
         },
         "is a character device", [](const fs::path& f) { return fs::is_symlink(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away whatever the previous case made, as mkfifo, mknod and symlink fail on an
        // existing name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.device && !canMakeDevices) {
            std::printf("skipped, mknod is not allowed here: %s\n", c.what);
            continue;
        }
        ASSERT_TRUE(c.make(file));
        SettingsStore store(file);
        const std::string message = store.Load();
        // The message names the settings path even when a link leads elsewhere, while the reported
        // kind is that of the link's target.
        EXPECT_TRUE(Contains(message, "\"" + file.string() + "\": it " + c.reported)) << message;
        EXPECT_TRUE(Contains(message, "starts with its default settings")) << message;
        EXPECT_EQ(store.Root().SubKeys().size(), 0u);
        store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Arial"));
        // Load has already refused this path, so Save does nothing and returns an empty string.
        // This differs from a file that could not be opened for reading, where Save throws (see
        // AnUnreadableFileIsReportedAndLeftAlone).
        EXPECT_EQ(store.Save(), "") << "already said at the start";
        EXPECT_TRUE(c.stillThere(file));
    }
}

TEST_F(SettingsFileArrangementTest, ReadingStopsAtTheSizeBound) {
    SettingsBounds bounds;
    // Small enough that both sides of the limit can be written as real files. The limit is
    // inclusive: 4096 bytes load, 4097 are refused.
    bounds.maxFileSize = 4096;
    struct Case {
        const char* what;
        std::size_t size;  // of the file on disk
        bool endless;      // its reads never end
        bool refused;
    } const cases[] = {
        {"at the bound", 4096, false, false},
        {"one byte past the bound", 4097, false, true},
        {"a sparse gigabyte", std::size_t{1} << 30, false, true},
        {"empty on disk, endless when read", 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Small cases get real content; the larger one below gets only a length.
        if (c.size <= 8192) {
            // Good settings, padded to the size.
            std::string bytes = kFile + "\"Padding\"=\"\"\n";
            // Inserts the padding before the closing quote and newline, so the text stays valid.
            // The unpadded text has 88 bytes, so size 4096 adds 4008 characters. For size 0 the
            // min gives 0 - 0, where a plain subtraction would wrap round to a huge unsigned
            // count, and the resize then empties the text.
            bytes.insert(bytes.size() - 2, c.size - std::min(c.size, bytes.size()), 'p');
            bytes.resize(c.size);
            TemporaryHome::WriteFile(file, bytes);
        } else {
            // resize_file needs an existing file. Extending an empty one sets its length without
            // writing a gigabyte of data, on file systems that support holes.
            TemporaryHome::WriteFile(file, "");
            fs::resize_file(file, c.size);
        }
        // Declared before the store that uses it, so it is destroyed after it.
        EndlessReads endless;
        SettingsStore store(file, c.endless ? endless : FileOperations::System(), bounds);
        const std::string message = store.Load();
        if (!c.refused) {
            EXPECT_EQ(message, "");
            EXPECT_EQ(FontName(store), "Mine");
            continue;
        }
        EXPECT_TRUE(Contains(message, "it is larger than 4096 bytes")) << message;
        EXPECT_EQ(store.Root().SubKeys().size(), 0u);
        store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Arial"));
        // As with other refused files, the change stays in memory and Save is silent; the
        // unchanged size below shows that nothing was written.
        EXPECT_EQ(store.Save(), "");
        EXPECT_EQ(fs::file_size(file), c.size) << "left as it is";
    }
}

TEST_F(SettingsFileArrangementTest, NoSaveWritesAFileBeyondTheBound) {
    SettingsBounds bounds;
    bounds.maxFileSize = 4096;
    TemporaryHome::WriteFile(file, kFile);
    SettingsStore store(file, FileOperations::System(), bounds);
    ASSERT_EQ(store.Load(), "");
    // The value alone has 5000 characters, so the finished text is over the 4096 limit whatever
    // else it holds.
    store.SetValue(kVantrelKey, "Long", RegistryValue::String(std::string(5000, 'x')));
    try {
        store.Save();
        ADD_FAILURE() << "a file the next start would refuse was written";
    } catch (const SettingsError& e) {
        EXPECT_TRUE(Contains(e.what(), "more than the 4096 bytes a settings file may hold"))
            << e.what();
    }
    EXPECT_EQ(TemporaryHome::ReadFile(file), kFile);
    // The refused change is still pending, so it is not mistaken for a saved one.
    EXPECT_TRUE(store.HasUnsavedChanges());
}

// Another process holds the lock and does not let go: the start waits a moment, says so, reads
// the file all the same and saves nothing; a save of a copy started earlier fails clearly
// instead of hanging, and keeps its changes for a later try.
TEST_F(SettingsFileArrangementTest, ALockHeldElsewhereDelaysOnlyBriefly) {
    TemporaryHome::WriteFile(file, kFile);
    SettingsBounds bounds;
    // Keeps the test short, and the number appears again in the expected message.
    bounds.lockWait = std::chrono::milliseconds(300);
    // Loads before the lock is taken, so its own start was normal. That makes its later Save try
    // for the lock and throw, while the store loaded under the lock has given up saving and stays
    // silent.
    SettingsStore earlier(file, FileOperations::System(), bounds);
    ASSERT_EQ(earlier.Load(), "");

    const pid_t holder = test::StartPausedChild([&] {
        // The lock is held on a separate file named after the settings file with ".lock" added,
        // and the name must match the one the store uses or the two would not meet.
        const int fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
        // An flock lasts as long as the open descriptor, so fd is left open on purpose. On failure
        // _exit ends the child without running the exit handlers it shares with the test program.
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
            _exit(1);
        }
    });
    ASSERT_GT(holder, 0);

    SettingsStore store(file, FileOperations::System(), bounds);
    const std::string message = store.Load();
    EXPECT_TRUE(Contains(message, "locked for more than 300 milliseconds")) << message;
    EXPECT_TRUE(Contains(message, "saves no settings this time")) << message;
    EXPECT_EQ(FontName(store), "Mine") << "read without the lock";
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Other"));
    EXPECT_EQ(store.Save(), "");

    earlier.SetValue(kVantrelKey, "FontName", RegistryValue::String("Earlier"));
    try {
        earlier.Save();
        ADD_FAILURE() << "saved under another copy's lock";
    } catch (const SettingsError& e) {
        EXPECT_TRUE(Contains(e.what(), "is locked by another running copy of Vantrel")) << e.what();
    }
    EXPECT_EQ(TemporaryHome::ReadFile(file), kFile);

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The child has been killed and waited for, so its descriptor is closed and the lock is gone.
    // No new SetValue is needed: the change from the failed save is still pending.
    ASSERT_EQ(earlier.Save(), "");
    EXPECT_TRUE(Contains(TemporaryHome::ReadFile(file), "Earlier"));
}

}  // namespace
}  // namespace vantrel
