#include <gtest/gtest.h>

#include "FormatsTestSupport.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {
FormatOptions Lines(bool perLine, bool skipWhitespace) {
    FormatOptions format;
    format.perLine = perLine;
    format.skipWhitespace = skipWhitespace;
    return format;
}
}  // namespace

// Colours of each position ("-" for none) from red to blue: per line the fade restarts after
// each line break, which belongs to the line it ends; skipped blanks take no step.
TEST(LineModes, PositionsAndColours) {
    const auto redBlue = ColorList({"FF0000", "0000FF"});
    struct Case {
        const char* name;
        std::string text;
        FormatOptions format;
        std::string expected;
    };
    const Case cases[] = {
        {"whole text", "ab\ncd", Lines(false, false), "FF0000 BF0040 800080 4000BF 0000FF"},
        {"per line, LF", "ab\ncd", Lines(true, false), "FF0000 800080 0000FF FF0000 0000FF"},
        {"per line, CR LF, lone CR, last line unended", "cd\r\nefg\rh", Lines(true, false),
         "FF0000 AA0055 5500AA 0000FF FF0000 AA0055 5500AA 0000FF FF0000"},
        {"per line, empty lines", "\n\nab", Lines(true, false), "FF0000 FF0000 FF0000 0000FF"},
        {"skip blanks", "a b\tc\r\nd", Lines(false, true), "FF0000 - AA0055 - 5500AA - - 0000FF"},
        {"skip blanks per line", "a b\r\n \tcd\n\n", Lines(true, true),
         "FF0000 - 0000FF - - - - FF0000 0000FF - -"},
        {"only blanks", " \t\r\n", Lines(false, true), "- - - -"},
        {"a space in a character is no blank", " \xCC\x81x", Lines(false, true), "FF0000 0000FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorsOf(c.text, redBlue, c.format), c.expected);
    }
}

TEST(LineModes, PerLineSegmentsFollowEachLine) {
    // Four colours, lines of 2 and 6 positions: a short line leaves its first segments empty.
    EXPECT_EQ(ColorsOf("a\nbcdefg", ColorList({"FF0000", "00FF00", "0000FF", "000000"}),
                       Lines(true, false)),
              "00FF00 0000FF FF0000 00FF00 00FF00 0000FF 0000FF 000000");
}

// Read in pieces of any size (a CR LF or a character cut between two pieces, counts read
// ahead separately) every mode gives the output of the whole text at once.
TEST(LineModes, PiecesGiveTheWholeTextsOutput) {
    const std::string text = "ab \r\ncd\re\xCC\x81\t\n\n\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA x\r";
    const auto colors = ColorList({"FF0000", "00FF00", "0000FF"});
    FadeOptions options;
    for (OutputFormat f : {OutputFormat::Font, OutputFormat::Span, OutputFormat::Ansi}) {
        for (int mode = 0; mode < 8; ++mode) {
            FormatOptions format;
            format.format = f;
            format.merge = mode & 1;
            format.perLine = mode & 2;
            format.skipWhitespace = mode & 4;
            format.space = mode == 7 ? ColorSpace::Oklab : ColorSpace::Rgb;
            const std::string whole = FormatFadeToString(text, colors, options, format);
            for (std::size_t piece : {1u, 2u, 3u, 5u, 64u}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(f)) + " mode " + std::to_string(mode) +
                             " piece " + std::to_string(piece));
                bool complete = false;
                EXPECT_EQ(FormatInPieces(text, colors, options, format, piece, &complete), whole);
                EXPECT_TRUE(complete);
            }
        }
    }
}

// Merged elements take their plain ASCII bytes together: an ASCII byte at the end of a piece
// whose character goes on with a combining mark in the next, or one cut off by the end of a
// colour's run, still makes the output of the whole text.
TEST(LineModes, MergedRunsInPiecesKeepCharactersWhole) {
    const std::string text =
        "plain words e\xCC\x81 and a\xCC\x81"
        "b x&y <z>\tend\r\nmore\xF0\x9F\x98\x80s";
    const auto colors = ColorList({"FF0000", "FE0000", "FD0000"});  // long runs of one colour
    for (TextMode mode : {TextMode::Bytes, TextMode::CodePoints, TextMode::Characters}) {
        FadeOptions options;
        options.mode = mode;
        for (OutputFormat f :
             {OutputFormat::Font, OutputFormat::Span, OutputFormat::Bbcode, OutputFormat::Ansi}) {
            for (bool skip : {false, true}) {
                FormatOptions format;
                format.format = f;
                format.merge = true;
                format.skipWhitespace = skip;
                const std::string whole = FormatFadeToString(text, colors, options, format);
                for (std::size_t piece = 1; piece <= text.size(); ++piece) {
                    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + " format " +
                                 std::to_string(static_cast<int>(f)) + " skip " +
                                 std::to_string(skip) + " piece " + std::to_string(piece));
                    EXPECT_EQ(FormatInPieces(text, colors, options, format, piece), whole);
                }
            }
        }
    }
}

// A text that no longer matches its counts (a file changed between the passes) is reported,
// in the whole-text fade and per line (counts read from one text, another one faded).
TEST(LineModes, CountMismatchIsReported) {
    const auto colors = ColorList({"FF0000", "0000FF"});
    for (std::int64_t count : {2, 4}) {
        OutputSink sink([](std::string_view) {});
        FadePipeline fade(colors, FadeOptions{}, FormatOptions{}, sink, count, nullptr);
        fade.Feed("abc", true);
        EXPECT_FALSE(fade.Finish());
    }
    struct Case {
        std::string counted, faded;
        bool skip;
        bool matches;
    };
    const Case cases[] = {
        {"ab\ncd", "ab\ncd", false, true},     {"ab \ncd", "ab \ncd", true, true},
        {"ab\ncd", "abc\nd", false, false},    {"ab\ncd", "ab\ncd\ne", false, false},
        {"ab\ncd\ne", "ab\ncd", false, false}, {"ab \ncd", "abx\ncd", true, false},
        {"a\rb", "a\r\nb", false, false},      {"a\r\nb", "a\rb", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counted + " / " + c.faded);
        FormatOptions format;
        format.perLine = true;
        format.skipWhitespace = c.skip;
        // Counts read in pieces, and counted where the text lies.
        LineCountSource read(LineCountSource::TextReader(c.counted), TextMode::Characters, c.skip);
        LineCountSource inPlace(std::string_view(c.counted), TextMode::Characters, c.skip);
        for (LineCountSource* lines : {&read, &inPlace}) {
            OutputSink sink([](std::string_view) {});
            FadePipeline fade(colors, FadeOptions{}, format, sink, 0, lines);
            fade.Feed(c.faded, true);
            EXPECT_EQ(fade.Finish(), c.matches);
        }
    }
}

// Where the text lies in memory the fade counts plain ASCII lines itself as it meets them,
// and leaves the others to the source of the counts: the output is the one with every count
// read ahead, whatever comes between such lines (bytes past ASCII, a lone CR, a mark after an
// LF, empty lines, lines longer than the fade keeps, progress reports every 65 536 positions).
TEST(LineModes, LinesCountedWhileFadedGetTheSourcesCounts) {
    // Runs of lines the fade counts, each longer than the source counts ahead, then one of
    // each other kind.
    const char* counted[] = {"\r\n", "\n", "<&>\r\n", "\r\n\r\n"};
    const std::string others[] = {"\r",   "\xC3\xA9\r\n", "\n\xCC\x81",
                                  "\n\n", "\r\r\n",       std::string(5000, 'x') + "\r\n"};
    std::string text;
    for (const std::string& other : others) {
        for (int i = 0; i < 2000; ++i) {
            text +=
                std::string(static_cast<std::size_t>(20 + i % 40), static_cast<char>('a' + i % 26));
            text += counted[static_cast<std::size_t>(i) % std::size(counted)];
        }
        text += "line" + other;
    }
    const auto colors = ColorList({"FF0000", "00FF00", "0000FF"});
    for (const TextMode mode : {TextMode::Characters, TextMode::CodePoints, TextMode::Bytes}) {
        for (const OutputFormat f : {OutputFormat::Font, OutputFormat::Ansi}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " format " +
                         std::to_string(static_cast<int>(f)));
            FadeOptions options;
            options.mode = mode;
            FormatOptions format;
            format.format = f;
            format.perLine = true;
            std::string out;
            OutputSink sink([&out](std::string_view html) { out.append(html); });
            LineCountSource inPlace(std::string_view(text), mode, false);
            FadePipeline fade(colors, options, format, sink, 0, &inPlace);
            fade.Feed(text, true);
            EXPECT_TRUE(fade.Finish());
            bool complete = false;
            EXPECT_TRUE(out == FormatInPieces(text, colors, options, format, 4096, &complete));
            EXPECT_TRUE(complete);
        }
    }
}

// A text in memory is counted where it lies, a piece at a time: the counts are those read in
// pieces, also across a character longer than a piece (a letter with 70 000 marks).
TEST(LineModes, CountsOfATextInMemory) {
    std::string text = "ab\r\ncd e\rf\n";
    text += "e";
    for (int i = 0; i < 70000; ++i) {
        text += "\xCC\x81";
    }
    text += "x\n\n \t\nlast";
    for (const TextMode mode : {TextMode::Characters, TextMode::CodePoints, TextMode::Bytes}) {
        for (const bool skip : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " skip " + std::to_string(skip));
            LineCountSource read(LineCountSource::TextReader(text, 1000), mode, skip);
            LineCountSource inPlace(std::string_view(text), mode, skip);
            std::vector<std::int64_t> expected, counted;
            for (std::int64_t count = 0; count >= 0;) {
                count = read.NextLineCount();
                expected.push_back(count);
            }
            for (std::int64_t count = 0; count >= 0;) {
                count = inPlace.NextLineCount();
                counted.push_back(count);
            }
            EXPECT_EQ(counted, expected);
            EXPECT_EQ(expected.size(), 8u);  // seven lines, then the end
        }
    }
}

// Per line, every line gets the fade the whole text would get if it were that line alone: the
// output of a text is the outputs of its lines one after another (in the formats without a
// beginning or an end of their own). Lines of 760 different lengths (289 000 positions), and
// then some lengths again, go beyond what the fade keeps of the lines it has met.
TEST(LineModes, EachLineIsFadedAsATextOfItsOwn) {
    std::vector<std::string> lines;
    const char* breaks[] = {"\r\n", "\n", "\r"};
    for (int length = 1; length <= 760; ++length) {
        std::string line;
        for (int i = 0; static_cast<int>(line.size()) < length; ++i) {
            line += i % 7 == 6 ? ' ' : static_cast<char>('a' + (length + i) % 26);
        }
        if (length % 11 == 0) {
            line += "\xC3\xA9<&>\t";
        }
        lines.push_back(line + breaks[length % 3]);
    }
    for (int again = 1; again <= 60; ++again) {
        lines.push_back(lines[static_cast<std::size_t>(again * 7 % 90)]);
    }
    lines.push_back("end");  // the last line ends without a break
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    FadeOptions options;
    options.includeName = options.includeSize = false;
    const auto colors = ColorList({"FF0000", "00FF00", "0000FF", "000000"});
    struct Case {
        OutputFormat format;
        bool merge;
        ColorSpace space;
        bool skip;
    };
    const Case cases[] = {
        {OutputFormat::Font, false, ColorSpace::Rgb, false},
        {OutputFormat::Font, true, ColorSpace::Oklab, true},
        {OutputFormat::Span, false, ColorSpace::Hsv, false},
        {OutputFormat::Bbcode, true, ColorSpace::Rgb, true},
        {OutputFormat::Ansi, false, ColorSpace::Rgb, true},
        {OutputFormat::ColorList, false, ColorSpace::Rgb, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.format)) + " merge " +
                     std::to_string(c.merge) + " space " +
                     std::to_string(static_cast<int>(c.space)) + " skip " + std::to_string(c.skip));
        FormatOptions whole;
        whole.format = c.format;
        whole.merge = c.merge;
        whole.space = c.space;
        whole.skipWhitespace = c.skip;
        FormatOptions perLine = whole;
        perLine.perLine = true;
        std::string expected;
        for (const std::string& line : lines) {
            expected += FormatFadeToString(line, colors, options, whole);
        }
        EXPECT_TRUE(FormatFadeToString(text, colors, options, perLine) == expected);
    }
}
