// The window's typed settings mapping: names, order and text forms of what it writes, and what
// it makes of what it reads, without a widget.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "OutputChoice.h"
#include "SettingsKeys.h"
#include "TemporaryHome.h"
#include "WindowModel.h"
#include "WindowSettings.h"
#include "settings/SettingsStore.h"
#include "settings/StorageSection.h"

using vantrel::test::kCustomColorsKey;
using vantrel::test::kInputLinesKey;
using vantrel::test::kVantrelKey;

namespace {

using vantrel::ColorValue;
using vantrel::RegistryValue;
using vantrel::WindowModel;
using vantrel::WindowSettings;

using Values = std::vector<std::pair<std::string, std::string>>;

// The view's share: plain numbers, and a font written as one value to show where it goes.
struct FakeView : vantrel::StoredView {
    // What a save reads. Restoring a height goes to restoredHeight instead, so a test can tell a
    // restored height from the one it started with.
    int paneHeight = 109;
    int previewSize = 18;
    // Empty while no height was handed over, which is how a test sees that a stored height was
    // turned down.
    std::optional<std::int32_t> restoredHeight;
    std::string restoredFontPrefix;

    int PreviewPaneHeight() const override { return paneHeight; }
    void RestorePreviewPaneHeight(std::int32_t height) override { restoredHeight = height; }
    // The view chooses the end of the name and the settings give the prefix: "rePreview_Font" and
    // "Name" make the "rePreview_FontName" expected as the last stored value.
    void SavePreviewFont(vantrel::StorageSection& section,
                         const std::string& prefix) const override {
        section.WriteString(prefix + "Name", "Face");
    }
    // Reads nothing from the section. It only keeps the prefix, to show that the view was asked
    // under the name it saves with.
    void RestorePreviewFont(const vantrel::StorageSection&, const std::string& prefix) override {
        restoredFontPrefix = prefix;
    }
    int PreviewSize() const override { return previewSize; }
    // Writes the field PreviewSize() reads, so a test that wants to see whether a size was set
    // puts an impossible one there first.
    void SetPreviewSize(int points) override { previewSize = points; }
};

// The settings work on the very model, view and store declared here, so a test may change these at
// any time before a save or a restore. The order of the members matters: the store and the
// settings take the path from home, and settings is built last from all the others.
class WindowSettingsTest : public ::testing::Test {
  protected:
    // Gives the names and data in the store's order, without their types. A missing key and a key
    // without values both come out empty, so a test that must tell them apart asks FindKey as
    // well.
    Values ValuesOf(const char* key) const {
        Values values;
        if (const auto* found = store.FindKey(key)) {
            for (const auto& v : found->Values()) {
                values.emplace_back(v.name, v.value.data);
            }
        }
        return values;
    }
    // Makes a new section over the shared store at each call, so values set directly in the store
    // before the call are there to be read.
    vantrel::StorageSection Section() {
        return vantrel::StorageSection(store, WindowSettings::Section.toStdString());
    }
    // Puts a value into the store past the model and the settings. That is how a test plants types
    // and texts a save would not write.
    void Set(const char* key, const char* name, RegistryValue value) {
        store.SetValue(key, name, std::move(value));
    }

    vantrel::test::TemporaryHome home;
    vantrel::SettingsStore store{home.SettingsFile()};
    WindowModel model;
    FakeView view;
    WindowSettings settings{model, view, store, home.SettingsFile()};
};

// The comparison is of whole lists, so an added, missing or moved value fails it. Effects and
// template texts are absent because they are at their defaults.
TEST_F(WindowSettingsTest, StoredPropertiesInTheirOrderAndTextForms) {
    // Three lines: the middle one is empty, and the last break ends the third line without
    // starting a fourth.
    model.SetInput(QStringLiteral("one\r\n\r\n  two  \r\n"));
    view.paneHeight = 150;
    model.SetStayOnTop(true);
    model.SetOptions({.includeName = false, .includeSize = true, .quote = false});
    // Blanks around the size are dropped when it is saved, so "+2" is what is stored. A restore
    // does not trim.
    model.SetSizeText(QStringLiteral("  +2\t"));
    // Stored as a decimal number: 0xFF8000 is 255 * 65536 + 128 * 256 = 16744448.
    model.SetBackground(0xFF8000);
    vantrel::StorageSection section = Section();
    ASSERT_TRUE(settings.SaveProperties(section).ok());
    EXPECT_EQ(ValuesOf(kVantrelKey), (Values{{"pnlPreview_Height", "150"},
                                             {"mitStayOnTop_Checked", "True"},
                                             {"ckbIncName_Checked", "False"},
                                             {"ckbIncSize_Checked", "True"},
                                             {"ckbIncludeQuote_Checked", "False"},
                                             {"ckbAutoColorize_Checked", "True"},
                                             {"OutputFormat", "font"},
                                             {"Merge", "False"},
                                             {"PerLine", "False"},
                                             {"SkipWhitespace", "False"},
                                             {"ColorSpace", "rgb"},
                                             {"edSize_Text", "+2"},
                                             {"btnBack_Color", "16744448"},
                                             {"rePreview_FontName", "Face"}}));
    // The lines keep their own blanks, unlike the size text, and the empty line has its own item
    // so that the numbering has no gap.
    EXPECT_EQ(ValuesOf(kInputLinesKey),
              (Values{{"Count", "3"}, {"Item0", "one"}, {"Item1", ""}, {"Item2", "  two  "}}));
}

TEST_F(WindowSettingsTest, EveryKindOfLineBreakEndsAStoredLine) {
    // CR LF is one break, while CR, LF and the two Unicode separators each end a line alone. The
    // last case splits its expected bytes before the "e" because a hexadecimal escape takes in
    // every hex digit that follows, and "e" is one.
    const struct Case {
        const char* label;
        QString text;
        Values lines;  // empty: no sub-key at all
    } cases[] = {
        {"empty", QString(), {}},
        {"one line without a break", QStringLiteral("a"), {{"Count", "1"}, {"Item0", "a"}}},
        {"a last break ends the last line",
         QStringLiteral("a\r\n"),
         {{"Count", "1"}, {"Item0", "a"}}},
        {"only a break", QStringLiteral("\r\n"), {{"Count", "1"}, {"Item0", ""}}},
        {"CR, LF and the separators",
         QStringLiteral("a\rb\nc\u2029d\u2028e"),
         {{"Count", "5"},
          {"Item0", "a"},
          {"Item1", "b"},
          {"Item2", "c"},
          {"Item3", "d"},
          {"Item4", "e"}}},
        {"text beyond Latin-1",
         QStringLiteral("Gr\u00FC\u00DFe \U0001F600"),
         {{"Count", "1"},
          {"Item0",
           "Gr\xC3\xBC\xC3\x9F"
           "e \xF0\x9F\x98\x80"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A sub-key from before goes whatever the text is now.
        Set(kInputLinesKey, "Item9", RegistryValue::String("old"));
        model.SetInput(c.text);
        vantrel::StorageSection section = Section();
        ASSERT_TRUE(settings.SaveProperties(section).ok());
        // The old Item9 must be gone in every case, which shows that a save replaces the sub-key
        // and does not merge into it.
        EXPECT_EQ(ValuesOf(kInputLinesKey), c.lines);
        // An empty text leaves no sub-key, whereas a text of one break has a sub-key with one
        // empty item. ValuesOf alone would not show that the key itself is gone.
        EXPECT_EQ(store.FindKey(kInputLinesKey) != nullptr, !c.lines.empty());
    }
}

// A value of the wrong type or out of range is passed over without an error, and the model or view
// keeps what it had. For the background that means white: -16777201 is negative, and 16777216 is
// one more than 0xFFFFFF. An empty size text, in contrast, is a value and is taken.
TEST_F(WindowSettingsTest, RestoredValuesThatCannotBeReadLeaveTheirsAlone) {
    const struct Case {
        const char* label;
        const char* name;
        RegistryValue value;
        // Looks at the fixture's model or view after the restore and returns true if the case came
        // out as its label says.
        std::function<bool()> check;
    } cases[] = {
        {"flag in other case", "mitStayOnTop_Checked", RegistryValue::String("tRUE"),
         [&] { return model.StayOnTop(); }},
        {"flag that is no flag", "ckbIncName_Checked", RegistryValue::String("maybe"),
         [&] { return model.Options().includeName; }},
        {"flag of the wrong type", "ckbIncSize_Checked", RegistryValue::Dword(0),
         [&] { return model.Options().includeSize; }},
        {"flag off", "ckbIncludeQuote_Checked", RegistryValue::String("False"),
         [&] { return !model.Options().quote; }},
        {"size text as stored, blanks and all", "edSize_Text", RegistryValue::String(" 3 "),
         [&] { return model.SizeText() == QStringLiteral(" 3 "); }},
        {"an empty size text", "edSize_Text", RegistryValue::String(""),
         [&] { return model.SizeText().isEmpty(); }},
        {"background in hexadecimal", "btnBack_Color", RegistryValue::String("0xFF00"),
         [&] { return model.Background() == 0xFF00u; }},
        {"a system colour", "btnBack_Color", RegistryValue::String("-16777201"),
         [&] { return model.Background() == 0xFFFFFFu; }},
        {"beyond 24 bits", "btnBack_Color", RegistryValue::String("16777216"),
         [&] { return model.Background() == 0xFFFFFFu; }},
        {"pane height", "pnlPreview_Height", RegistryValue::String("150"),
         [&] { return view.restoredHeight == 150; }},
        {"negative pane height", "pnlPreview_Height", RegistryValue::String("-5"),
         [&] { return !view.restoredHeight; }},
        {"pane height of the wrong type", "pnlPreview_Height", RegistryValue::Dword(150),
         [&] { return !view.restoredHeight; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty key and the designed values, since a value that cannot be
        // read leaves the present one, and one from the case before would otherwise show through.
        store.DeleteKey(kVantrelKey);
        model.SetStayOnTop(false);
        model.SetOptions({});
        model.SetSizeText(QStringLiteral("1"));
        model.SetBackground(0xFFFFFF);
        view.restoredHeight.reset();
        Set(kVantrelKey, c.name, c.value);
        // Even an unreadable value leaves the outcome ok: these properties fail silently, unlike
        // the values RestoreEventValues reads.
        EXPECT_TRUE(settings.RestoreProperties(Section()).ok());
        EXPECT_TRUE(c.check());
        // The prefix stops before "Name", because the view adds its own value names to it.
        EXPECT_EQ(view.restoredFontPrefix, "rePreview_Font");
    }
}

// Three restores into one model: with nothing stored, with a gap in the items, and with a count
// that is far too high.
TEST_F(WindowSettingsTest, StoredLinesComeBackEachEndedByCrLf) {
    model.SetInput(QStringLiteral("kept"));
    EXPECT_TRUE(settings.RestoreProperties(Section()).ok());
    EXPECT_EQ(model.Input().Text(), QStringLiteral("kept")) << "nothing stored, nothing changes";

    Set(kInputLinesKey, "Count", RegistryValue::String("3"));
    Set(kInputLinesKey, "Item0", RegistryValue::String("one"));
    Set(kInputLinesKey, "Item2", RegistryValue::String("three"));
    EXPECT_TRUE(settings.RestoreProperties(Section()).ok());
    // Item1 was not stored and comes back as an empty line, so "three" stays the third line. The
    // last line gets a break as well.
    EXPECT_EQ(model.Input().Text(), QStringLiteral("one\r\n\r\nthree\r\n"));

    // A count beyond the stored items comes back as what is stored, and is told.
    Set(kInputLinesKey, "Count", RegistryValue::String("2147483647"));
    // The highest stored item is Item2, so three lines are restored whatever the count says. The
    // count must not set the amount of work: here it is the largest signed 32-bit number.
    const vantrel::Outcome damage = settings.RestoreProperties(Section());
    EXPECT_EQ(model.Input().Text(), QStringLiteral("one\r\n\r\nthree\r\n"));
    EXPECT_TRUE(damage.message().contains(QStringLiteral("only 3 of its lines")))
        << damage.message().toStdString();
}

// A wrong type in one value must not keep the other from being read: the case with a bad size
// still gets its font, index 0. If both fail, both messages come back, the size first, with a
// blank line between them.
TEST_F(WindowSettingsTest, TheRestoreEventsValuesFailOneByOne) {
    model.SetFontNames({QStringLiteral("Default"), QStringLiteral("Serif One")});
    const struct Case {
        const char* label;
        std::vector<std::pair<const char*, RegistryValue>> values;
        // 18 is the size given when none is stored or the text is no number. -1 is the mark set
        // before each restore, so it stays where the wrong type stops the size from being set. The
        // text "0x14" is read as hexadecimal, which gives 20.
        int previewSize;
        std::optional<qsizetype> font;
        const char* failure;
    } cases[] = {
        {"nothing stored", {}, 18, std::nullopt, ""},
        {"both",
         {{"PreviewSize", RegistryValue::String("0x14")},
          {"FontName", RegistryValue::String("serif one")}},
         20,
         1,
         ""},
        {"size not a number",
         {{"PreviewSize", RegistryValue::String("big")}},
         18,
         std::nullopt,
         ""},
        {"size of the wrong type",
         {{"PreviewSize", RegistryValue::Dword(20)},
          {"FontName", RegistryValue::String("Default")}},
         -1,
         0,
         "Invalid data type for 'PreviewSize'"},
        {"both of the wrong type",
         {{"PreviewSize", RegistryValue::Dword(20)}, {"FontName", RegistryValue::Dword(1)}},
         -1,
         std::nullopt,
         "Invalid data type for 'PreviewSize'\n\nInvalid data type for 'FontName'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        store.DeleteKey(kVantrelKey);
        model.ChooseFont(std::nullopt);
        // A size no restore gives, so that an untouched view can be told from one set to the
        // default of 18.
        view.previewSize = -1;
        for (const auto& [name, value] : c.values) {
            Set(kVantrelKey, name, value);
        }
        const vantrel::Outcome outcome = settings.RestoreEventValues(Section());
        EXPECT_EQ(outcome.message(), QString::fromUtf8(c.failure));
        EXPECT_EQ(view.previewSize, c.previewSize);
        EXPECT_EQ(model.ChosenFont(), c.font);
        // The list was empty: the first-run colours, once.
        EXPECT_EQ(model.Colors(), (std::vector<ColorValue>{0x0000FF, 0x00FF00, 0xFF0000, 0}));
    }
    // Without a font list the name is not read, not even a wrong one.
    model.SetFontNames({});
    // The last case's values are still stored, so the size keeps failing with its wrong type. That
    // shows the restore did run while the font name went unmentioned.
    Set(kVantrelKey, "FontName", RegistryValue::Dword(1));
    EXPECT_TRUE(settings.RestoreEventValues(Section()).message().contains(u"PreviewSize"));
    EXPECT_FALSE(settings.RestoreEventValues(Section()).message().contains(u"FontName"));
}

// Twelve colours take the numbering past one digit, where an order by name would put Color10 ahead
// of Color2. The values differ, so a swapped pair would show.
TEST_F(WindowSettingsTest, TheColourListIsWrittenAndReadInItsOrder) {
    for (int i = 0; i < 12; ++i) {
        model.AddColor(ColorValue(0x10101 * i));
    }
    ASSERT_TRUE(settings.SaveColors(WindowSettings::ColorsKey).ok());
    // No test code has saved the store, so SaveColors itself must have written the file.
    ASSERT_TRUE(std::filesystem::exists(home.SettingsFile()));
    const Values stored = ValuesOf(kCustomColorsKey);
    ASSERT_EQ(stored.size(), 12u);
    // 0x10101 * 11 is 0x0B0B0B, stored as six upper-case digits with the leading zero kept.
    EXPECT_EQ(stored[11], (std::pair<std::string, std::string>{"Color11", "0B0B0B"}));

    // A second model with an empty list reads through the same store, so its colours can only come
    // from what was saved.
    WindowModel again;
    WindowSettings reader(again, view, store, home.SettingsFile());
    ASSERT_TRUE(reader.LoadColors(WindowSettings::ColorsKey).ok());
    EXPECT_EQ(again.Colors(), model.Colors());

    // Rewritten as the list is now, values of before gone.
    model.RemoveColor();
    ASSERT_TRUE(settings.SaveColors(WindowSettings::ColorsKey).ok());
    // Color11 must be gone. If it were left behind, the next load would bring back a colour the
    // user had removed.
    EXPECT_EQ(ValuesOf(kCustomColorsKey).size(), 11u);
}

TEST_F(WindowSettingsTest, AStoredListLongerThanTheWindowTakesKeepsItsFirstColoursAndACopy) {
    // The limit is 1000, so 1234 colours are stored and 234 are too many.
    const std::size_t stored = WindowModel::MostColors + 234;
    // Each colour is its own index, so a list cut at the wrong place or out of order would differ.
    // The calls past the limit are refused, and their results are not looked at.
    for (std::size_t i = 0; i < stored; ++i) {
        model.AddColor(ColorValue(i));
    }
    ASSERT_EQ(model.Colors().size(), WindowModel::MostColors);  // the model took no more
    ASSERT_TRUE(settings.SaveColors(WindowSettings::ColorsKey).ok());
    // The rest as an earlier version, which took a list of any length, left it.
    for (std::size_t i = WindowModel::MostColors; i < stored; ++i) {
        // Goes on with Color1000 where the saved list ended, in the same names and digits, so that
        // the load meets one unbroken list of 1234.
        Set(kCustomColorsKey, ("Color" + std::to_string(i)).c_str(),
            RegistryValue::String(vantrel::ColorToHex(ColorValue(i))));
    }
    // Save reports trouble as text, so an empty one means it went well. The planted colours have
    // to be in the file too, not just in the store, before the load runs.
    ASSERT_EQ(store.Save(), "");
    ASSERT_EQ(ValuesOf(kCustomColorsKey).size(), stored);

    WindowModel again;
    WindowSettings reader(again, view, store, home.SettingsFile());
    const vantrel::Outcome outcome = reader.LoadColors(WindowSettings::ColorsKey);
    // The reader ends with the first 1000 in their order, the same list the model was held to.
    EXPECT_EQ(again.Colors(), model.Colors());
    const QString told = outcome.message();
    // The message must tell how many were stored, how many were kept, how many were left out, and
    // the name of the copy that still has them.
    EXPECT_TRUE(told.contains(QString::number(stored)) && told.contains(u"first 1000") &&
                told.contains(u"other 234") && told.contains(u"-damaged-"))
        << told.toStdString();
    // Looks in the settings file's own directory, for the start of the name only, so the test does
    // not depend on how the name ends.
    const bool keptAside = std::ranges::any_of(
        std::filesystem::directory_iterator(home.SettingsFile().parent_path()),
        [](const auto& entry) {
            return entry.path().filename().string().starts_with("Vantrel-damaged-");
        });
    EXPECT_TRUE(keptAside);
}

// --- The Output pop-up's choices.

// A choice as the pop-up makes it: the window's defaults, and these.
vantrel::FormatOptions Chosen(vantrel::OutputFormat format, vantrel::ColorSpace space, bool merge,
                              bool perLine, bool skipWhitespace,
                              vantrel::TextEffects effects = {}) {
    // Starting from the window's defaults keeps the template texts at theirs. A test that wants
    // others sets them on the result.
    vantrel::FormatOptions output = vantrel::DefaultOutputChoice();
    output.format = format;
    output.space = space;
    output.merge = merge;
    output.perLine = perLine;
    output.skipWhitespace = skipWhitespace;
    output.effects = effects;
    return output;
}

// Every value the Output pop-up stores, whether or not a case writes it.
const char* const kOutputValueNames[] = {"OutputFormat",    "Merge",         "PerLine",
                                         "SkipWhitespace",  "ColorSpace",    "Bold",
                                         "Italic",          "Underline",     "Strikethrough",
                                         "TemplateElement", "TemplateBegin", "TemplateEnd"};

TEST_F(WindowSettingsTest, OutputChoicesComeBackAsSaved) {
    using vantrel::ColorSpace;
    using vantrel::FormatOptions;
    using vantrel::OutputFormat;
    // Only the element and the opening text differ from the defaults, so the case expects no
    // TemplateEnd among the stored values.
    FormatOptions ownTemplate = Chosen(OutputFormat::Template, ColorSpace::Rgb, true, false, false);
    ownTemplate.templateElement = "\u00BB[{HEX}]{text}";
    ownTemplate.templateBegin = "<< ";
    const struct Case {
        FormatOptions output;
        // The five general choices are there in every case, also at their defaults. The effects
        // and template texts appear only where the case chose them.
        Values stored;
    } cases[] = {
        {Chosen(OutputFormat::Span, ColorSpace::Oklab, true, false, false),
         {{"OutputFormat", "span"},
          {"Merge", "True"},
          {"PerLine", "False"},
          {"SkipWhitespace", "False"},
          {"ColorSpace", "oklab"}}},
        {Chosen(OutputFormat::Bbcode, ColorSpace::Hsv, false, true, false),
         {{"OutputFormat", "bbcode"},
          {"Merge", "False"},
          {"PerLine", "True"},
          {"SkipWhitespace", "False"},
          {"ColorSpace", "hsv"}}},
        {Chosen(OutputFormat::Ansi, ColorSpace::Rgb, true, true, true),
         {{"OutputFormat", "ansi"},
          {"Merge", "True"},
          {"PerLine", "True"},
          {"SkipWhitespace", "True"},
          {"ColorSpace", "rgb"}}},
        {Chosen(OutputFormat::Font, ColorSpace::Rgb, false, false, true),
         {{"OutputFormat", "font"},
          {"Merge", "False"},
          {"PerLine", "False"},
          {"SkipWhitespace", "True"},
          {"ColorSpace", "rgb"}}},
        // The effects are there while chosen, also where the format cannot show them.
        {Chosen(OutputFormat::MinecraftJson, ColorSpace::Oklab, false, false, false,
                {.bold = true, .strikethrough = true}),
         {{"OutputFormat", "minecraft-json"},
          {"Merge", "False"},
          {"PerLine", "False"},
          {"SkipWhitespace", "False"},
          {"ColorSpace", "oklab"},
          {"Bold", "True"},
          {"Strikethrough", "True"}}},
        {Chosen(OutputFormat::Discord, ColorSpace::Rgb, false, false, false,
                {.italic = true, .underline = true}),
         {{"OutputFormat", "discord"},
          {"Merge", "False"},
          {"PerLine", "False"},
          {"SkipWhitespace", "False"},
          {"ColorSpace", "rgb"},
          {"Italic", "True"},
          {"Underline", "True"}}},
        {ownTemplate,
         {{"OutputFormat", "template"},
          {"Merge", "True"},
          {"PerLine", "False"},
          {"SkipWhitespace", "False"},
          {"ColorSpace", "rgb"},
          {"TemplateElement", "\u00BB[{HEX}]{text}"},
          {"TemplateBegin", "<< "}}},
    };
    for (const Case& c : cases) {
        // The first stored value is the format, so the trace names the case by its format.
        SCOPED_TRACE(c.stored.front().second);
        // Without this a value left by the case before could pass for one written now.
        store.DeleteKey(kVantrelKey);
        model.SetOutput(c.output);
        vantrel::StorageSection section = Section();
        ASSERT_TRUE(settings.SaveProperties(section).ok());
        Values written;
        for (const auto& value : ValuesOf(kVantrelKey)) {
            // Drops the values that are not the pop-up's, such as the pane height and the flags,
            // and keeps the rest in stored order. The names are compared as text, because one side
            // is a std::string.
            if (std::ranges::find(kOutputValueNames, value.first) != std::end(kOutputValueNames)) {
                written.push_back(value);
            }
        }
        EXPECT_EQ(written, c.stored);

        // A fresh model stands in for the next start of the program: what it holds after the
        // restore comes from its defaults or from the store, not from the model that was saved.
        WindowModel restarted;
        WindowSettings restoring{restarted, view, store, home.SettingsFile()};
        EXPECT_TRUE(restoring.RestoreProperties(Section()).ok());
        EXPECT_TRUE(vantrel::SameOutputChoice(restarted.Output(), c.output));
    }
    // Every format the pop-up offers comes back under its name.
    for (const OutputFormat format : vantrel::OfferedFormats()) {
        // This loop goes over the offered formats themselves, so a format added to the pop-up is
        // tested without a new case. The key is not emptied here, so each save must overwrite the
        // format before it.
        SCOPED_TRACE(vantrel::StoredFormatName(format).toStdString());
        model.SetOutput(Chosen(format, ColorSpace::Rgb, false, false, false));
        vantrel::StorageSection section = Section();
        ASSERT_TRUE(settings.SaveProperties(section).ok());
        WindowModel restarted;
        WindowSettings restoring{restarted, view, store, home.SettingsFile()};
        EXPECT_TRUE(restoring.RestoreProperties(Section()).ok());
        EXPECT_EQ(restarted.Output().format, format);
    }
}

// The effects and the template's texts go once they are back to their defaults, so that the
// file of a user who never chose them stays as it was.
TEST_F(WindowSettingsTest, EffectsAndTemplateTextsAreStoredOnlyWhileNotTheDefault) {
    using vantrel::OutputFormat;
    vantrel::FormatOptions chosen = vantrel::DefaultOutputChoice();
    chosen.effects = {.bold = true, .italic = true, .underline = true, .strikethrough = true};
    // Empty is not the default element, so it must be written as an empty value. Leaving it out
    // would bring the default back at the next start.
    chosen.templateElement = "";
    chosen.templateBegin = "[";
    chosen.templateEnd = "]";
    model.SetOutput(chosen);
    // One section serves both saves, so the second one meets the values the first one wrote.
    vantrel::StorageSection section = Section();
    ASSERT_TRUE(settings.SaveProperties(section).ok());
    // Collects the values that may be missing. It asks the store anew at each call, so the same
    // lambda serves before and after the reset.
    const auto extras = [&] {
        Values found;
        for (const auto& value : ValuesOf(kVantrelKey)) {
            // The first five names, OutputFormat to ColorSpace, are always stored and are skipped.
            // The array's order therefore matters here: Bold must stay at index 5.
            if (std::ranges::find(std::span(kOutputValueNames).subspan(5), value.first) !=
                std::span(kOutputValueNames).subspan(5).end()) {
                found.push_back(value);
            }
        }
        return found;
    };
    // An element emptied is a choice of its own, and stays empty.
    EXPECT_EQ(extras(), (Values{{"Bold", "True"},
                                {"Italic", "True"},
                                {"Underline", "True"},
                                {"Strikethrough", "True"},
                                {"TemplateElement", ""},
                                {"TemplateBegin", "["},
                                {"TemplateEnd", "]"}}));
    WindowModel restarted;
    WindowSettings restoring{restarted, view, store, home.SettingsFile()};
    EXPECT_TRUE(restoring.RestoreProperties(Section()).ok());
    // Compares the whole choice, so the emptied element must come back empty and not as the
    // default.
    EXPECT_TRUE(vantrel::SameOutputChoice(restarted.Output(), chosen));

    // Nothing clears the key before this save, so the save itself has to delete the seven values,
    // not merely leave them unwritten.
    model.SetOutput(vantrel::DefaultOutputChoice());
    ASSERT_TRUE(settings.SaveProperties(section).ok());
    EXPECT_EQ(extras(), Values{});
}

// BBCode's own font and size are stored while given and gone once emptied, so the file of a
// user who never gives them stays as it was.
TEST_F(WindowSettingsTest, BbcodeWrappersAreStoredOnlyWhileGiven) {
    // The order of the cases matters, because the key is not emptied between them. The second must
    // remove the font the first stored, the third the size, and the last whatever is left.
    const struct Case {
        const char* font;
        const char* size;
        Values stored;
    } cases[] = {
        {"Comic Sans MS", "150", {{"BbcodeFont", "Comic Sans MS"}, {"BbcodeSize", "150"}}},
        {"", "85", {{"BbcodeSize", "85"}}},
        {"Georgia", "", {{"BbcodeFont", "Georgia"}}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + "|" + c.size);
        // The font comes first, then the size. Both are plain text here.
        model.SetBbcode({QString::fromUtf8(c.font), QString::fromUtf8(c.size)});
        vantrel::StorageSection section = Section();
        ASSERT_TRUE(settings.SaveProperties(section).ok());
        Values written;
        for (const auto& value : ValuesOf(kVantrelKey)) {
            // Both names share this prefix, so the filter would also catch a further Bbcode value
            // written by mistake.
            if (value.first.starts_with("Bbcode")) {
                written.push_back(value);
            }
        }
        EXPECT_EQ(written, c.stored);

        WindowModel restarted;
        WindowSettings restoring{restarted, view, store, home.SettingsFile()};
        EXPECT_TRUE(restoring.RestoreProperties(Section()).ok());
        // Where nothing was stored, the fresh model's own empty texts must equal the ones that
        // were saved.
        EXPECT_EQ(restarted.Bbcode(), model.Bbcode());
    }
}

// Values missing from the file must give the defaults without an error, and the old options beside
// them must still be read.
TEST_F(WindowSettingsTest, AnOlderFileWithoutOutputChoicesReadsAsBefore) {
    // What a file of an earlier version holds: the options off, and no output choice at all.
    Set(kVantrelKey, "ckbIncName_Checked", RegistryValue::String("False"));
    // The default is on, so only a value that was really read can turn it off.
    Set(kVantrelKey, "ckbAutoColorize_Checked", RegistryValue::String("False"));
    Set(kVantrelKey, "edSize_Text", RegistryValue::String("+1"));
    EXPECT_TRUE(settings.RestoreProperties(Section()).ok());
    EXPECT_FALSE(model.Options().includeName);
    EXPECT_FALSE(model.Options().autoColorize);
    EXPECT_EQ(model.SizeText(), QStringLiteral("+1"));
    EXPECT_TRUE(vantrel::SameOutputChoice(model.Output(), vantrel::DefaultOutputChoice()));
    // The pane's format follows from the default choice, so an older file goes on giving FONT
    // output.
    EXPECT_EQ(model.PaneFormat(), vantrel::OutputFormat::Font);
}

// One case plants one value over a full set of others and expects only that field to differ. Names
// of formats, spaces and switches are read in any case, while "1" and "yes" are no switches.
TEST_F(WindowSettingsTest, EachOutputValueThatCannotBeReadGivesItsDefault) {
    using vantrel::ColorSpace;
    using vantrel::FormatOptions;
    using vantrel::OutputFormat;
    // The others hold a choice that is not the default, and are read all the same.
    const std::pair<const char*, const char*> others[] = {
        {"OutputFormat", "ansi"},   {"Merge", "True"},      {"PerLine", "True"},
        {"SkipWhitespace", "True"}, {"ColorSpace", "hsv"},  {"Bold", "True"},
        {"Underline", "True"},      {"TemplateBegin", "{"}, {"TemplateEnd", "}"}};
    // The same choice as the list above, written as options. The two must be kept in step, or
    // every case fails. Italic and the template element are in neither, so they stay at their
    // defaults.
    const FormatOptions otherwise = [] {
        FormatOptions output = Chosen(OutputFormat::Ansi, ColorSpace::Hsv, true, true, true,
                                      {.bold = true, .underline = true});
        output.templateBegin = "{";
        output.templateEnd = "}";
        return output;
    }();
    const struct Case {
        const char* label;
        const char* name;
        RegistryValue value;
        // Makes the one change the planted value should cause. For an unreadable value that is the
        // field's default, such as Font for "terminal", a format the window does not offer. The
        // template text "{nope}" is taken as it is, since a restore does not judge templates.
        std::function<void(FormatOptions&)> expect;
    } cases[] = {
        {"format in other case", "OutputFormat", RegistryValue::String("BBCode"),
         [](FormatOptions& o) { o.format = OutputFormat::Bbcode; }},
        {"new format in other case", "OutputFormat", RegistryValue::String("Minecraft-AMP"),
         [](FormatOptions& o) { o.format = OutputFormat::MinecraftAmp; }},
        {"unknown format", "OutputFormat", RegistryValue::String("rtf"),
         [](FormatOptions& o) { o.format = OutputFormat::Font; }},
        {"format the window does not offer", "OutputFormat", RegistryValue::String("terminal"),
         [](FormatOptions& o) { o.format = OutputFormat::Font; }},
        {"format of the wrong type", "OutputFormat", RegistryValue::Dword(1),
         [](FormatOptions& o) { o.format = OutputFormat::Font; }},
        {"empty format", "OutputFormat", RegistryValue::String(""),
         [](FormatOptions& o) { o.format = OutputFormat::Font; }},
        {"space in other case", "ColorSpace", RegistryValue::String("OKLab"),
         [](FormatOptions& o) { o.space = ColorSpace::Oklab; }},
        {"unknown space", "ColorSpace", RegistryValue::String("lab"),
         [](FormatOptions& o) { o.space = ColorSpace::Rgb; }},
        {"switch in other case", "Merge", RegistryValue::String("fALSE"),
         [](FormatOptions& o) { o.merge = false; }},
        {"switch that is no switch", "PerLine", RegistryValue::String("1"),
         [](FormatOptions& o) { o.perLine = false; }},
        {"switch of the wrong type", "SkipWhitespace", RegistryValue::Dword(1),
         [](FormatOptions& o) { o.skipWhitespace = false; }},
        {"effect that is no switch", "Bold", RegistryValue::String("yes"),
         [](FormatOptions& o) { o.effects.bold = false; }},
        {"effect in other case", "Italic", RegistryValue::String("tRUE"),
         [](FormatOptions& o) { o.effects.italic = true; }},
        {"effect of the wrong type", "Underline", RegistryValue::Dword(1),
         [](FormatOptions& o) { o.effects.underline = false; }},
        {"template text of the wrong type", "TemplateElement", RegistryValue::Dword(7),
         [](FormatOptions& o) { o.templateElement = vantrel::kDefaultTemplateElement; }},
        {"template that is no template", "TemplateElement", RegistryValue::String("{nope}"),
         [](FormatOptions& o) { o.templateElement = "{nope}"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        store.DeleteKey(kVantrelKey);
        // Takes away what the last case restored, so that its choice cannot pass for one read now.
        model.SetOutput({});
        for (const auto& [name, text] : others) {
            Set(kVantrelKey, name, RegistryValue::String(text));
        }
        // Has to come after the others: where the name is already there, as with Merge, it
        // replaces that value, and for Italic or TemplateElement it adds one.
        Set(kVantrelKey, c.name, c.value);
        // A value that cannot be read is not reported as a failure, and the restore goes on with
        // the ones after it.
        EXPECT_TRUE(settings.RestoreProperties(Section()).ok());
        FormatOptions expected = otherwise;
        c.expect(expected);
        // Compares every field of the choice, so a bad value that also disturbed one of its
        // neighbours would show.
        EXPECT_TRUE(vantrel::SameOutputChoice(model.Output(), expected));
    }
}

}  // namespace
