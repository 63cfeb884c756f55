/*
 * Exercises the store's full cycle of loading a file, changing the tree in memory and saving it,
 * including several stores on one file and injected file errors. Save does not simply dump the
 * tree: it takes a lock, reads the file again, applies this store's own changes to it and replaces
 * the file through a temporary one. Problems reach the caller in two ways, as text returned by
 * Load or Save when work could go on, and as a SettingsError when a save failed. Most checks
 * therefore open a further store, or read the raw bytes, to see what really reached the disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "FaultyFiles.h"
#include "SettingsKeys.h"
#include "TempFolder.h"
#include "TemporaryHome.h"
#include "settings/SettingsError.h"
#include "settings/SettingsStore.h"

using vantrel::test::FaultyFiles;
using vantrel::test::FolderEntries;
using vantrel::test::kCustomColorsKey;
using vantrel::test::kVantrelKey;
using vantrel::test::TemporaryHome;

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Gives "(missing)" for an absent key as well as an absent value, so tests can compare text
// without null checks.
std::string ValueText(const SettingsStore& store, const char* key, const char* name) {
    const RegistryKey* k = store.FindKey(key);
    const RegistryValue* v = k ? k->FindValue(name) : nullptr;
    return v ? v->data : "(missing)";
}

// Deletes the whole key before filling it, so a shorter list leaves no old entries behind. The
// delete is also what makes a merge replace another copy's key as a whole. Values are numbered
// from 0: two colours give Color0 and Color1.
void RebuildColors(SettingsStore& store, std::initializer_list<const char*> colors) {
    store.DeleteKey(kCustomColorsKey);
    store.CreateKey(kCustomColorsKey);
    int i = 0;
    for (const char* color : colors) {
        store.SetValue(kCustomColorsKey, "Color" + std::to_string(i++),
                       RegistryValue::String(color));
    }
}

// Lists name and data in the key's own order, so a comparison covers order and leftovers as well.
// A missing key gives an empty list.
std::vector<std::string> ColorTexts(const SettingsStore& store) {
    std::vector<std::string> texts;
    if (const RegistryKey* key = store.FindKey(kCustomColorsKey)) {
        for (const auto& v : key->Values()) {
            texts.push_back(v.name + "=" + v.value.data);
        }
    }
    return texts;
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    TemporaryHome home;
    // Only a path; unlike the arrangement tests, nothing is created here, so a first run also has
    // to create the folder.
    fs::path file = home.SettingsFile();
};

TEST_F(SettingsStoreTest, FirstRunStartsEmptyAndSavingCreatesTheFile) {
    SettingsStore store(file);
    EXPECT_EQ(store.Load(), "");
    EXPECT_EQ(store.Root().SubKeys().size(), 0u);
    EXPECT_EQ(store.Save(), "");
    EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing written";

    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Arial"));
    RebuildColors(store, {"FF0000"});
    EXPECT_EQ(store.Save(), "");
    // Compares the exact bytes: keys in order of creation, a blank line after each. The key Colors
    // in between holds no values of its own and gets no heading; its existence follows from the
    // path of Custom.
    EXPECT_EQ(TemporaryHome::ReadFile(file),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n"
              "\"FontName\"=\"Arial\"\n\n"
              "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom]\n"
              "\"Color0\"=\"FF0000\"\n\n");
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(FolderEntries(file.parent_path()), (std::set<std::string>{"Vantrel.reg"}))
        << "the lock file goes with the lock";

    SettingsStore again(file);
    EXPECT_EQ(again.Load(), "");
    // The tree read back equals the one that was written, so nothing is lost between memory and
    // text.
    EXPECT_EQ(again.Root(), store.Root());
}

TEST_F(SettingsStoreTest, WhatTheProgramDoesNotUseSurvivesRewrites) {
    // Holds another root key, a binary value, unknown names on both sides of FontName and an empty
    // key. Each is something a rewrite could drop or move if it kept only what the program knows.
    const std::string foreign =
        "REGEDIT4\n\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Keep\"=dword:00000001\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n"
        "\"UnknownBefore\"=hex:01,02\n\"FontName\"=\"Old\"\n\"UnknownAfter\"=\"x\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Plugins\\Empty]\n\n";
    TemporaryHome::WriteFile(file, foreign);
    SettingsStore store(file);
    ASSERT_EQ(store.Load(), "");
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("New"));
    ASSERT_EQ(store.Save(), "");

    std::string expected = foreign;
    // Replaces the five characters of "Old", quotes included. All other bytes must match, so the
    // new value has to stay in the old one's place between the two unknown names.
    expected.replace(expected.find("\"Old\""), 5, "\"New\"");
    EXPECT_EQ(TemporaryHome::ReadFile(file), expected);
}

TEST_F(SettingsStoreTest, TwoRunningCopiesMergeTheirWrites) {
    TemporaryHome::WriteFile(file,
                             "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n"
                             "\"Shared\"=\"start\"\n\"OnlyDeletedByA\"=\"x\"\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom]\n"
                             "\"Color0\"=\"111111\"\n\"Color1\"=\"222222\"\n"
                             "\"Color2\"=\"333333\"\n\n");
    SettingsStore a(file);
    SettingsStore b(file);
    // Both stores load before either writes, so B still holds the starting values when it saves
    // and knows of A's changes only through the file.
    ASSERT_EQ(a.Load(), "");
    ASSERT_EQ(b.Load(), "");

    a.SetValue(kVantrelKey, "FromA", RegistryValue::String("a"));
    a.SetValue(kVantrelKey, "Shared", RegistryValue::String("a"));
    a.DeleteValue(kVantrelKey, "OnlyDeletedByA");
    // Four colours against B's two: a merge that went value by value would leave Color2 and Color3
    // of A in the result.
    RebuildColors(a, {"AAAAAA", "AAAAAA", "AAAAAA", "AAAAAA"});
    ASSERT_EQ(a.Save(), "");

    // B closes last: its own writes win, A's other values stay, and B's rebuilt colour key
    // replaces A's as a whole (no "Color2"/"Color3" left over from A).
    b.SetValue(kVantrelKey, "FromB", RegistryValue::String("b"));
    b.SetValue(kVantrelKey, "Shared", RegistryValue::String("b"));
    RebuildColors(b, {"BBBBBB", "CCCCCC"});
    ASSERT_EQ(b.Save(), "");

    SettingsStore reader(file);
    ASSERT_EQ(reader.Load(), "");
    EXPECT_EQ(ValueText(reader, kVantrelKey, "FromA"), "a");
    EXPECT_EQ(ValueText(reader, kVantrelKey, "FromB"), "b");
    EXPECT_EQ(ValueText(reader, kVantrelKey, "Shared"), "b");
    // B loaded this value and did not touch it. It must stay deleted, which shows that B saves its
    // own changes and not its whole old tree.
    EXPECT_EQ(ValueText(reader, kVantrelKey, "OnlyDeletedByA"), "(missing)");
    EXPECT_EQ(ColorTexts(reader), (std::vector<std::string>{"Color0=BBBBBB", "Color1=CCCCCC"}));
    // After a save the store has taken over the merged result, A's values included, and not just
    // its own view from before.
    EXPECT_EQ(reader.Root(), b.Root()) << "B holds what it wrote";
}

TEST_F(SettingsStoreTest, ADeleteMergesEvenWhenThisCopyNeverSawTheKey) {
    SettingsStore a(file);
    SettingsStore b(file);
    ASSERT_EQ(a.Load(), "");
    ASSERT_EQ(b.Load(), "");
    RebuildColors(a, {"111111", "222222", "333333"});
    ASSERT_EQ(a.Save(), "");
    // B loaded when there was no file, so its delete finds nothing in memory. It must be recorded
    // all the same; otherwise 222222 and 333333 from A would survive beside B's single colour.
    RebuildColors(b, {"444444"});
    ASSERT_EQ(b.Save(), "");
    SettingsStore reader(file);
    ASSERT_EQ(reader.Load(), "");
    EXPECT_EQ(ColorTexts(reader), (std::vector<std::string>{"Color0=444444"}));
}

TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideAndNeverOverwritten) {
    // The closing quote is missing on the fourth line, counting the header, the blank line and the
    // key heading, and the message must name that line.
    const std::string damaged =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n\"FontName\"=\"Arial\n";
    TemporaryHome::WriteFile(file, damaged);
    SettingsStore store(file);
    const std::string message = store.Load();
    EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("line 4: the text value has no closing quote"), std::string::npos)
        << message;
    EXPECT_NE(message.find("default settings"), std::string::npos) << message;
    EXPECT_EQ(store.Root().SubKeys().size(), 0u);

    // Load itself moves the damaged file away, before any save, so a later write has nothing there
    // to overwrite.
    EXPECT_FALSE(fs::exists(file));
    auto entries = FolderEntries(file.parent_path());
    // A lock file may or may not be present at this point; erasing an absent name does nothing, so
    // the count covers settings files only.
    entries.erase("Vantrel.reg.lock");
    ASSERT_EQ(entries.size(), 1u);
    const fs::path aside = file.parent_path() / *entries.begin();
    EXPECT_TRUE(aside.filename().string().starts_with("Vantrel-damaged-")) << aside;
    EXPECT_EQ(aside.extension(), ".reg");
    EXPECT_NE(message.find("\"" + aside.string() + "\""), std::string::npos) << message;
    EXPECT_EQ(TemporaryHome::ReadFile(aside), damaged);

    // Damaged again within the same second: a second name, the first copy untouched.
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Arial"));
    // Puts a good file back at the path, which the next line then damages in a new way.
    ASSERT_EQ(store.Save(), "");
    TemporaryHome::WriteFile(file, "not a registry file");
    SettingsStore second(file);
    EXPECT_NE(second.Load().find("line 1: the file does not begin with"), std::string::npos);
    entries = FolderEntries(file.parent_path());
    entries.erase("Vantrel.reg.lock");
    // Two kept copies and no Vantrel.reg, because the second Load moved that one away too. A name
    // built from the time alone would clash here and could overwrite the first copy.
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(TemporaryHome::ReadFile(aside), damaged);
}

TEST_F(SettingsStoreTest, AFileDamagedWhileRunningIsKeptAsideAtTheNextWrite) {
    SettingsStore store(file);
    ASSERT_EQ(store.Load(), "");
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Arial"));
    ASSERT_EQ(store.Save(), "");
    TemporaryHome::WriteFile(file, "REGEDIT4\n[broken\n");
    store.SetValue(kVantrelKey, "PreviewSize", RegistryValue::String("18"));
    // This save succeeds and still has something to say: the returned text reports the damage it
    // met when reading the file again, and where that file went.
    const std::string notice = store.Save();
    EXPECT_NE(notice.find("line 2"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Vantrel-damaged-"), std::string::npos) << notice;
    SettingsStore reader(file);
    ASSERT_EQ(reader.Load(), "");
    // FontName was saved earlier and is not among the pending changes, yet it comes back. With no
    // readable file to merge into, the store writes what it holds in memory.
    EXPECT_EQ(ValueText(reader, kVantrelKey, "FontName"), "Arial");
    EXPECT_EQ(ValueText(reader, kVantrelKey, "PreviewSize"), "18");
}

TEST_F(SettingsStoreTest, AFailedWriteLeavesTheOldFileWhole) {
    // Each case breaks one step of a save with an error number, and the message must name both the
    // step and the system's text for that error.
    struct Case {
        FaultyFiles::Step step;
        int error;
        const char* expected;  // part of the message
    } const cases[] = {
        {FaultyFiles::Step::CreateTemporary, EACCES, "creating the temporary file"},
        {FaultyFiles::Step::Write, ENOSPC, "writing the temporary file"},
        {FaultyFiles::Step::Flush, EIO, "flushing the temporary file"},
        {FaultyFiles::Step::Close, EIO, "closing the temporary file"},
        {FaultyFiles::Step::Rename, EXDEV, "renaming"},
        {FaultyFiles::Step::Lock, ENOLCK, "locking"},
        {FaultyFiles::Step::OpenForReading, EACCES, "reading the file there failed"},
    };
    const std::string old =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n"
        "\"FontName\"=\"Old\"\n\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        TemporaryHome::WriteFile(file, old);
        FaultyFiles files;
        // The store works through this same object, so changing its fields later changes what the
        // store meets.
        SettingsStore store(file, files);
        ASSERT_EQ(store.Load(), "");
        store.SetValue(kVantrelKey, "FontName", RegistryValue::String("New"));
        // Armed only after Load, so the fault hits the save. The reading step matters here as
        // well: Save reads the file for merging, and going on without it would discard what
        // another copy had written.
        files.failAt = c.step;
        files.error = c.error;
        try {
            store.Save();
            ADD_FAILURE() << "the save reported success";
        } catch (const SettingsError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            EXPECT_NE(message.find(std::strerror(c.error)), std::string::npos) << message;
            EXPECT_NE(message.find("left as it was"), std::string::npos) << message;
        }
        // Holds even for a failed rename, the last step, because until then the new text exists
        // only in the temporary file.
        EXPECT_EQ(TemporaryHome::ReadFile(file), old);
        std::set<std::string> entries = FolderEntries(file.parent_path());
        if (c.step == FaultyFiles::Step::Lock) {
            // A lock file that could not be locked is not this copy's to remove.
            entries.erase("Vantrel.reg.lock");
        }
        EXPECT_EQ(entries, (std::set<std::string>{"Vantrel.reg"}))
            << "no temporary file left behind";

        // The change is not lost: the next save, with the fault gone, writes it.
        files.failAt = FaultyFiles::Step::None;
        EXPECT_TRUE(store.HasUnsavedChanges());
        ASSERT_EQ(store.Save(), "");
        EXPECT_NE(TemporaryHome::ReadFile(file).find("\"FontName\"=\"New\""), std::string::npos);
    }
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsReportedAndLeftAlone) {
    const std::string old =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n"
        "\"FontName\"=\"Mine\"\n\n";
    TemporaryHome::WriteFile(file, old);
    FaultyFiles files;
    // Armed before Load this time, and left on, so the later save meets the same failure.
    files.failAt = FaultyFiles::Step::OpenForReading;
    files.error = EACCES;
    SettingsStore store(file, files);
    const std::string message = store.Load();
    EXPECT_NE(message.find("could not read its settings file \"" + file.string() +
                           "\": " + std::strerror(EACCES)),
              std::string::npos)
        << message;
    EXPECT_EQ(store.Root().SubKeys().size(), 0u);
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Default"));
    // The store holds no settings from the file, so writing now would replace the user's values
    // with defaults. Save has to fail while the file still cannot be read.
    EXPECT_THROW(store.Save(), SettingsError);
    EXPECT_EQ(TemporaryHome::ReadFile(file), old);
}

TEST_F(SettingsStoreTest, AnUnwritableFolderIsReported) {
    // A regular file where the folder should be: creating the folder fails even for root.
    TemporaryHome::WriteFile(file.parent_path().parent_path() / "Kestrova", "in the way");
    SettingsStore store(file);
    EXPECT_NE(store.Load().find(std::strerror(ENOTDIR)), std::string::npos);
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Arial"));
    try {
        store.Save();
        ADD_FAILURE() << "the save reported success";
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find(std::strerror(ENOTDIR)), std::string::npos)
            << e.what();
    }
    // The obstacle itself must survive: neither Load nor Save may delete it to make room for the
    // folder.
    EXPECT_EQ(TemporaryHome::ReadFile(file.parent_path()), "in the way");
}

TEST_F(SettingsStoreTest, ShortWritesStillWriteTheWholeFile) {
    FaultyFiles files;
    // Makes writes end after a few bytes, so the text needs many calls. A save that took one short
    // write for the whole would leave a cut-off file, and the reader below would not match.
    files.writeChunk = 7;
    SettingsStore store(file, files);
    ASSERT_EQ(store.Load(), "");
    RebuildColors(store, {"FF0000", "00FF00", "0000FF", "000000"});
    ASSERT_EQ(store.Save(), "");
    SettingsStore reader(file);
    ASSERT_EQ(reader.Load(), "");
    EXPECT_EQ(reader.Root(), store.Root());
}

TEST_F(SettingsStoreTest, KeepsTheFilePermissions) {
    // The header alone is a valid file with no keys, so Load has nothing to report.
    TemporaryHome::WriteFile(file, "REGEDIT4\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    SettingsStore store(file);
    ASSERT_EQ(store.Load(), "");
    store.SetValue(kVantrelKey, "FontName", RegistryValue::String("Arial"));
    ASSERT_EQ(store.Save(), "");
    // The save replaces the file by a new one, which would get default permissions unless the old
    // mode were carried over. Settings readable only by their owner, mode 0600, have to stay that
    // way.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace vantrel
