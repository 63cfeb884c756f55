/*
 * Drives UserGradients over a SettingsStore whose file lies in a temporary home. Saving, renaming
 * and deleting a gradient change the store, and the store's own Save carries that to disk, so
 * tests load a second store from the same file to see what arrived. Others write the file by hand
 * first, to see which gradients are listed and how unreadable ones are reported. Refusals come as
 * SettingsError, which ErrorOf turns into text to compare.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "TempFolder.h"
#include "TemporaryHome.h"
#include "settings/SettingsError.h"
#include "settings/SettingsStore.h"
#include "settings/UserGradients.h"

namespace vantrel {
namespace {
using test::FolderEntries;
using test::TemporaryHome;

namespace fs = std::filesystem;

const std::vector<ColorValue> kWarm = {PackColor(255, 0, 0), PackColor(255, 128, 0),
                                       PackColor(255, 255, 0)};
const std::vector<ColorValue> kCool = {PackColor(0, 0, 255), PackColor(0, 255, 255)};

// Only SettingsError is caught; another exception escapes and fails the test. A step that throws
// nothing gives a text that matches no expected message, so a missing refusal shows up as a
// mismatch.
std::string ErrorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "(no error)";
}

class UserGradientsTest : public ::testing::Test {
  protected:
    // A store as a new start of the program sees the file.
    SettingsStore Reloaded() {
        SettingsStore store(file);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a store.
        EXPECT_EQ(store.Load(), "");
        return store;
    }

    // Must stay above file: members are initialised in the order they are declared, and file asks
    // home for its path. Each test gets its own fixture, and so its own home.
    TemporaryHome home;
    fs::path file = home.SettingsFile();
};

TEST(GradientNames, SayWhatANameMayNotHold) {
    struct Case {
        std::string name;
        std::string problem;
    };
    // An empty problem means the name is allowed. The name with a NUL is built with its length of
    // 5, as it would otherwise end at the NUL and become the allowed name "Nul". The bytes C2 85
    // are well-formed UTF-8 for the control character U+0085, while E9 alone is not UTF-8, so the
    // two get different messages.
    const Case cases[] = {
        {"Sea", ""},
        {"My gradient #2 [old]; \"quoted\" = 50%", ""},
        {"\xC3\x89t\xC3\xA9 \xF0\x9F\x8C\x85", ""},
        {std::string(255, 'x'), ""},
        {std::string(254, 'x') + "\xC3\xA9", ""},  // 255 characters in 256 bytes
        {"", "A gradient needs a name."},
        {std::string(256, 'x'), "A gradient's name can be at most 255 characters long."},
        {" Sea", "A gradient's name cannot begin or end with a space."},
        {"Sea ", "A gradient's name cannot begin or end with a space."},
        {"Sea\\Deep", "A gradient's name cannot hold a backslash (\\)."},
        {"\\", "A gradient's name cannot hold a backslash (\\)."},
        {"Two\nlines",
         "A gradient's name cannot hold line breaks, tabs or other control characters."},
        {"Tab\tbed",
         "A gradient's name cannot hold line breaks, tabs or other control characters."},
        {std::string("Nul\0x", 5),
         "A gradient's name cannot hold line breaks, tabs or other control characters."},
        {"Del\x7F", "A gradient's name cannot hold line breaks, tabs or other control characters."},
        {"C1\xC2\x85",
         "A gradient's name cannot hold line breaks, tabs or other control characters."},
        {"Latin\xE9", "A gradient's name must be UTF-8 text."},
        {"rainbow", "\"Rainbow\" is the name of a built-in gradient."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GradientNameProblem(c.name), c.problem);
    }
}

TEST_F(UserGradientsTest, SaveRenameDeleteAndLoadRoundTripThroughTheFile) {
    {
        SettingsStore store(file);
        ASSERT_EQ(store.Load(), "");
        UserGradients gradients(store);
        gradients.Save("Warm", kWarm);
        gradients.Save("cool", kCool);
        // The bracket and semicolon would end a key's header line early if the reader stopped at
        // the first "]".
        gradients.Save("Sea]; [x", kCool);
        store.Save();
    }
    // Each gradient is a key of its own, with its colours numbered from 0 and written as red,
    // green and blue hex pairs: (255, 128, 0) becomes FF8000.
    EXPECT_NE(TemporaryHome::ReadFile(file).find(
                  "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Warm]\n"
                  "\"Color0\"=\"FF0000\"\n\"Color1\"=\"FF8000\"\n\"Color2\"=\"FFFF00\"\n"),
              std::string::npos);
    {
        SettingsStore store = Reloaded();
        UserGradients gradients(store);
        // The order ignores case: comparing bytes would put "Warm" before "cool".
        EXPECT_EQ(gradients.Names(), (std::vector<std::string>{"cool", "Sea]; [x", "Warm"}));
        EXPECT_EQ(gradients.Load("warm"), kWarm);
        EXPECT_EQ(gradients.Load("Sea]; [x"), kCool);
        gradients.Rename("Warm", "Embers");
        // Both spellings name the same gradient, so the check for a name already in use must not
        // count the gradient being renamed.
        gradients.Rename("cool", "Cool");  // a new spelling only
        // Delete tells whether there was something to delete; a second call for the same name
        // returns false instead of throwing.
        EXPECT_TRUE(gradients.Delete("Sea]; [x"));
        EXPECT_FALSE(gradients.Delete("Sea]; [x"));
        store.Save();
    }
    SettingsStore store = Reloaded();
    UserGradients gradients(store);
    EXPECT_EQ(gradients.Names(), (std::vector<std::string>{"Cool", "Embers"}));
    EXPECT_EQ(gradients.Load("Embers"), kWarm);
    EXPECT_EQ(gradients.Load("Cool"), kCool);
    EXPECT_FALSE(gradients.Exists("Warm"));
}

TEST_F(UserGradientsTest, SavingUnderAnExistingNameReplacesTheWholeList) {
    SettingsStore store(file);
    ASSERT_EQ(store.Load(), "");
    UserGradients(store).Save("Mine", kWarm);
    store.Save();

    // Another running copy saves a shorter list meanwhile: no colour of the longer one is left.
    SettingsStore other = Reloaded();
    // The name matches "Mine" without regard to case, so this replaces three colours with two, and
    // Color2 has to go from the file too.
    UserGradients(other).Save("MINE", kCool);
    other.Save();
    // This store still holds the three-colour list from before the other one saved. Its save may
    // add only its own change; writing back everything it remembers would undo the shorter list.
    UserGradients(store).Save("Other", kCool);
    store.Save();

    SettingsStore after = Reloaded();
    // The replaced gradient also takes the spelling it was last saved under.
    EXPECT_EQ(UserGradients(after).Names(), (std::vector<std::string>{"MINE", "Other"}));
    EXPECT_EQ(UserGradients(after).Load("mine"), kCool);
}

TEST_F(UserGradientsTest, RefusalsLeaveTheGradientsAsTheyWere) {
    SettingsStore store(file);
    ASSERT_EQ(store.Load(), "");
    UserGradients gradients(store);
    gradients.Save("Warm", kWarm);
    gradients.Save("Cool", kCool);
    struct Case {
        const char* what;
        std::function<void()> step;
        std::string error;
    };
    // The steps share one store through their captures and run only in the loop below. A backslash
    // separates keys in a path, so "Warm\..\Cool" must be refused as a name, not followed to Cool,
    // and the empty name must not reach the key that holds all the gradients.
    const Case cases[] = {
        {"bad name", [&] { gradients.Save("a\\b", kWarm); },
         "A gradient's name cannot hold a backslash (\\)."},
        {"built-in name", [&] { gradients.Save("Sunset", kWarm); },
         "\"Sunset\" is the name of a built-in gradient."},
        {"one colour",
         [&] {
             // Pointer and length pass just the first colour of kWarm, one short of the minimum.
             gradients.Save("Lone", {kWarm.data(), 1});
         },
         "A gradient needs at least two colours."},
        {"no colours", [&] { gradients.Save("None", {}); },
         "A gradient needs at least two colours."},
        {"rename onto another", [&] { gradients.Rename("Warm", "cool"); },
         "There is a gradient named \"cool\" already."},
        {"rename to a bad name", [&] { gradients.Rename("Warm", " Warm"); },
         "A gradient's name cannot begin or end with a space."},
        {"rename what is not there", [&] { gradients.Rename("Hot", "Hotter"); },
         "There is no gradient named \"Hot\"."},
        {"load a built-in as the user's", [&] { gradients.Load("Rainbow"); },
         "There is no gradient named \"Rainbow\"."},
        {"a name that is a path", [&] { gradients.Load("Warm\\..\\Cool"); },
         "There is no gradient named \"Warm\\..\\Cool\"."},
        {"the key itself", [&] { gradients.Load(""); }, "There is no gradient named \"\"."},
    };
    // The gradients are compared after every step, so a refusal that changed something fails under
    // the trace of its own case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.step), c.error);
        EXPECT_EQ(gradients.Names(), (std::vector<std::string>{"Cool", "Warm"}));
        EXPECT_EQ(gradients.Load("Warm"), kWarm);
        EXPECT_EQ(gradients.Load("Cool"), kCool);
    }
    EXPECT_FALSE(gradients.Delete(""));
    EXPECT_FALSE(gradients.Delete("Warm\\"));  // never the gradients' key itself
    EXPECT_EQ(gradients.Names(), (std::vector<std::string>{"Cool", "Warm"}));
}

TEST_F(UserGradientsTest, HandEditedGradientsThatCannotBeReadSaySo) {
    TemporaryHome::WriteFile(
        file,
        "REGEDIT4\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Empty]\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Bad]\n"
        "\"Color0\"=\"FF0000\"\n\"Color1\"=\"GG0000\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Binary]\n"
        "\"Color0\"=hex:01,02\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\rainbow]\n"
        "\"Color0\"=\"000000\"\n\"Color1\"=\"FFFFFF\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Reordered]\n"
        "\"Color1\"=\"000001\"\n\"Color0\"=\"000002\"\n\n");
    // Loading the file reports nothing here: the faults lie inside single gradients and surface
    // only when one of those is loaded.
    SettingsStore store = Reloaded();
    UserGradients gradients(store);
    // The one a built-in name hides is not offered.
    EXPECT_EQ(gradients.Names(), (std::vector<std::string>{"Bad", "Binary", "Empty", "Reordered"}));
    // Begins with the quote that closes the gradient's name in the messages below.
    const std::string where = "\" in the settings file \"" + file.string() + "\"";
    EXPECT_EQ(ErrorOf([&] { gradients.Load("Empty"); }),
              "The gradient \"Empty\" holds no colours.");
    // Color0 reads well, so the message names Color1. It quotes only the red pair of GG0000, with
    // the $ that marks hex.
    EXPECT_EQ(ErrorOf([&] { gradients.Load("Bad"); }),
              "The gradient \"Bad" + where +
                  " holds a value that is not a colour: Color1 ('$GG' is not a valid integer "
                  "value).");
    EXPECT_EQ(ErrorOf([&] { gradients.Load("Binary"); }),
              "The gradient \"Binary" + where +
                  " holds a value that is not a colour: Color0 (Invalid data type for "
                  "'Color0').");
    // Creation order, as for the colour list.
    EXPECT_EQ(gradients.Load("Reordered"), (std::vector<ColorValue>{0x010000, 0x020000}));
    // FindGradient prefers the built-in gradient: the "rainbow" in the file starts with 000000,
    // not with red.
    EXPECT_EQ(FindGradient(store, "Rainbow").front(), PackColor(255, 0, 0));
    // The user's names follow the built-in ones; in one sorted list the built-in "Sunset" would
    // come after "Reordered".
    EXPECT_EQ(AllGradientNames(store).back(), "Reordered");
}

TEST_F(UserGradientsTest, OnlyGradientsThatCanBeUsedAndDeletedByTheirNameAreListed) {
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\";
    const std::string colors = "\"Color0\"=\"FF0000\"\n\"Color1\"=\"0000FF\"\n\n";
    // "Empty" has a section of its own and is listed even without colours, while "a" exists only
    // as the parent of "b" and is not. The remaining names hold control characters, which the
    // naming rules refuse. The literal is split after \x9B because a hex escape would take in the
    // digits 31 that follow.
    TemporaryHome::WriteFile(file, "REGEDIT4\n\n" +                //
                                       key + "Fine]\n" + colors +  //
                                       key + "Empty]\n\n" +        //
                                       key + "a\\b]\n" + colors +  // only a key above
                                       key + "Title\x1B]0;owned\x07]\n" + colors +  // OSC
                                       key + "Tab\there]\n" + colors +              //
                                       key + "Hidden\rText]\n" + colors +           //
                                       key +
                                       "C1\xC2\x9B"
                                       "31m]\n" +
                                       colors);  // U+009B CSI
    SettingsStore store = Reloaded();
    UserGradients gradients(store);
    const std::vector<std::string> names = gradients.Names();
    EXPECT_EQ(names, (std::vector<std::string>{"Empty", "Fine"}));
    // The names are a copy, so deleting gradients does not disturb the loop.
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(gradients.Exists(name));
        EXPECT_TRUE(gradients.Delete(name));
    }
    EXPECT_TRUE(gradients.Names().empty());
}

TEST_F(UserGradientsTest, ReadingForAnotherProgramChangesNothingOnDisk) {
    {
        SettingsStore store(file);
        ASSERT_EQ(store.Load(), "");
        UserGradients(store).Save("Warm", kWarm);
        store.Save();
    }
    // Removed so that the folder listing below shows whether reading creates a lock file again.
    fs::remove(file.string() + ".lock");
    const std::string bytes = TemporaryHome::ReadFile(file);
    // Reading has to work without permission to write the file.
    fs::permissions(file, fs::perms::owner_read);

    SettingsStore reader(file);
    EXPECT_EQ(reader.LoadForReading(), "");
    EXPECT_EQ(FindGradient(reader, "warm"), kWarm);
    // The change stays in memory: Save reports no error, yet the file keeps its bytes and no other
    // file appears beside it.
    UserGradients(reader).Save("Cool", kCool);
    EXPECT_EQ(reader.Save(), "");
    EXPECT_EQ(FolderEntries(file.parent_path()), std::set<std::string>{"Vantrel.reg"});
    EXPECT_EQ(TemporaryHome::ReadFile(file), bytes);

    // A damaged file stays where it is, and says why it was not read.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    TemporaryHome::WriteFile(file, "not a registry file\n");
    SettingsStore damaged(file);
    EXPECT_NE(damaged.LoadForReading().find("is damaged"), std::string::npos);
    EXPECT_TRUE(UserGradients(damaged).Names().empty());
    EXPECT_EQ(FolderEntries(file.parent_path()), std::set<std::string>{"Vantrel.reg"});

    // A missing file counts as empty settings, not as an error, and reading must not create its
    // folder.
    SettingsStore missing(home.Root() / "nowhere" / "Vantrel.reg");
    EXPECT_EQ(missing.LoadForReading(), "");
    EXPECT_FALSE(fs::exists(home.Root() / "nowhere"));
}

}  // namespace
}  // namespace vantrel
