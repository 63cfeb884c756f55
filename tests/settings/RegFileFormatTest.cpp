/*
 * Checks the text form of a registry tree in both directions, all in memory. FormatRegFile turns a
 * RegistryKey tree into text and ParseRegFile turns text into a tree; the round trips compare the
 * written text as well as the tree read back, so a mistake that writer and reader share would
 * still show. Foreign exports, deletion lines and damaged texts go through the reader alone, and
 * damage must arrive as a RegFileParseError. Each test builds its own tree or text, so the tests
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "SettingsKeys.h"
#include "settings/RegFileReader.h"
#include "settings/RegFileWriter.h"

using vantrel::test::kVantrelKey;

namespace vantrel {
namespace {

// Takes int so that values such as 0xFF can stand in the list without a narrowing error, and zeros
// need no length given by hand.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += static_cast<char>(v);
    }
    return out;
}

// Puts the mark FF FE first and then the low byte of each unit before the high one: U+00FC becomes
// FC 00.
std::string Utf16LeFile(std::u16string_view text) {
    std::string out = "\xFF\xFE";
    for (char16_t unit : text) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    return out;
}

// Text is written in quotes unless it holds a line break or a NUL. Then it becomes hex(1) with a
// closing 00 that is not part of the data: "a", CR, LF, "b" gives 61,0d,0a,62,00, and reading
// drops that last byte again. A multi-string keeps its closing NULs as data. A dword that is not
// four bytes long cannot be written as dword: and becomes hex(4), so its three bytes survive.
TEST(RegFileFormat, EveryKindOfValueRoundTrips) {
    struct Case {
        const char* label;
        RegistryKey::NamedValue value;
        const char* writtenLine;  // the value's first line in the file
    } const cases[] = {
        {"plain", {"FontName", RegistryValue::String("Arial")}, "\"FontName\"=\"Arial\""},
        {"empty", {"edSize_Text", RegistryValue::String("")}, "\"edSize_Text\"=\"\""},
        {"quotes and backslashes",
         {"Item0", RegistryValue::String(R"(say "hi" C:\dir\ \\)")},
         R"("Item0"="say \"hi\" C:\\dir\\ \\\\")"},
        {"escaped name", {R"(a"b\c)", RegistryValue::String("x")}, R"("a\"b\\c"="x")"},
        {"blanks kept", {"Item1", RegistryValue::String("  +2\t ")}, "\"Item1\"=\"  +2\t \""},
        {"unicode",
         {"Item2", RegistryValue::String("F\xC3\xBC\x6E\x66 \xF0\x9F\x8E\xA8")},
         "\"Item2\"=\"F\xC3\xBCnf \xF0\x9F\x8E\xA8\""},
        {"CR LF cannot stand on a line",
         {"Item3", RegistryValue::String("a\r\nb")},
         "\"Item3\"=hex(1):61,0d,0a,62,00"},
        {"NUL inside",
         {"Item4", RegistryValue::String(std::string("a\0b", 3))},
         "\"Item4\"=hex(1):61,00,62,00"},
        {"default value", {"", RegistryValue::String("d")}, "@=\"d\""},
        {"dword", {"Count", RegistryValue::Dword(0x1F)}, "\"Count\"=dword:0000001f"},
        {"expandable",
         {"Path", RegistryValue::ExpandString("%HOME%\\x")},
         "\"Path\"=hex(2):25,48,4f,4d,45,25,5c,78,00"},
        {"binary", {"Blob", {kRegBinary, Bytes({0, 0xFF, 0x10})}}, "\"Blob\"=hex:00,ff,10"},
        {"empty binary", {"Nothing", {kRegBinary, ""}}, "\"Nothing\"=hex:"},
        {"qword kept raw",
         {"Q", {0xB, Bytes({1, 2, 3, 4, 5, 6, 7, 8})}},
         "\"Q\"=hex(b):01,02,03,04,05,06,07,08"},
        {"multi-string",
         {"M", {kRegMultiSz, std::string("a\0b\0\0", 5)}},
         "\"M\"=hex(7):61,00,62,00,00"},
        {"short dword kept raw", {"D", {kRegDword, Bytes({1, 2, 3})}}, "\"D\"=hex(4):01,02,03"},
        {"long binary wraps",
         {"Long", {kRegBinary, std::string(100, '\x2A')}},
         "\"Long\"=hex:2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,2a,\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RegistryKey root;
        // CreatePath makes the missing keys on the way and returns the last one, so the tree holds
        // just this one value.
        root.CreatePath(kVantrelKey).SetValue(c.value.name, c.value.value);
        const std::string text = FormatRegFile(root);
        // The line breaks on both sides make the whole line match, not a part of a longer one. For
        // the long binary value this covers only its first line; the lines it continues on are
        // tested by reading the text back.
        EXPECT_NE(text.find(std::string("\n") + c.writtenLine + "\n"), std::string::npos) << text;
        const RegistryKey back = ParseRegFile(text);
        // Tree equality covers the type as well as the bytes, so a value that came back with the
        // right data under another type would fail.
        EXPECT_EQ(back, root) << text;
    }
}

// The names are chosen so that sorting would show: "ShowCmd" is set before "Flags", and "Color10"
// would sort before "Color2".
TEST(RegFileFormat, KeysAndValuesKeepCreationOrder) {
    RegistryKey root;
    RegistryKey& section = root.CreatePath(kVantrelKey);
    section.SetValue("ShowCmd", RegistryValue::String("3"));
    section.SetValue("Flags", RegistryValue::String("0"));
    RegistryKey& colors = root.CreatePath(std::string(kVantrelKey) + "\\Colors\\Custom");
    // Twelve entries, to get past the one-digit names. The remainder keeps each value six
    // characters long, so Color10 holds "000000" and Color11 "000001".
    for (int i = 0; i < 12; ++i) {
        colors.SetValue("Color" + std::to_string(i),
                        RegistryValue::String("00000" + std::to_string(i % 10)));
    }
    // A key with neither values nor sub keys must still get its section line, or it would be gone
    // after the next read. "Colors", which has no values but a sub key, gets no line of its own,
    // since the path of "Custom" brings it back.
    root.CreatePath(std::string(kVantrelKey) + "\\Empty");
    root.CreatePath(std::string(kVantrelKey) + "\\.memInput_Lines")
        .SetValue("Count", RegistryValue::String("0"));
    // Replacing a value keeps its place.
    section.SetValue("SHOWCMD", RegistryValue::String("1"));

    const std::string text = FormatRegFile(root);
    // The whole text is compared, blank lines included. "SHOWCMD" found the value set as
    // "ShowCmd": names match without regard to case, and the first spelling stays in the file.
    EXPECT_EQ(text,
              "REGEDIT4\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n"
              "\"ShowCmd\"=\"1\"\n"
              "\"Flags\"=\"0\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom]\n"
              "\"Color0\"=\"000000\"\n\"Color1\"=\"000001\"\n\"Color2\"=\"000002\"\n"
              "\"Color3\"=\"000003\"\n\"Color4\"=\"000004\"\n\"Color5\"=\"000005\"\n"
              "\"Color6\"=\"000006\"\n\"Color7\"=\"000007\"\n\"Color8\"=\"000008\"\n"
              "\"Color9\"=\"000009\"\n\"Color10\"=\"000000\"\n\"Color11\"=\"000001\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Empty]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\.memInput_Lines]\n"
              "\"Count\"=\"0\"\n"
              "\n");
    const RegistryKey back = ParseRegFile(text);
    // Holds although the text has no line for "Colors" or "Software": the reader creates the keys
    // above a section by itself.
    EXPECT_EQ(back, root);
    const RegistryKey* readColors = back.FindPath(std::string(kVantrelKey) + "\\Colors\\Custom");
    ASSERT_NE(readColors, nullptr);
    ASSERT_EQ(readColors->Values().size(), 12u);
    // Position 10 counts from zero, so this is the eleventh value, right after Color9.
    EXPECT_EQ(std::next(readColors->Values().begin(), 10)->name, "Color10");
    EXPECT_EQ(readColors->Values().back().name, "Color11");
}

TEST(RegFileFormat, ReadsAWindowsRegistryEditorExport) {
    // What the Windows registry editor writes: UTF-16LE with a byte-order mark, CR LF, hex(2)
    // data in UTF-16 continued over lines, a root key section, comments.
    const std::string file = Utf16LeFile(
        u"Windows Registry Editor Version 5.00\r\n"
        u"\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\r\n"
        u"\"FontName\"=\"Times New Roman\"\r\n"
        u"\"edSize_Text\"=\"+2 \u00FC\"\r\n"
        u"\"Path\"=hex(2):25,00,55,00,53,00,45,00,52,00,50,00,52,00,4f,00,46,00,49,00,4c,00,\\\r\n"
        u"  45,00,25,00,00,00\r\n"
        u"\"Count\"=dword:00000012\r\n"
        u"; a comment\r\n"
        u"\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
        u"\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom]\r\n"
        u"\"Color0\"=\"FF0000\"\r\n"
        u"\"Color1\"=\"00ff00\"\r\n"
        u"\r\n");
    const RegistryKey root = ParseRegFile(file);
    const RegistryKey* section = root.FindPath(kVantrelKey);
    ASSERT_NE(section, nullptr);
    // FontName, edSize_Text, Path, Count and Multi; the comment line between them adds nothing.
    ASSERT_EQ(section->Values().size(), 5u);
    EXPECT_EQ(*section->FindValue("FontName"), RegistryValue::String("Times New Roman"));
    // Data in the tree is UTF-8 whatever the file was written in, so U+00FC is expected as C3 BC.
    EXPECT_EQ(*section->FindValue("edSize_Text"), RegistryValue::String("+2 \xC3\xBC"));
    // The bytes are UTF-16 units here, 25,00 for "%", and run on over the backslash at the line's
    // end. The closing 00,00 is dropped. In a REGEDIT4 file the same type has one byte for each of
    // these characters.
    EXPECT_EQ(*section->FindValue("Path"), RegistryValue::ExpandString("%USERPROFILE%"));
    EXPECT_EQ(*section->FindValue("Count"), RegistryValue::Dword(0x12));
    // The ten bytes are the five units a, 0, b, 0, 0 and become five bytes. Both closing NULs
    // stay, unlike the one of a single string.
    EXPECT_EQ(*section->FindValue("Multi"),
              (RegistryValue{kRegMultiSz, std::string("a\0b\0\0", 5)}));
    const RegistryKey* colors = root.FindPath(std::string(kVantrelKey) + "\\Colors\\Custom");
    ASSERT_NE(colors, nullptr);
    ASSERT_EQ(colors->Values().size(), 2u);
    // The digits keep the lower case they have in the file; nothing at this level treats them as a
    // colour.
    EXPECT_EQ(colors->Values().back().value, RegistryValue::String("00ff00"));
}

TEST(RegFileFormat, ReadsAnOldAnsiExport) {
    const RegistryKey root = ParseRegFile(
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\r\n"
        "\"FontName\"=\"Caf\xE9 \x80\"\r\n");
    // 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this byte tells
    // the two apart: it must become E2 82 AC.
    EXPECT_EQ(*root.FindPath(kVantrelKey)->FindValue("FontName"),
              RegistryValue::String("Caf\xC3\xA9 \xE2\x82\xAC"));
}

// The lines act in file order. "y"=- takes away only "y" from A, and the line with the minus then
// removes B together with "x".
TEST(RegFileFormat, DeletionLinesRemoveWhatCameBefore) {
    const RegistryKey root = ParseRegFile(
        "REGEDIT4\n"
        "[HKEY_CURRENT_USER\\A\\B]\n\"x\"=\"1\"\n"
        "[HKEY_CURRENT_USER\\A]\n\"y\"=\"2\"\n\"z\"=\"3\"\n\"y\"=-\n"
        "[-HKEY_CURRENT_USER\\A\\B]\n\"ignored\"=\"4\"\n");
    const RegistryKey* a = root.FindPath("HKEY_CURRENT_USER\\A");
    ASSERT_NE(a, nullptr);
    // Also shows that the value after the deletion line did not bring B back.
    EXPECT_TRUE(a->SubKeys().empty());
    // "ignored" did not land in A either, the section open before the deletion line.
    ASSERT_EQ(a->Values().size(), 1u);
    EXPECT_EQ(a->Values().front().name, "z");
}

TEST(RegFileFormat, DamageIsReportedWithLineAndProblem) {
    struct Case {
        const char* text;
        int line;
        const char* problem;
    } const cases[] = {
        {"", 1, "does not begin with \"REGEDIT4\""},
        {"[HKEY_CURRENT_USER\\X]\n", 1, "does not begin with \"REGEDIT4\""},
        {"REGEDIT4\n\"a\"=\"b\"\n", 2, "must follow a key line"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X\n", 2, "no closing \"]\""},
        {"REGEDIT4\n[Software\\X]\n", 2, "does not begin with a root key"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a=\"b\"\n", 3, "expected \"=\""},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=\"b\n", 3, "no closing quote"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=\"b\" c\n", 3, "after the closing quote"},
        {"REGEDIT4\n\n[HKEY_CURRENT_USER\\X]\n\"a\"=dword:12345678\n\"b\"=dword:1g\n", 5,
         "one to eight hexadecimal digits"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex:01,\\\n  0z\n", 3,
         "\"0z\" is not a hexadecimal byte"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=hex(q):01\n", 3, "type number"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\n\"a\"=number:1\n", 3, "unknown kind of value"},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\X]\ngarbage\n", 3, "neither a key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseRegFile(c.text);
            // Reached only when nothing was thrown; without it a damaged text that parses would
            // pass unnoticed.
            ADD_FAILURE() << "parsed without complaint";
        } catch (const RegFileParseError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
            // Searching backwards from position 0 can match only at the very start, so what() must
            // begin with the line number, while Problem() is searched for the reason.
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

}  // namespace
}  // namespace vantrel
