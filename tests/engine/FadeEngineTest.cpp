/*
 * Checks the engine's fade at two levels: short texts against HTML and colour lists written out in
 * full, and long or random ones against ReferenceFade, which does one addition per position. Fade
 * returns both the HTML and a colour per position, so the tests can compare the two with each
 * other as well. For the long comparisons DivideIntoSegments supplies the position ranges, and a
 * fresh ReferenceFade runs through each range in step with the colours read out of the HTML.
 */
#include <gtest/gtest.h>

#include "FadeState.h"
#include "FadeTestSupport.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {
// An empty list gives "", which is what the cases without any coloured position expect.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& p : parts) {
        text += text.empty() ? p : " " + p;
    }
    return text;
}
}  // namespace

TEST(FadeEngine, WorkedExamples) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<ColorValue> colors;
        FadeOptions options;
        std::string html;
        const char* positionColors;
    };
    // The size is set by hand because Flags takes only the three switches. With the last one off,
    // SIZE and COLOR lose their quotes but FACE keeps them, as case E shows.
    FadeOptions e = Flags(true, true, false);
    e.sizeText = "3";
    // B has four steps of 63.75, so red runs 255, 191.25, 127.5, 63.75, 0 and rounds to FF, BF,
    // 80, 40, 00. C lands on halves in the middle: 0.5, 1.5 and 2.5 go to the even 0, 2 and 2,
    // giving 000202. With two positions for three segments, the first segment gets none and the
    // others one each, which shows its segment's start colour: 00FF00, then 0000FF.
    const Case cases[] = {
        {"B", "Hello", Colors({"FF0000", "0000FF"}), Flags(false, false, false),
         "<FONT COLOR=#FF0000>H</FONT><FONT COLOR=#BF0040>e</FONT><FONT COLOR=#800080>l</FONT>"
         "<FONT COLOR=#4000BF>l</FONT><FONT COLOR=#0000FF>o</FONT>",
         "FF0000 BF0040 800080 4000BF 0000FF"},
        {"C", "abc", Colors({"000000", "010305"}), Flags(false, false, true),
         "<FONT COLOR=\"#000000\">a</FONT><FONT COLOR=\"#000202\">b</FONT>"
         "<FONT COLOR=\"#010305\">c</FONT>",
         "000000 000202 010305"},
        {"E", "ab\r\nc", Colors({"FF0000", "0000FF"}), e,
         "<FONT FACE=\"Arial\" SIZE=3><FONT COLOR=#FF0000>a</FONT><FONT COLOR=#BF0040>b</FONT>"
         "<BR><FONT COLOR=#800080>\r</FONT><FONT COLOR=#4000BF>\n</FONT>"
         "<FONT COLOR=#0000FF>c</FONT></FONT>",
         "FF0000 BF0040 800080 4000BF 0000FF"},
        {"fewer than two colours", "abc", Colors({"FF0000"}), Flags(true, false, true),
         "<FONT FACE=\"Arial\"></FONT>", ""},
        {"no colours, no attributes", "abc", {}, Flags(false, false, true), "", ""},
        {"empty text", "", Colors({"FF0000", "00FF00", "0000FF"}), Flags(true, true, true),
         "<FONT FACE=\"Arial\" SIZE=\"1\"></FONT>", ""},
        {"fewer positions than segments", "ab", Colors({"FF0000", "00FF00", "0000FF", "000000"}),
         Flags(false, false, false), "<FONT COLOR=#00FF00>a</FONT><FONT COLOR=#0000FF>b</FONT>",
         "00FF00 0000FF"},
        {"equal neighbours", "abcd", Colors({"123456", "123456"}), Flags(false, false, false),
         "<FONT COLOR=#123456>a</FONT><FONT COLOR=#123456>b</FONT><FONT COLOR=#123456>c</FONT>"
         "<FONT COLOR=#123456>d</FONT>",
         "123456 123456 123456 123456"},
        {"one position", "x", Colors({"FF0000", "0000FF"}), Flags(false, false, false),
         "<FONT COLOR=#FF0000>x</FONT>", "FF0000"},
        {"nothing escaped", "a<b", Colors({"000000", "000000"}), Flags(false, false, false),
         "<FONT COLOR=#000000>a</FONT><FONT COLOR=#000000><</FONT><FONT COLOR=#000000>b</FONT>",
         "000000 000000 000000"},
        {"lone LF, lone CR", "\n\r", Colors({"000000", "000000"}), Flags(false, false, false),
         "<FONT COLOR=#000000>\n</FONT><BR><FONT COLOR=#000000>\r</FONT>", "000000 000000"},
        {"lower-case input, upper-case output", "ab", Colors({"abcdef", "ABCDEF"}),
         Flags(false, false, false), "<FONT COLOR=#ABCDEF>a</FONT><FONT COLOR=#ABCDEF>b</FONT>",
         "ABCDEF ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FadeResult result = Fade(c.text, c.colors, c.options);
        EXPECT_EQ(result.html, c.html);
        EXPECT_EQ(Joined(result.colors), c.positionColors);
    }
}

// The first-run state: the text "<Type your text here>" and a line break, four colours.
TEST(FadeEngine, FirstRunExample) {
    const FadeResult result = Fade("<Type your text here>\r\n",
                                   Colors({"FF0000", "00FF00", "0000FF", "000000"}), FadeOptions());
    // The 23 positions split into 7, 8 and 8, one row each, and an inner colour appears twice
    // because it ends one segment and starts the next. In the first row a step is 255 / 6 = 42.5,
    // so red goes from 255 to 212.5, which rounds to the even 212 (D4).
    EXPECT_EQ(Joined(result.colors),
              "FF0000 D42A00 AA5500 808000 55AA00 2AD400 00FF00 "
              "00FF00 00DB24 00B649 00926D 006D92 0049B6 0024DB 0000FF "
              "0000FF 0000DB 0000B6 000092 00006D 000049 000024 000000");
    // 23 elements of 30 characters, 4 for the one <BR>, and 35 for the outer FONT tags: 690 + 4 +
    // 35 = 729.
    EXPECT_EQ(result.html.size(), 729u);
    EXPECT_TRUE(
        result.html.starts_with("<FONT FACE=\"Arial\" SIZE=\"1\"><FONT COLOR=\"#FF0000\"><</FONT>"
                                "<FONT COLOR=\"#D42A00\">T</FONT>"));
    EXPECT_TRUE(result.html.ends_with(
        "<FONT COLOR=\"#000024\">\r</FONT><FONT COLOR=\"#000000\">\n</FONT></FONT>"));
    // The <BR> stands before the element of the CR, not inside it, and takes no position of its
    // own.
    EXPECT_NE(result.html.find("</FONT><BR><FONT COLOR=\"#000024\">\r"), std::string::npos);
}

// Long texts: every element is 30 characters plus "<BR>" per CR, and each segment ends on its
// end colour.
TEST(FadeEngine, LongTextLengthAndBoundaries) {
    std::string text;
    for (int i = 0; i < 300000; ++i) {
        text += (i % 61 == 60) ? '\r' : static_cast<char>('a' + i % 26);
    }
    const auto crs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
    const auto colors = Colors({"FF0000", "00FF00", "0000FF", "000000"});
    const FadeResult result = Fade(text, colors, Flags(false, false, true));
    EXPECT_EQ(result.html.size(), 30 * text.size() + 4 * crs);
    ASSERT_EQ(result.colors.size(), text.size());
    // 300000 positions over three segments make 100000 each, so index 99999 is the end of the
    // first and 100000 the start of the second; both show the shared colour.
    EXPECT_EQ(result.colors[99999], "00FF00");
    EXPECT_EQ(result.colors[100000], "00FF00");
    EXPECT_EQ(result.colors[199999], "0000FF");
    EXPECT_EQ(result.colors.back(), "000000");
    // The HTML is written by a different loop than the colour list: they must agree, and
    // both must match the plain one-addition-per-position fade.
    std::size_t at = 0;
    std::size_t index = 0;
    for (const Segment& segment : DivideIntoSegments(std::int64_t(text.size()), colors.size())) {
        // Dividing by 100000 picks the colour pair only because the segments are equally long;
        // another text length would need another way to find it.
        ReferenceFade reference(colors[index / 100000], colors[index / 100000 + 1], segment.first,
                                segment.last);
        for (std::int64_t p = segment.first; p <= segment.last; ++p, ++index) {
            // The search text is 8 characters long, so at lands on the first hex digit and the
            // next search begins beyond this match.
            at = result.html.find("COLOR=\"#", at) + 8;
            ASSERT_EQ(result.html.substr(at, 6), result.colors[index]) << index;
            ASSERT_EQ(result.colors[index], ColorToHex(reference.Color())) << index;
            reference.Advance();
        }
    }
    EXPECT_EQ(index, text.size());
}

// Random colour lists and lengths: every colour in the HTML is the plain fade's.
TEST(FadeEngine, HtmlColoursMatchThePlainFade) {
    std::uint64_t seed = 12345;
    // The fixed seed repeats the same cases on every run. The low bits of such a generator have
    // short periods, so the shift drops them.
    const auto random = [&seed](std::uint64_t bound) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return (seed >> 33) % bound;
    };
    for (int round = 0; round < 40; ++round) {
        std::vector<ColorValue> colors(2 + random(4));
        for (ColorValue& color : colors) {
            color = static_cast<ColorValue>(random(0x1000000));
        }
        if (round % 5 == 0) {
            colors[1] = colors[0] ^ 0x010001;  // nearly flat: long runs of one colour
        }
        // Lengths run from 1 up to a limit that grows from 16 to 131072 with the round, so some
        // texts may have fewer positions than segments.
        const std::string text(1 + random(1u << (4 + round % 14)), 'x');
        FadeOptions options = Flags(false, false, round % 2 == 0);
        const std::string html = DoMultipleFadeToString(text, colors, options);
        std::size_t at = 0;
        std::size_t k = 0;
        for (const Segment& segment :
             DivideIntoSegments(std::int64_t(text.size()), colors.size())) {
            // k counts segments, so this relies on DivideIntoSegments giving one entry per
            // neighbouring colour pair, in order.
            ReferenceFade reference(colors[k], colors[k + 1], segment.first, segment.last);
            ++k;
            for (std::int64_t p = segment.first; p <= segment.last; ++p) {
                // Searching for '#' alone works for quoted and unquoted rounds alike, and the text
                // of x's cannot contain one.
                at = html.find('#', at) + 1;
                ASSERT_EQ(html.substr(at, 6), ColorToHex(reference.Color()))
                    << "round " << round << " position " << p;
                reference.Advance();
            }
        }
        // No further '#' means that no coloured element follows the last position.
        EXPECT_EQ(html.find('#', at), std::string::npos);
    }
}
