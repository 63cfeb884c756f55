// The settings file under failure: every single file-system call of a save (and of a load) is made
// to fail in turn, and a process writing the store is killed at random moments. Either way the
// file on disk is the old state or the new one, whole, and a failed save says so clearly.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "FaultyFiles.h"
#include "SettingsKeys.h"
#include "TemporaryHome.h"
#include "fileio/FileOperations.h"
#include "settings/SettingsError.h"
#include "settings/SettingsStore.h"

using vantrel::test::FaultyFiles;
using vantrel::test::kInputLinesKey;
using vantrel::test::kVantrelKey;
using vantrel::test::TemporaryHome;

namespace vantrel {
namespace {

namespace fs = std::filesystem;

void WriteState(SettingsStore& store, const std::string& font, int lines) {
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String(font));
    store.DeleteKey(kInputLinesKey);
    store.SetValue(kInputLinesKey, "Count", RegistryValue::String(std::to_string(lines)));
    for (int i = 0; i < lines; ++i) {
        store.SetValue(kInputLinesKey, "Item" + std::to_string(i),
                       RegistryValue::String(font + " line " + std::to_string(i)));
    }
}

std::vector<std::string> Leftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "Vantrel.reg" && name != "Vantrel.reg.lock") {
            names.push_back(name);
        }
    }
    return names;
}

TEST(SettingsFaultInjectionTest, AnySingleFailingCallOfASaveLeavesTheOldFileOrTheNew) {
    TemporaryHome home;
    const fs::path file = home.SettingsFile();
    std::string oldFile;
    {
        SettingsStore store(file);
        WriteState(store, "Old", 3);
        ASSERT_EQ(store.Save(), "");
        oldFile = TemporaryHome::ReadFile(file);
    }
    std::string newFile;
    int callsOfASave = 0;
    {
        FaultyFiles counting;
        SettingsStore store(file, counting);
        ASSERT_EQ(store.Load(), "");
        WriteState(store, "New", 5);
        counting.calls = 0;
        ASSERT_EQ(store.Save(), "");
        callsOfASave = counting.calls;
        newFile = TemporaryHome::ReadFile(file);
    }
    ASSERT_GT(callsOfASave, 8);
    std::printf("a save makes %d file-system calls\n", callsOfASave);

    for (const int error : {EIO, ENOSPC, EACCES, EINTR}) {
        for (int n = 1; n <= callsOfASave; ++n) {
            SCOPED_TRACE("call " + std::to_string(n) + " fails with " + std::strerror(error));
            TemporaryHome::WriteFile(file, oldFile);
            FaultyFiles files;
            SettingsStore store(file, files);
            ASSERT_EQ(store.Load(), "");
            WriteState(store, "New", 5);
            files.calls = 0;
            files.failCall = n;
            files.error = error;
            bool saved = false;
            try {
                EXPECT_EQ(store.Save(), "");
                saved = true;
            } catch (const SettingsError& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find("could not save its settings to \"" + file.string()),
                          std::string::npos)
                    << message;
                EXPECT_NE(message.find(std::strerror(error)), std::string::npos) << message;
                EXPECT_NE(message.find("left as it was"), std::string::npos) << message;
            }
            const std::string onDisk = TemporaryHome::ReadFile(file);
            EXPECT_TRUE(onDisk == (saved ? newFile : oldFile))
                << (saved ? "reported saved, but the file is not the new one"
                          : "reported failed, but the file changed");
            EXPECT_EQ(Leftovers(file.parent_path()), std::vector<std::string>{});

            // Nothing is lost: without the fault the same store writes its changes.
            files.failCall = 0;
            ASSERT_EQ(store.Save(), "");
            EXPECT_TRUE(TemporaryHome::ReadFile(file) == newFile);
        }
    }
}

TEST(SettingsFaultInjectionTest, AnySingleFailingCallOfALoadNeverTouchesTheFile) {
    TemporaryHome home;
    const fs::path file = home.SettingsFile();
    {
        SettingsStore store(file);
        WriteState(store, "Mine", 3);
        ASSERT_EQ(store.Save(), "");
    }
    const std::string original = TemporaryHome::ReadFile(file);
    FaultyFiles counting;
    {
        SettingsStore store(file, counting);
        ASSERT_EQ(store.Load(), "");
    }
    const int callsOfALoad = counting.calls;
    for (int n = 1; n <= callsOfALoad; ++n) {
        SCOPED_TRACE("call " + std::to_string(n) + " fails");
        FaultyFiles files;
        files.failCall = n;
        SettingsStore store(file, files);
        const std::string message = store.Load();
        if (!message.empty()) {
            EXPECT_NE(message.find("could not read its settings file"), std::string::npos)
                << message;
        }
        // A read that failed is not a damaged file: nothing is moved aside or rewritten.
        EXPECT_TRUE(TemporaryHome::ReadFile(file) == original);
        EXPECT_EQ(Leftovers(file.parent_path()), std::vector<std::string>{});
    }
}

// A process saving in a loop is killed at random moments; after each kill the file must read as
// one whole generation, never older than before the kill, never a mix of two.
TEST(SettingsFaultInjectionTest, KillingAWriterAtAnyMomentLeavesAWholeState) {
    TemporaryHome home;
    const fs::path file = home.SettingsFile();
    constexpr int kLineCount = 400;
    auto writeGeneration = [](SettingsStore& store, long generation) {
        store.SetValue(kVantrelKey, "Generation",
                       RegistryValue::String(std::to_string(generation)));
        WriteState(store, "G" + std::to_string(generation), kLineCount);
    };
    auto readGeneration = [&]() -> long {
        SettingsStore reader(file);
        const std::string message = reader.Load();
        EXPECT_EQ(message, "");
        const RegistryKey* section = reader.FindKey(kVantrelKey);
        const RegistryKey* lines = reader.FindKey(kInputLinesKey);
        if (section == nullptr || lines == nullptr) {
            ADD_FAILURE() << "keys missing";
            return -1;
        }
        const std::string g = section->FindValue("Generation")->data;
        const std::string font = "G" + g;
        EXPECT_EQ(section->FindValue("FontName")->data, font);
        EXPECT_EQ(lines->Values().size(), kLineCount + 1u);
        for (const auto& v : lines->Values()) {
            if (v.name != "Count" && !v.value.data.starts_with(font + " line ")) {
                ADD_FAILURE() << "generation " << g << " holds " << v.value.data;
                break;
            }
        }
        return std::stol(g);
    };
    {
        SettingsStore store(file);
        writeGeneration(store, 0);
        ASSERT_EQ(store.Save(), "");
    }
    // How long one save takes here, so the kills spread over whole saves.
    const auto start = std::chrono::steady_clock::now();
    {
        SettingsStore store(file);
        ASSERT_EQ(store.Load(), "");
        writeGeneration(store, 0);
        ASSERT_EQ(store.Save(), "");
    }
    // Kills spread over a few saves' time. On a busy machine a save takes longer than it did
    // just now; when kills keep landing before any write has started, the spread grows.
    auto spread =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start);
    int earlyInARow = 0;

    std::mt19937 random(20261216);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    long last = 0;
    int kills = 0;
    int leftTemporaries = 0;
    int leftTemporariesBefore = 0;
    // Under the sanitizers every save costs several times more: fewer kills, the same spread.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kKills = 100;
#else
    constexpr int kKills = 300;
#endif
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SettingsStore store(file);
            store.Load();
            // Loaded: the random moment counts from here, not from the fork.
            (void)!write(ready[1], "r", 1);
            close(ready[1]);
            for (long g = last + 1;; ++g) {
                writeGeneration(store, g);
                try {
                    store.Save();
                } catch (...) {
                    _exit(3);
                }
            }
        }
        close(ready[1]);
        char byte = 0;
        while (read(ready[0], &byte, 1) < 0 && errno == EINTR) {
        }
        close(ready[0]);
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(
            spread * std::uniform_real_distribution<double>(0.0, 4.0)(random));
        std::this_thread::sleep_for(delay);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        const long now = readGeneration();
        ASSERT_GE(now, last) << "after kill " << kills;
        const bool advanced = now > last;
        last = now;
        // A kill mid-write leaves its temporary file (never the settings file) behind, until
        // the next save clears it away.
        const auto left = Leftovers(file.parent_path());
        for (const auto& name : left) {
            ASSERT_TRUE(name.starts_with("Vantrel.reg.tmp-")) << name;
        }
        const bool early = !advanced && int(left.size()) <= leftTemporariesBefore;
        earlyInARow = early ? earlyInARow + 1 : 0;
        if (earlyInARow == 10) {
            spread *= 2;
            earlyInARow = 0;
        }
        leftTemporariesBefore = int(left.size());
        leftTemporaries += int(left.size());
    }
    EXPECT_GE(kills, 50);
    EXPECT_GT(last, 0) << "no save ever completed: the kills came too early to test anything";
    {
        SettingsStore store(file);
        ASSERT_EQ(store.Load(), "");
        writeGeneration(store, last + 1);
        ASSERT_EQ(store.Save(), "");
    }
    EXPECT_EQ(Leftovers(file.parent_path()), std::vector<std::string>{});
    std::printf("%d kills, %ld generations written, %d temporary files seen after a kill\n", kills,
                last, leftTemporaries);
}

// Only temporaries of processes that no longer run are cleared: a running writer's stays, and
// so does anything not named as ours.
TEST(SettingsFaultInjectionTest, ASaveClearsOnlyAbandonedTemporaries) {
    TemporaryHome home;
    const fs::path file = home.SettingsFile();
    fs::create_directories(file.parent_path());
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const pid_t running = getppid();
    const std::string dead = "Vantrel.reg.tmp-" + std::to_string(gone) + "-4";
    const std::vector<std::string> kept = {
        "Vantrel.reg.tmp-" + std::to_string(running) + "-0",
        "Vantrel.reg.tmp-" + std::to_string(gone),
        "Vantrel.reg.tmp-" + std::to_string(gone) + "-x",
        "Vantrel.reg.tmp-",
        "Other.reg.tmp-" + std::to_string(gone) + "-1",
        "notes.txt",
    };
    for (const std::string& name : kept) {
        std::ofstream(file.parent_path() / name) << "keep";
    }
    std::ofstream(file.parent_path() / dead) << "[HKEY_CURRENT_USER\\Software\\Kes";

    SettingsStore store(file);
    ASSERT_EQ(store.Load(), "");
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Arial"));
    ASSERT_EQ(store.Save(), "");
    EXPECT_FALSE(fs::exists(file.parent_path() / dead));
    for (const std::string& name : kept) {
        EXPECT_TRUE(fs::exists(file.parent_path() / name)) << name;
    }
}

}  // namespace
}  // namespace vantrel
