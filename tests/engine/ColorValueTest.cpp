/*
 * Pins the conversion between hex text in red, green, blue order and a ColorValue, which holds red
 * in its lowest byte and blue in its third, so FF8000 is 0x0080FF. Tables list texts that
 * HexToColor accepts and texts it must refuse with an exact message. The last test sends values
 * through ColorToHex and back.
 */
#include <gtest/gtest.h>

#include "ColorValue.h"

using namespace vantrel;

TEST(ColorValue, HexToColorReadsBlueGreenRed) {
    struct Case {
        const char* text;
        ColorValue value;
    };
    const Case cases[] = {
        {"FF0000", 0x0000FF},
        {"00FF00", 0x00FF00},
        {"0000FF", 0xFF0000},
        {"000000", 0},
        {"ff8000", 0x0080FF},
        {"FF8000", 0x0080FF},
        {"FF00001234", 0x0000FF},  // only six
                                   // characters are
                                   // looked at
        {"FF00F", 0x0F00FF},       // blue from the single fifth digit
        {"aBcDeF", 0xEFCDAB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexToColor(c.text), c.value);
    }
}

TEST(ColorValue, HexToColorRejectsWithTheFailingGroup) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The message quotes the two-character group that failed, after a '$'. "#FF0000" splits into
    // "#F", "F0" and "00", so only red fails; "FF00" leaves nothing for blue, hence the bare '$'.
    const Case cases[] = {
        {"FF00", "'$' is not a valid integer value"},
        {"", "'$' is not a valid integer value"},
        {"GG0000", "'$GG' is not a valid integer value"},
        {"ZZ00YY", "'$YY' is not a valid integer value"},  // blue is converted first
        {"#FF0000", "'$#F' is not a valid integer value"},
        {" FF000", "'$ F' is not a valid integer value"},
        {"00 000", "'$ 0' is not a valid integer value"},
        {"0x0000", "'$0x' is not a valid integer value"},
        {"00-100", "'$-1' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            HexToColor(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(ColorValue, ColorToHexAndRGBToHex) {
    EXPECT_EQ(ColorToHex(0x0080FF), "FF8000");
    EXPECT_EQ(ColorToHex(0x0F00FF), "FF000F");
    EXPECT_EQ(ColorToHex(0x02123456), "563412");  // the top byte is ignored
    EXPECT_EQ(RGBToHex(0, 128, 255), "0080FF");
    EXPECT_EQ(RGBToHex(10, 11, 12), "0A0B0C");
}

TEST(ColorValue, TextAndValueRoundTrip) {
    // The step moves all three components at once. Setting the top byte before formatting and
    // still getting v back shows that the text carries the low three bytes only.
    for (ColorValue v = 0; v < 0x1000000; v += 0x010203) {
        EXPECT_EQ(HexToColor(ColorToHex(v | 0x7F000000)), v);
    }
    EXPECT_EQ(ColorToHex(HexToColor("a1b2c3")), "A1B2C3");
}
