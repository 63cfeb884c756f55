/*
 * Exercises the reader and the writer of GIMP palette files. Files are passed as strings in
 * memory, and a read is judged by its colours as hex texts or by the exact error together with an
 * empty list. The writer is held to its exact output. The last test sends colour lists through the
 * writer and back through the reader, so a change of format in one has to be matched in the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GimpPalette.h"
#include "HexTexts.h"

namespace vantrel {
namespace {

// Palettes as GIMP, Inkscape, Krita and Scribus write them, and as people edit them by hand.
TEST(GimpPalette, ReadsRealWorldVariants) {
    struct Case {
        // Label for the failure trace; several rows differ only in line ends or blanks, which are
        // hard to tell apart in printed file text.
        const char* what;
        std::string file;
        std::vector<std::string> colors;
    };
    // Values are decimal, so 16 32 48 gives 102030 and 007 is 7. After three numbers the rest of
    // the line is a name: the last 2 in "0 128 0 Dark green 2" is no value. CR, LF and CR LF each
    // end a line, even mixed in one file. Name and Columns lines may be missing, and like comments
    // and blank lines they add no colour. Colours keep the file's order, so 3, 1, 2 is not sorted.
    const Case cases[] = {
        {"GIMP's own layout",
         "GIMP Palette\nName: Warm\nColumns: 4\n#\n255   0   0\tRed\n255 128   0\tOrange\n",
         {"FF0000", "FF8000"}},
        {"no Columns line", "GIMP Palette\nName: Plain\n#\n  0   0 255\tBlue\n", {"0000FF"}},
        {"no Name line either", "GIMP Palette\n16 32 48\n", {"102030"}},
        {"CR LF line ends",
         "GIMP Palette\r\nName: Win\r\nColumns: 2\r\n#\r\n1 2 3\tA\r\n4 5 6\r\n",
         {"010203", "040506"}},
        {"CR line ends", "GIMP Palette\rName: Mac\r#\r1 2 3\tA\r\r4 5 6\r", {"010203", "040506"}},
        {"line ends mixed",
         "GIMP Palette\r\n1 2 3\r4 5 6\n7 8 9\r\n",
         {"010203", "040506", "070809"}},
        {"tabs between the values", "GIMP Palette\n10\t20\t30\tTabbed\n", {"0A141E"}},
        {"names with spaces and digits",
         "GIMP Palette\n0 128 0 Dark green 2\n200 200 200 Light  grey  (50%)\n",
         {"008000", "C8C8C8"}},
        {"comments, blank lines and indented comments",
         "GIMP Palette\n# Exported by Inkscape\n\n   # indented\n255 255 255\tWhite\n\n",
         {"FFFFFF"}},
        {"no final line break", "GIMP Palette\nName: x\n0 0 0", {"000000"}},
        {"byte-order mark and trailing blanks",
         "\xEF\xBB\xBFGIMP Palette  \n9 9 9  \n",
         {"090909"}},
        {"leading zeros", "GIMP Palette\n007 000 255\n", {"0700FF"}},
        {"UTF-8 names", "GIMP Palette\n255 0 0\tRouge \xC3\xA9\xC3\xA9\n", {"FF0000"}},
        {"Krita's header comment and order kept",
         "GIMP Palette\nName: Krita\nColumns: 3\n# Krita palette\n3 3 3 c\n1 1 1 a\n2 2 2 b\n",
         {"030303", "010101", "020202"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ColorListResult result = ReadGimpPalette(c.file);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(HexTexts(result.colors), c.colors);
    }
}

TEST(GimpPalette, RefusesWhatIsNoPalette) {
    struct Case {
        // A std::string, not a char pointer, because one row holds zero bytes, where a pointer's
        // text would end. The error can be a pointer since it spells those bytes out as \x00.
        std::string file;
        const char* error;
    };
    const Case cases[] = {
        {"", "The file is empty: a GIMP palette begins with the line \"GIMP Palette\"."},
        {"255 0 0 Red\n",
         "Line 1 of the palette is \"255 0 0 Red\": this is not a GIMP palette, whose first line "
         "reads \"GIMP Palette\"."},
        {"JASC-PAL\n0100\n",
         "Line 1 of the palette is \"JASC-PAL\": this is not a GIMP palette, "
         "whose first line reads \"GIMP Palette\"."},
        {std::string("\xFF\xFE"
                     "G\0I\0",
                     6) +
             "\x7F\x1B[2J",
         "Line 1 of the palette is \"\xFF\xFEG\\x00I\\x00\\x7F\\x1B[2J\": this is not a GIMP "
         "palette, whose first line reads \"GIMP Palette\"."},
        {"GIMP Palette\n1\t2\n",
         "Line 2 of the palette, \"1\\t2\", is not a colour: a colour line holds red, green and "
         "blue (0 to 255) and an optional name, such as \"255 128 0 Orange\"."},
        {"GIMP Palette\nName: only\n#\n", "The palette holds no colours."},
        {"GIMP Palette\n255 0\n",
         "Line 2 of the palette, \"255 0\", is not a colour: a colour line holds red, green and "
         "blue (0 to 255) and an optional name, such as \"255 128 0 Orange\"."},
        {"GIMP Palette\n1 2 3\nred green blue\n",
         "Line 3 of the palette, \"red green blue\", is not a colour: a colour line holds red, "
         "green and blue (0 to 255) and an optional name, such as \"255 128 0 Orange\"."},
        {"GIMP Palette\n1 2 3x\n",
         "Line 2 of the palette, \"1 2 3x\", is not a colour: a colour line holds red, green and "
         "blue (0 to 255) and an optional name, such as \"255 128 0 Orange\"."},
        {"GIMP Palette\n-1 0 0\n",
         "Line 2 of the palette, \"-1 0 0\", is not a colour: a colour line holds red, green and "
         "blue (0 to 255) and an optional name, such as \"255 128 0 Orange\"."},
        {"GIMP Palette\r\n0 0 0\r\n0 256 0 Too green\r\n",
         "Line 3 of the palette, \"0 256 0 Too green\", holds a value above 255: red, green and "
         "blue go from 0 to 255."},
        {"GIMP Palette\r1 2 3\rred green blue\r",
         "Line 3 of the palette, \"red green blue\", is not a colour: a colour line holds red, "
         "green and blue (0 to 255) and an optional name, such as \"255 128 0 Orange\"."},
        {"GIMP Palette\n99999999999999999999 0 0\n",
         "Line 2 of the palette, \"99999999999999999999 0 0\", holds a value above 255: red, "
         "green and blue go from 0 to 255."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ColorListResult result = ReadGimpPalette(c.file);
        EXPECT_EQ(result.error, c.error);
        // Colours read before the faulty line are not handed back either.
        EXPECT_TRUE(result.colors.empty());
    }
}

TEST(GimpPalette, QuotesALongLineShortWithoutCuttingACharacter) {
    // The two-byte character fills bytes 40 and 41, so a cut after byte 40 would leave half of it
    // and break the UTF-8 of the message. The expected quote drops it whole and keeps the 39
    // letters before it.
    const std::string line = std::string(39, 'a') + "\xC3\xA9" + std::string(50, 'b');
    const ColorListResult result = ReadGimpPalette(line);
    EXPECT_EQ(result.error, "Line 1 of the palette is \"" + std::string(39, 'a') +
                                "...\": this is not a GIMP palette, whose first line reads "
                                "\"GIMP Palette\".");
}

TEST(GimpPalette, WritesWhatGimpReads) {
    const std::vector<ColorValue> colors = {PackColor(255, 0, 0), PackColor(0, 128, 255),
                                            PackColor(7, 7, 7)};
    // Values are padded to three places, and after a tab the colour's own hex digits serve as its
    // name.
    EXPECT_EQ(WriteGimpPalette(colors, "My colours"),
              "GIMP Palette\nName: My colours\nColumns: 3\n#\n"
              "255   0   0\tFF0000\n  0 128 255\t0080FF\n  7   7   7\t070707\n");
    // A name cannot break the file's lines.
    EXPECT_EQ(WriteGimpPalette(colors, " two\nlines\r ").substr(0, 32),
              "GIMP Palette\nName: two lines\nCol");
}

TEST(GimpPalette, WrittenPalettesReadBackIdentically) {
    std::vector<ColorValue> every;
    for (unsigned i = 0; i < 300; ++i) {
        every.push_back(PackColor(i * 7, 255 - i, i * 13 + 1));
    }
    // A single black, a descending pair that sorting would turn round, a repeated colour that must
    // stay twice, and a list of 300.
    const std::vector<std::vector<ColorValue>> lists = {
        {0}, {0xFFFFFF, 0}, {PackColor(1, 2, 3), PackColor(1, 2, 3)}, every};
    for (const auto& colors : lists) {
        // The label is the list's length, so both pairs appear as 2.
        SCOPED_TRACE(colors.size());
        const ColorListResult back = ReadGimpPalette(WriteGimpPalette(colors, "Round trip"));
        ASSERT_TRUE(back.Ok()) << back.error;
        EXPECT_EQ(back.colors, colors);
    }
}

}  // namespace
}  // namespace vantrel
