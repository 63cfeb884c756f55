// Settings files no sane program wrote: each one has a clear outcome (read, or refused with a
// message naming the file and the line), the bytes the user had are never lost (a refused file is
// kept aside byte for byte), and the next save still writes a good file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "ColorValue.h"
#include "SettingsKeys.h"
#include "TemporaryHome.h"
#include "settings/RegFileReader.h"
#include "settings/Registry.h"
#include "settings/SettingsError.h"
#include "settings/SettingsStore.h"

using vantrel::test::kVantrelKey;
using vantrel::test::TemporaryHome;

namespace vantrel {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n";

// The fixed seed makes the same bytes on every run, so a failure can be repeated.
std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        // The cast keeps the low eight bits of each 32-bit number, so NUL, line breaks and bytes
        // above 7F can all turn up.
        c = static_cast<char>(random());
    }
    return bytes;
}

// The two names the path starts with count towards `depth`, so the loop adds depth - 2 more: for
// 512 these are k0 to k509. The key line is the third line of the file, where the refusal of a
// deeper nesting points.
std::string NestedKeys(int depth) {
    std::string path = "HKEY_CURRENT_USER\\Software";
    for (int i = 0; i < depth - 2; ++i) {
        path += "\\k" + std::to_string(i);
    }
    return "REGEDIT4\n\n[" + path + "]\n\"Deep\"=\"yes\"\n";
}

// Writes `count` items and the "Count" value before them, so the key ends up with count + 1
// values.
std::string ManyLines(int count) {
    std::string file =
        kHeader + "\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\.memInput_Lines]\n";
    file += "\"Count\"=\"" + std::to_string(count) + "\"\n";
    for (int i = 0; i < count; ++i) {
        file += "\"Item" + std::to_string(i) + "\"=\"line " + std::to_string(i) + "\"\n";
    }
    return file;
}

// `count` values, then a deletion line for each ("vN"=-).
std::string ValuesThenDeleted(int count) {
    // The deletions follow in the order of creation, so each one takes away the oldest value still
    // there.
    std::string file = kHeader;
    for (int i = 0; i < count; ++i) {
        file += "\"v" + std::to_string(i) + "\"=\"x\"\n";
    }
    for (int i = 0; i < count; ++i) {
        file += "\"v" + std::to_string(i) + "\"=-\n";
    }
    return file;
}

// `count` keys below the section, then a deletion line for each ([-KEY]).
std::string KeysThenDeleted(int count) {
    std::string file = kHeader;
    // The first pass, with an empty mark, creates the keys; the second writes the same paths with
    // "-" in front. The section is then opened again, because a value right after a deletion line
    // would have no key to go to and "After" would be lost.
    for (const char* mark : {"", "-"}) {
        for (int i = 0; i < count; ++i) {
            file += std::string("[") + mark + "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\K" +
                    std::to_string(i) + "]\n";
        }
    }
    return file + "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n\"After\"=\"yes\"\n";
}

// About 100 MB of well-formed settings: a hundred values of a megabyte each.
std::string HundredMegabytes() {
    std::string file = kHeader;
    // One megabyte here is 1 << 20 = 1048576 bytes, the size the check expects of the first and
    // the last value.
    const std::string megabyte(1 << 20, 'x');
    for (int i = 0; i < 100; ++i) {
        file += "\"Big" + std::to_string(i) + "\"=\"" + megabyte + "\"\n";
    }
    return file;
}

// Writes the byte-order mark FF FE, then each unit with its low byte first. The units are not
// checked, so unpaired surrogates reach the file as they are; a caller that wants no mark cuts off
// the first two bytes.
std::string Utf16Export(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// One row of the table. The content is a function so that it is built only when its case runs, and
// the large files never exist all at once. The refusal text also picks the branch of the test:
// when it is empty, `check` runs twice, on the loaded store and again on what the next save wrote.
struct HostileFile {
    const char* what;
    std::function<std::string()> bytes;
    // Empty when the file must be read; otherwise part of the refusal's message.
    std::string refusal;
    // For a file that is read: what must have come through.
    std::function<void(const SettingsStore&)> check = [](const SettingsStore&) {};
};

// Gives null for a missing key as well as for a missing value, so a check that must tell the two
// apart asks FindKey first.
const RegistryValue* Find(const SettingsStore& store, const std::string& key, const char* name) {
    const RegistryKey* k = store.FindKey(key);
    return k ? k->FindValue(name) : nullptr;
}

// Each case goes the same way: write the bytes, load them, compare the outcome, save one more
// value, and read the result with a second store. For a refused file the folder is then searched
// for the copy set aside.
TEST(SettingsHostileFileTest, EveryFileHasAClearOutcomeAndNothingIsLost) {
    const std::string lines = std::string(kVantrelKey) + "\\.memInput_Lines";
    const HostileFile cases[] = {
        {"empty", [] { return std::string(); }, "line 1: the file does not begin with"},
        {"cut inside a text value", [] { return kHeader + "\"FontName\"=\"Ari"; },
         "line 4: the text value has no closing quote"},
        {"cut inside a hex value's continuation",
         [] { return kHeader + "\"Bin\"=hex:01,02,\\\n  0"; }, "",
         [](const SettingsStore& s) {
             // The file ends after one digit of the third byte, and that digit alone is read as
             // 00. The length 3 is spelled out because the expected data ends in a NUL.
             EXPECT_EQ(Find(s, kVantrelKey, "Bin")->data, std::string("\x01\x02\x00", 3));
         }},
        {"binary", [] { return RandomBytes(1 << 16, 1); }, "line 1:"},
        {"100 MB of settings", HundredMegabytes, "",
         [](const SettingsStore& s) {
             EXPECT_EQ(Find(s, kVantrelKey, "Big0")->data.size(), 1u << 20);
             EXPECT_EQ(Find(s, kVantrelKey, "Big99")->data.size(), 1u << 20);
         }},
        {"NUL in the header", [] { return std::string("REGEDIT4\0\n", 10); }, "line 1:"},
        {"NUL inside a value",
         [] { return kHeader + std::string("\"FontName\"=\"Ari\0al\"\n", 20); }, "",
         [](const SettingsStore& s) {
             // Both lengths are given by hand, 20 for the line and 6 for the data, since a plain
             // literal would end at the NUL. The NUL is part of the value and does not end it.
             EXPECT_EQ(Find(s, kVantrelKey, "FontName")->data, std::string("Ari\0al", 6));
         }},
        {"NUL between lines", [] { return kHeader + std::string("\0\n", 2); },
         "line 4: this line is neither a key"},
        {"invalid UTF-8 (read as Windows-1252, as old exports are)",
         [] { return kHeader + "\"FontName\"=\"Caf\xE9 \xC3\x28\"\n"; }, "",
         [](const SettingsStore& s) {
             // E9 before a blank and C3 before "(" are not valid UTF-8, so each byte is taken as
             // one Windows-1252 character: E9 becomes C3 A9, C3 becomes C3 83, and 28 stays "(".
             EXPECT_EQ(Find(s, kVantrelKey, "FontName")->data, "Caf\xC3\xA9 \xC3\x83(");
         }},
        {"invalid UTF-16: unpaired surrogates and an odd last byte",
         [] {
             return Utf16Export(
                        u"Windows Registry Editor Version 5.00\r\n\r\n"
                        u"[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\r\n"
                        u"\"FontName\"=\"a\xD800z\xDC00\"\r\n") +
                    "X";
         },
         "",
         [](const SettingsStore& s) {
             // D800 is followed by "z" and DC00 by the quote, so neither has a partner and each
             // becomes the replacement character EF BF BD. The single byte at the end does not get
             // the file refused.
             EXPECT_EQ(Find(s, kVantrelKey, "FontName")->data, "a\xEF\xBF\xBDz\xEF\xBF\xBD");
         }},
        {"UTF-16 without its byte-order mark",
         [] { return Utf16Export(u"REGEDIT4\r\n").substr(2); },
         "line 1: the file does not begin with"},
        {"keys nested 512 levels deep, as deep as the registry allows",
         [] { return NestedKeys(512); }, "",
         [](const SettingsStore& s) {
             // The root itself is level 0 and HKEY_CURRENT_USER level 1, so the walk down the
             // first sub key of each level counts 512 steps to the key holding "Deep".
             const RegistryKey* key = &s.Root();
             int depth = 0;
             while (!key->SubKeys().empty()) {
                 key = &key->SubKeys().front();
                 ++depth;
             }
             EXPECT_EQ(depth, 512);
             EXPECT_EQ(key->FindValue("Deep")->data, "yes");
         }},
        {"a thousand nested keys", [] { return NestedKeys(1000); },
         "line 3: the key is nested 1000 levels deep; the registry allows at most 512"},
        {"a hundred thousand nested keys (once a stack overflow)",
         [] { return NestedKeys(100000); }, "line 3: the key is nested 100000 levels deep"},
        {"a 10 MB value",
         [] { return kHeader + "\"Item0\"=\"" + std::string(10 << 20, 'v') + "\"\n"; }, "",
         [](const SettingsStore& s) {
             EXPECT_EQ(Find(s, kVantrelKey, "Item0")->data.size(), 10u << 20);
         }},
        {"300 000 input lines (once hours of reading: a look-up per value walked the key)",
         [] { return ManyLines(300000); }, "",
         [lines](const SettingsStore& s) {
             // A failed ASSERT leaves only this lambda, not the test, so the cases after this one
             // still run.
             ASSERT_NE(s.FindKey(lines), nullptr);
             // 300000 items and the "Count" value.
             EXPECT_EQ(s.FindKey(lines)->Values().size(), 300001u);
             EXPECT_EQ(Find(s, lines, "Item299999")->data, "line 299999");
         }},
        {"20 000 values, then each deleted (once a minute of reading: each deletion re-indexed "
         "the key)",
         [] { return ValuesThenDeleted(20000); }, "",
         [](const SettingsStore& s) {
             ASSERT_NE(s.FindKey(kVantrelKey), nullptr);
             // The second run of this check also sees "PreviewSize", added before the save, so it
             // looks for names starting with "v" and does not ask for an empty key.
             for (const auto& value : s.FindKey(kVantrelKey)->Values()) {
                 EXPECT_FALSE(value.name.starts_with("v")) << value.name << " was not deleted";
             }
         }},
        {"50 000 keys, then each deleted (once more than five minutes of reading)",
         [] { return KeysThenDeleted(50000); }, "",
         [](const SettingsStore& s) {
             ASSERT_NE(s.FindKey(kVantrelKey), nullptr);
             EXPECT_TRUE(s.FindKey(kVantrelKey)->SubKeys().empty());
             EXPECT_EQ(Find(s, kVantrelKey, "After")->data, "yes");
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new home for each case, so the copies counted at the end can only come from this one.
        TemporaryHome home;
        const fs::path file = home.SettingsFile();
        const std::string original = c.bytes();
#if defined(__SANITIZE_ADDRESS__)
        // The files of many megabytes guard against reading that grows too slow, which the
        // plain build measures; under the sanitizers they would take minutes and show nothing
        // the smaller files do not.
        if (original.size() > (1u << 20)) {
            // This leaves out the 100 MB file, the 10 MB value, the 300 000 lines and the 50 000
            // keys. The 20 000 values (about 0.5 MB) and the hundred thousand nested keys (about
            // 0.7 MB) stay below the limit and still run.
            continue;
        }
#endif
        TemporaryHome::WriteFile(file, original);

        SettingsStore store(file);
        const std::string message = store.Load();
        if (c.refusal.empty()) {
            ASSERT_EQ(message, "");
            c.check(store);
        } else {
            EXPECT_NE(message.find("\"" + file.string() + "\" is damaged"), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
            // A refused file leaves nothing half read in the store, not even the keys before the
            // damaged line.
            EXPECT_EQ(store.Root().SubKeys().size(), 0u) << "starts with the defaults";
            // The file is moved and not copied, so its path is free for the next save.
            EXPECT_FALSE(fs::exists(file));
        }

        // The next save writes a good file, keeping whatever was read.
        store.SetValue(kVantrelKey, "PreviewSize", RegistryValue::String("18"));
        ASSERT_EQ(store.Save(), "");
        // A second store reads from the disk; asking the first would only show what it still holds
        // in memory.
        SettingsStore reader(file);
        ASSERT_EQ(reader.Load(), "");
        EXPECT_EQ(Find(reader, kVantrelKey, "PreviewSize")->data, "18");
        if (c.refusal.empty()) {
            c.check(reader);
        }

        // A refused file is still there, under another name, byte for byte.
        if (!c.refusal.empty()) {
            int kept = 0;
            for (const auto& entry : fs::directory_iterator(file.parent_path())) {
                if (entry.path().filename().string().starts_with("Vantrel-damaged-")) {
                    ++kept;
                    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole
                    // content.
                    EXPECT_TRUE(TemporaryHome::ReadFile(entry.path()) == original);
                }
            }
            // None would mean the user's bytes are gone, two that one refusal set the file aside
            // twice.
            EXPECT_EQ(kept, 1);
        }
    }
}

// Every kind of value a hand-edited or foreign file can hold where a colour belongs: reading it
// as a colour either gives a colour or fails with the message the error box shows, never more.
TEST(SettingsHostileFileTest, AColourValueOfEveryWrongTypeFailsWithItsMessage) {
    const std::string colors = "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom]\n";
    struct Case {
        const char* line;
        const char* message;  // empty: reads as a colour
    } const cases[] = {
        {"\"Color0\"=dword:00ff0000", "Invalid data type for 'Color0'"},
        {"\"Color0\"=hex:ff,00,00", "Invalid data type for 'Color0'"},
        {"\"Color0\"=hex(7):46,46,00,00", "Invalid data type for 'Color0'"},
        {"\"Color0\"=hex(0):", "Invalid data type for 'Color0'"},
        {"\"Color0\"=hex(ffffffff):46", "Invalid data type for 'Color0'"},
        {"\"Color0\"=hex(4):01", "Invalid data type for 'Color0'"},
        {"\"Color0\"=hex(2):46,46,30,30,30,30,00", ""},
        {"\"Color0\"=\"\"", "'$' is not a valid integer value"},
        {"\"Color0\"=\"GG0000\"", "'$GG' is not a valid integer value"},
        // The string ends at its first NUL, so the whole message names what was read.
        {"\"Color0\"=hex(1):46,46,00,30,30,30,00", "'$' is not a valid integer value"},
        {"\"Color0\"=hex(1):30,30,30,30,30,30,00,47,00", ""},
        {"\"Color0\"=\"\xFF\xFE\xFD\xFC\xFB\xFA\"", "is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TemporaryHome home;
        TemporaryHome::WriteFile(home.SettingsFile(), "REGEDIT4\n\n" + colors + c.line + "\n");
        SettingsStore store(home.SettingsFile());
        // A value of the wrong type is no damage to the file: each case loads without a message,
        // and the error comes only when the value is read as a colour.
        ASSERT_EQ(store.Load(), "");
        Registry registry(store);
        // The path leaves out the root key that the section line in the file has.
        ASSERT_TRUE(registry.OpenKey("\\Software\\Kestrova\\Vantrel\\Colors\\Custom", false));
        // Stays empty when nothing is thrown, which is how a case that reads as a colour is
        // recognised. An exception of a type not caught below fails the test.
        std::string message;
        try {
            (void)HexToColor(registry.ReadString("Color0"));
        } catch (const SettingsError& e) {
            message = e.what();
        } catch (const ConversionError& e) {
            message = e.what();
        }
        // The empty case needs its own comparison, because searching for an empty string succeeds
        // in whatever message there is.
        if (*c.message == '\0') {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace vantrel
