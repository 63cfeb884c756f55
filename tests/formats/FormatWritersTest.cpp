/*
 * Compares the output of the format writers with strings built by hand, for escaping, line breaks,
 * merged runs, wrappers and font sizes. Most checks go through Render, which formats a text whole,
 * checks that feeding it byte by byte gives the same, and returns the result. The helpers Span,
 * Font, Bb and Ansi build the expected elements from two tables of five colours, so the texts in
 * the unmerged table have five positions. The last test compares the general path with the classic
 * fade function.
 */
#include <gtest/gtest.h>

#include "CssFontSize.h"
#include "FormatsTestSupport.h"
#include "SpanFormatWriter.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {
// Five positions from red to blue take the colours of the classic "Hello" example.
const char* const kFive[] = {"FF0000", "BF0040", "800080", "4000BF", "0000FF"};
// The colours of kFive in decimal, index for index: BF0040 is 191;0;64. Both tables must change
// together.
const char* const kFiveAnsi[] = {"255;0;0", "191;0;64", "128;0;128", "64;0;191", "0;0;255"};

// The text goes in as given, so a caller writes the entities it expects, such as "&lt;". The index
// must be from 0 to 4.
std::string Span(int i, std::string_view text) {
    return "<span style=\"color:#" + std::string(kFive[i]) + "\">" + std::string(text) + "</span>";
}
std::string Font(int i, std::string_view text) {
    return "<FONT COLOR=\"#" + std::string(kFive[i]) + "\">" + std::string(text) + "</FONT>";
}
std::string Bb(int i, std::string_view text) {
    return "[color=#" + std::string(kFive[i]) + "]" + std::string(text) + "[/color]";
}
// Adds no reset: an ANSI colour holds until the next code, so the expected strings append kReset
// themselves where a line or the output ends.
std::string Ansi(int i, std::string_view text) {
    return "\x1b[38;2;" + std::string(kFiveAnsi[i]) + "m" + std::string(text);
}
const std::string kReset = "\x1b[0m";

// With neither font name nor size there is no wrapper, and the expected strings need to hold only
// the coloured elements.
FadeOptions NoTags() {
    FadeOptions options;
    options.includeName = false;
    options.includeSize = false;
    return options;
}

std::string Render(std::string_view text, OutputFormat format, bool merge = false,
                   const FadeOptions& options = NoTags(),
                   std::vector<ColorValue> colors = ColorList({"FF0000", "0000FF"})) {
    FormatOptions f;
    f.format = format;
    f.merge = merge;
    const std::string whole = FormatFadeToString(text, colors, options, f);
    // Fed a byte at a time the output is the same (CR LF and characters cut between pieces).
    EXPECT_EQ(FormatInPieces(text, colors, options, f, 1), whole);
    return whole;
}
}  // namespace

TEST(FormatWriters, ElementsPerFormat) {
    const std::string eAcute = "\xC3\xA9", combining = "e\xCC\x81";
    // Three emoji of four bytes joined by two zero-width joiners of three bytes: 18 bytes that
    // must come out as one position with one colour.
    const std::string family =
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    struct Case {
        const char* name;
        std::string text;
        OutputFormat format;
        std::string expected;
    };
    // Line breaks take steps of the fade even where they get no colour. In "ab\r\nc" CR and LF are
    // positions 2 and 3, so "c" has index 4 in the span, BBCode and ANSI rows. The font format
    // puts the break characters into elements of their own, with indexes 2 and 3.
    const Case cases[] = {
        {"span escapes", "a<b&c", OutputFormat::Span,
         Span(0, "a") + Span(1, "&lt;") + Span(2, "b") + Span(3, "&amp;") + Span(4, "c")},
        {"span quotes", "\"x\">y", OutputFormat::Span,
         Span(0, "&quot;") + Span(1, "x") + Span(2, "&quot;") + Span(3, "&gt;") + Span(4, "y")},
        {"span CR LF is one <br>", "ab\r\nc", OutputFormat::Span,
         Span(0, "a") + Span(1, "b") + "<br>\r\n" + Span(4, "c")},
        {"span lone CR and lone LF", "a\rb\nc", OutputFormat::Span,
         Span(0, "a") + "<br>\r" + Span(2, "b") + "<br>\n" + Span(4, "c")},
        {"span LF CR is two breaks", "a\n\rbc", OutputFormat::Span,
         Span(0, "a") + "<br>\n<br>\r" + Span(3, "b") + Span(4, "c")},
        {"span keeps characters whole", eAcute + combining + family + "!x", OutputFormat::Span,
         Span(0, eAcute) + Span(1, combining) + Span(2, family) + Span(3, "!") + Span(4, "x")},
        {"font unmerged is classic", "a<b&c", OutputFormat::Font,
         Font(0, "a") + Font(1, "<") + Font(2, "b") + Font(3, "&") + Font(4, "c")},
        {"font line break", "ab\r\nc", OutputFormat::Font,
         Font(0, "a") + Font(1, "b") + "<BR>" + Font(2, "\r") + Font(3, "\n") + Font(4, "c")},
        {"bbcode copies the text", "a<b&c", OutputFormat::Bbcode,
         Bb(0, "a") + Bb(1, "<") + Bb(2, "b") + Bb(3, "&") + Bb(4, "c")},
        {"bbcode line breaks stay outside", "ab\r\nc", OutputFormat::Bbcode,
         Bb(0, "a") + Bb(1, "b") + "\r\n" + Bb(4, "c")},
        {"bbcode characters whole", eAcute + combining + family + "!x", OutputFormat::Bbcode,
         Bb(0, eAcute) + Bb(1, combining) + Bb(2, family) + Bb(3, "!") + Bb(4, "x")},
        {"ansi resets at line ends and the end", "ab\r\nc", OutputFormat::Ansi,
         Ansi(0, "a") + Ansi(1, "b") + kReset + "\r\n" + Ansi(4, "c") + kReset},
        {"ansi lone CR and LF", "a\rb\nc", OutputFormat::Ansi,
         Ansi(0, "a") + kReset + "\r" + Ansi(2, "b") + kReset + "\n" + Ansi(4, "c") + kReset},
        {"ansi text ending in a break", "abcd\n", OutputFormat::Ansi,
         Ansi(0, "a") + Ansi(1, "b") + Ansi(2, "c") + Ansi(3, "d") + kReset + "\n"},
        {"ansi characters whole", eAcute + combining + family + "!x", OutputFormat::Ansi,
         Ansi(0, eAcute) + Ansi(1, combining) + Ansi(2, family) + Ansi(3, "!") + Ansi(4, "x") +
             kReset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Render(c.text, c.format), c.expected);
    }
}

TEST(FormatWriters, MergedRunsStopAtLineBreaksAndEscape) {
    // Equal end colours give every position FF0000, so a run can end only at a line break and the
    // expected elements all use index 0.
    const auto same = ColorList({"FF0000", "FF0000"});
    struct Case {
        const char* name;
        std::string text;
        OutputFormat format;
        std::string expected;
    };
    // In the font format merging also changes the escaping: "<" is copied as it is when unmerged,
    // but becomes "&lt;" here, even for a single character. CR and LF keep an element each,
    // although their colour is the same.
    const Case cases[] = {
        {"span", "a<b\"&\r\ncd", OutputFormat::Span,
         Span(0, "a&lt;b&quot;&amp;") + "<br>\r\n" + Span(0, "cd")},
        {"font escapes merged elements", "a<b\r\ncd", OutputFormat::Font,
         Font(0, "a&lt;b") + "<BR>" + Font(0, "\r") + Font(0, "\n") + Font(0, "cd")},
        {"font escapes a merged single character too", "<", OutputFormat::Font, Font(0, "&lt;")},
        {"bbcode", "ab\ncd", OutputFormat::Bbcode, Bb(0, "ab") + "\n" + Bb(0, "cd")},
        {"ansi sets the colour once a line", "ab\ncd", OutputFormat::Ansi,
         Ansi(0, "ab") + kReset + "\n" + Ansi(0, "cd") + kReset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Render(c.text, c.format, true, NoTags(), same), c.expected);
    }
}

// A long text shrinks to one element per run of equal colour: at most 256 per component and
// segment, against one per character.
TEST(FormatWriters, MergedLengthFollowsColourRuns) {
    const std::string text(20000, 'x');
    const auto colors = ColorList({"000000", "0000FF", "00FF00"});
    // Gives the number of runs to expect without using the merging writers: one colour for each of
    // the 20000 positions.
    const std::string list = ColorsOf(text, colors, FormatOptions{});
    std::size_t runs = 1;
    // An entry is six digits and a space, so entries start 7 bytes apart and each is compared with
    // the one before. The first has none before it, hence the start at 1: "000000 000000 000001"
    // counts 2 runs.
    for (std::size_t at = 7; at < list.size(); at += 7) {
        runs += list.compare(at, 6, list, at - 7, 6) != 0 ? 1u : 0u;
    }
    EXPECT_LE(runs, 2u * 256u);
    for (OutputFormat format : {OutputFormat::Span, OutputFormat::Font, OutputFormat::Bbcode}) {
        SCOPED_TRACE(static_cast<int>(format));
        const std::string merged = Render(text, format, true, NoTags(), colors);
        const std::string single = Render(text, format, false, NoTags(), colors);
        // Serves span and BBCode; the font format has a tag of its own. The text is all "x", so a
        // match can only be the start of an element.
        const std::string open = format == OutputFormat::Bbcode ? "[color=" : "style=\"color:";
        const std::string fontOpen = "<FONT COLOR=";
        const std::string& tag = format == OutputFormat::Font ? fontOpen : open;
        std::size_t elements = 0;
        for (std::size_t at = merged.find(tag); at != std::string::npos;
             at = merged.find(tag, at + 1)) {
            ++elements;
        }
        EXPECT_EQ(elements, runs);
        // For span, markup takes 35 bytes per element. Unmerged that is 20000 * 36 = 720000 bytes;
        // merged it is at most 512 * 35 + 20000 = 37920, well under a tenth.
        EXPECT_LT(merged.size() * 10, single.size());
    }
}

TEST(FormatWriters, WrappersFromFontNameAndSize) {
    FadeOptions options;  // name "Arial" and size "1" included
    const auto colors = ColorList({"FF0000", "0000FF"});
    EXPECT_EQ(Render("a", OutputFormat::Span, false, options, colors),
              "<span style=\"font-family:'Arial';font-size:x-small\">" + Span(0, "a") + "</span>");
    // BBCode takes neither: boards read sizes in their own units. Its own are written when given.
    EXPECT_EQ(Render("a", OutputFormat::Bbcode, false, options, colors), Bb(0, "a"));
    for (const bool merge : {false, true}) {
        // Copied afresh on each pass: the font set during the first pass would otherwise show up
        // in the second pass's check of the size alone.
        FadeOptions bbcode = options;
        bbcode.bbcodeSize = "150";
        EXPECT_EQ(Render("a", OutputFormat::Bbcode, merge, bbcode, colors),
                  "[size=150]" + Bb(0, "a") + "[/size]");
        bbcode.bbcodeFont = "Comic Sans MS";
        EXPECT_EQ(Render("a", OutputFormat::Bbcode, merge, bbcode, colors),
                  "[font=Comic Sans MS][size=150]" + Bb(0, "a") + "[/size][/font]");
        // Leaves the font set without a size, to show that each tag is written independently of
        // the other.
        bbcode.bbcodeSize.clear();
        EXPECT_EQ(Render("a", OutputFormat::Bbcode, merge, bbcode, colors),
                  "[font=Comic Sans MS]" + Bb(0, "a") + "[/font]");
    }
    EXPECT_EQ(Render("a", OutputFormat::Ansi, false, options, colors), Ansi(0, "a") + kReset);
    options.fontName = "O'Brien \"Sans\" & <Co>";
    options.sizeText = "+1";
    // The style has only the apostrophe escaped, with a backslash for the CSS string. Quotes, "&"
    // and "<" stay as they are until the style is written into the HTML attribute, as the next
    // check shows. The size "+1" counts from 3, giving 4, which is large.
    EXPECT_EQ(SpanFormatWriter::WrapperStyle(options),
              "font-family:'O\\'Brien \"Sans\" & <Co>';font-size:large");
    // An empty text still gets its wrapper, opened and closed around nothing.
    EXPECT_EQ(Render("", OutputFormat::Span, false, options, colors),
              "<span style=\"font-family:'O\\'Brien &quot;Sans&quot; &amp; &lt;Co&gt;';"
              "font-size:large\"></span>");
    options.includeName = false;
    options.sizeText = "big";  // sets no size, so there is nothing to wrap
    EXPECT_EQ(Render("a", OutputFormat::Span, false, options, colors), Span(0, "a"));
}

// The expected values read leading spaces, an optional sign and then digits, and ignore what
// follows: "2.5pt" is 2. A signed number is added to 3 and the result is held between 1 and 7, so
// "+4" gives 7 and "-9" gives 1. Without a digit right after the sign, as in "- 1", the
// declaration is empty.
TEST(FormatWriters, FontSizeTextAsBrowsersReadIt) {
    struct Case {
        const char* text;
        const char* css;
    };
    // Size 7 has two declarations because a browser that does not know xxx-large drops the second
    // and keeps 48px. The order matters, since the later valid one wins. The 20-digit number must
    // end at 7 too, not wrap round.
    const Case cases[] = {
        {"1", "font-size:x-small"},
        {"2", "font-size:small"},
        {"3", "font-size:medium"},
        {"4", "font-size:large"},
        {"5", "font-size:x-large"},
        {"6", "font-size:xx-large"},
        {"7", "font-size:48px;font-size:xxx-large"},
        {"+1", "font-size:large"},
        {"-1", "font-size:small"},
        {"+4", "font-size:48px;font-size:xxx-large"},
        {"-2", "font-size:x-small"},
        {"-9", "font-size:x-small"},
        {"0", "font-size:x-small"},
        {"12", "font-size:48px;font-size:xxx-large"},
        {" 2", "font-size:small"},
        {"2.5pt", "font-size:small"},
        {"99999999999999999999", "font-size:48px;font-size:xxx-large"},
        {"", ""},
        {"+", ""},
        {"x3", ""},
        {"- 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CssFontSizeDeclaration(c.text), c.css);
    }
}

// The general writer in the font format without merging is the classic output, so either
// path may serve it.
TEST(FormatWriters, FontFormatMatchesClassicOutput) {
    // Covers markup characters, quotes, mixed line breaks, an empty text, a combining mark, a flag
    // made of two code points, and a byte that is never valid in UTF-8.
    const std::string texts[] = {"<Type your text here>\r\n", "a<b&\"c\"\r\n\rx\ny", "",
                                 "e\xCC\x81\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xFF!"};
    for (const std::string& text : texts) {
        // The three low bits switch name, size and quote, so 0 to 7 tries each combination; 5, for
        // example, is name and quote without size.
        for (int flags = 0; flags < 8; ++flags) {
            FadeOptions options;
            options.includeName = flags & 1;
            options.includeSize = flags & 2;
            options.quote = flags & 4;
            // Four colours make three segments to fade through; a single colour leaves none, which
            // is the edge case of the second list.
            for (const auto& colors :
                 {ColorList({"FF0000", "00FF00", "0000FF", "000000"}), ColorList({"123456"})}) {
                SCOPED_TRACE(text + " flags " + std::to_string(flags));
                EXPECT_EQ(FormatFadeToString(text, colors, options, FormatOptions{}),
                          DoMultipleFadeToString(text, colors, options));
            }
        }
    }
}
