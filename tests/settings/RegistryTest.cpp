/*
 * Checks key and value access over one settings store: through Registry, which works relative to a
 * currently open key, and through StorageSection, which is fixed to one key and can also read an
 * item list. Each test gets a fresh temporary home and a store that is neither loaded nor saved,
 * so results come from the tree in memory. Both wrappers take paths without the root name and
 * place them below HKEY_CURRENT_USER, while direct store calls spell that root out. The tests use
 * such direct calls to plant value types that the wrappers must then accept or refuse.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TemporaryHome.h"
#include "settings/Registry.h"
#include "settings/SettingsError.h"
#include "settings/StorageSection.h"

using vantrel::test::TemporaryHome;

namespace vantrel {
namespace {

constexpr const char* kColorKey = "\\Software\\Kestrova\\Vantrel\\Colors\\Custom";

// Returns the text of a SettingsError so that a test can compare it exactly. Other exception types
// pass through and fail the test, and the fixed text at the end makes a missing throw show up as a
// mismatch.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "(no failure)";
}

class RegistryTest : public ::testing::Test {
  protected:
    TemporaryHome home;
    // Initialised from home, so it has to stay declared after it; destruction then runs the other
    // way round.
    SettingsStore store{home.SettingsFile()};
};

TEST_F(RegistryTest, OpensCreatesListsAndDeletesKeys) {
    Registry registry(store);
    EXPECT_FALSE(registry.OpenKey(kColorKey, false));
    EXPECT_FALSE(registry.HasCurrentKey());
    ASSERT_TRUE(registry.OpenKey(kColorKey, true));
    EXPECT_TRUE(registry.KeyExists("\\Software\\Kestrova\\Vantrel"));

    // Names that sort differently from their creation order come back in creation order.
    for (const char* name : {"Color0", "Color1", "Color2", "Color10", "Color11", "color1"}) {
        // The sixth name, color1, matches Color1 without regard to case, so it replaces that
        // value's data and leaves five names, with the first spelling and position kept.
        registry.WriteString(name, name);
    }
    EXPECT_EQ(registry.GetValueNames(),
              (std::vector<std::string>{"Color0", "Color1", "Color2", "Color10", "Color11"}));
    EXPECT_EQ(registry.ReadString("COLOR1"), "color1");  // names ignore case
    EXPECT_EQ(registry.ReadString("Missing"), "");

    // Relative paths are below the open key.
    ASSERT_TRUE(registry.OpenKey("Deeper\\Still", true));
    EXPECT_TRUE(registry.KeyExists(std::string(kColorKey) + "\\Deeper\\Still"));
    EXPECT_FALSE(registry.OpenKey("bad\x01name", true));

    EXPECT_TRUE(registry.DeleteKey("\\Software\\Kestrova\\Vantrel\\Colors"));
    EXPECT_FALSE(registry.HasCurrentKey());  // the open key went with it
    EXPECT_FALSE(registry.KeyExists(kColorKey));
    EXPECT_TRUE(registry.KeyExists("\\Software\\Kestrova\\Vantrel"));
    EXPECT_FALSE(registry.DeleteKey("\\Software\\Kestrova\\Vantrel\\Colors"));
    // With no key open, listing gives an empty result, whereas a write throws, as the next test
    // shows.
    EXPECT_TRUE(registry.GetValueNames().empty());
}

TEST_F(RegistryTest, FailuresCarryTheToolkitMessages) {
    Registry registry(store);
    EXPECT_EQ(MessageOf([&] { registry.WriteString("Color0", "FF0000"); }),
              "Failed to set data for 'Color0'");
    ASSERT_TRUE(registry.OpenKey(kColorKey, true));
    store.SetValue("HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom", "Color1",
                   RegistryValue::Dword(255));
    EXPECT_EQ(MessageOf([&] { registry.ReadString("Color1"); }), "Invalid data type for 'Color1'");
    // Expandable text counts as text for ReadString, unlike the number above.
    store.SetValue("HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom", "Color2",
                   RegistryValue::ExpandString("00FF00"));
    EXPECT_EQ(registry.ReadString("Color2"), "00FF00");
    EXPECT_EQ(MessageOf([&] { registry.WriteString("bad\nname", "x"); }),
              "Failed to set data for 'bad\nname'");
}

TEST_F(RegistryTest, SectionReadsTextAndIntegersWithDefaults) {
    // The trailing backslash is dropped, so Path() and SubKeyPath() do not end up with a doubled
    // or dangling separator.
    StorageSection section(store, "\\Software\\Kestrova\\Vantrel\\");
    EXPECT_EQ(section.Path(), "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel");
    EXPECT_EQ(section.ReadString("FontName", "Arial"), "Arial");
    EXPECT_EQ(section.ReadInteger("PreviewSize", 18), 18);

    section.WriteString("FontName", "");
    EXPECT_EQ(section.ReadString("FontName", "Arial"), "");  // present, even empty
    // Integers are stored as text, which is why ReadString gives back the characters -3.
    section.WriteInteger("PreviewSize", -3);
    EXPECT_EQ(section.ReadString("PreviewSize", ""), "-3");
    EXPECT_EQ(section.ReadInteger("PreviewSize", 18), -3);
    // Hexadecimal text is accepted: 0x14 is 1 * 16 + 4 = 20.
    section.WriteString("PreviewSize", "0x14");
    EXPECT_EQ(section.ReadInteger("PreviewSize", 18), 20);
    // Text that is no number gives the default, but a value of the wrong type, as set below,
    // throws even though a default was passed.
    section.WriteString("PreviewSize", "big");
    EXPECT_EQ(section.ReadInteger("PreviewSize", 18), 18);

    store.SetValue(section.Path(), "PreviewSize", RegistryValue::Dword(20));
    store.SetValue(section.Path(), "FontName", {kRegBinary, "Arial"});
    EXPECT_EQ(MessageOf([&] { section.ReadInteger("PreviewSize", 18); }),
              "Invalid data type for 'PreviewSize'");
    EXPECT_EQ(MessageOf([&] { section.ReadString("FontName", "Arial"); }),
              "Invalid data type for 'FontName'");
    EXPECT_EQ(section.SubKeyPath(".memInput_Lines"),
              "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\.memInput_Lines");
}

// The stored lines of the input text: "Count" and "Item0", "Item1", ... Only what is stored is
// ever read, whatever the count claims (a count of 2147483647 once made the start reserve memory
// for two billion lines and lose the real ones).
TEST_F(RegistryTest, AnItemListReadsOnlyTheItemsThatAreStored) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> values;
        std::vector<std::string> items;
        // True when the count is larger than the list that was read. Count 5 with only Item0 gives
        // one item, so true; Count 3 with Item0 and Item2 gives three, the empty gap included, so
        // false.
        bool countBeyondItems;
    } const cases[] = {
        {"count and items agree",
         {{"Count", "2"}, {"Item0", "a"}, {"Item1", "b"}},
         {"a", "b"},
         false},
        {"a huge count",
         {{"Count", "2147483647"}, {"Item0", "a"}, {"Item1", "b"}, {"Item2", "c"}},
         {"a", "b", "c"},
         true},
        {"a count past the last item", {{"Count", "5"}, {"Item0", "a"}}, {"a"}, true},
        {"an item missing in between reads as empty",
         {{"Count", "3"}, {"Item0", "a"}, {"Item2", "c"}},
         {"a", "", "c"},
         false},
        {"items past the count are not part of the list",
         {{"Count", "1"}, {"Item0", "a"}, {"Item1", "b"}},
         {"a"},
         false},
        {"names in another case, and names that only look like items",
         {{"Count", "9"},
          {"ITEM0", "a"},
          {"item1", "b"},
          {"Item02", "x"},
          {"Item+3", "x"},
          {"Item", "x"},
          {"Items4", "x"}},
         {"a", "b"},
         true},
        {"a hexadecimal count",
         {{"Count", "$2"}, {"Item0", "a"}, {"Item1", "b"}},
         {"a", "b"},
         false},
        {"no count", {{"Item0", "a"}}, {}, false},
        {"a negative count", {{"Count", "-4"}, {"Item0", "a"}}, {}, false},
        {"only a count", {{"Count", "1000000000"}}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the values of the previous case, which would otherwise be read as stored items of
        // this one.
        store.DeleteKey("HKEY_CURRENT_USER\\Lines");
        for (const auto& [name, text] : c.values) {
            store.SetValue("HKEY_CURRENT_USER\\Lines", name, RegistryValue::String(text));
        }
        const StorageSection::ItemList list = StorageSection(store, "\\Lines").ReadItemList();
        EXPECT_EQ(list.items, c.items);
        EXPECT_EQ(list.CountBeyondItems(), c.countBeyondItems);
    }
    EXPECT_TRUE(StorageSection(store, "\\Missing").ReadItemList().items.empty());
}

}  // namespace
}  // namespace vantrel
