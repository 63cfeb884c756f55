// The fade in a given number of colour runs (FormatOptions::colorRuns): the fast loops give the
// reference loop's bytes and colours, and the runs are what they promise: no more than asked
// (plus the cuts of line breaks), each in a colour of its own positions, the first colour at the
// start and the last at the end, and a colour per position once there are as many runs as
// positions.
#include <gtest/gtest.h>

#include <sstream>

#include "FadePipeline.h"
#include "FormatsTestSupport.h"
#include "OutputFixtureCases.h"

namespace vantrel::test {
namespace {

// Under the sanitizers every run costs several times more: the short texts, and each line mode
// with merging at least once, stand for all.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kLongestRunsText = 100;
constexpr int kModeFlags[] = {1, 3, 5, 6};
constexpr std::int64_t kRunCounts[] = {2, 7};
#else
constexpr std::size_t kLongestRunsText = 2000;
constexpr int kModeFlags[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr std::int64_t kRunCounts[] = {1, 2, 7, 40};
#endif

struct RunsCaptured : FadeSink {
    std::string html;
    std::vector<PositionColor> colors;
    void OnColors(std::span<const PositionColor> c) override {
        colors.insert(colors.end(), c.begin(), c.end());
    }
    void OnHtml(std::string_view h) override { html.append(h); }
};

std::vector<FixtureInput> RunsTexts() {
    std::vector<FixtureInput> texts;
    for (FixtureInput& input : FixtureInputs()) {
        if (input.text.size() <= kLongestRunsText) {
            texts.push_back(std::move(input));
        }
    }
    std::string same;
    for (int i = 0; i < 60; ++i) {
        same += i % 2 == 0 ? "twelve bytes\r\n" : "twelve bytes\n";
    }
    texts.push_back({"same-lines", same});
    return texts;
}

TEST(ColorRuns, FastLoopsGiveTheReferenceBytesAndColours) {
    const std::vector<ColorValue> colors =
        ColorList({"FF0000", "808080", "00FF00", "000000", "0000FF"});
    const std::vector<FixtureInput> texts = RunsTexts();
    int failures = 0;
    for (const OutputFormat kind :
         {OutputFormat::Font, OutputFormat::Span, OutputFormat::Bbcode, OutputFormat::Ansi,
          OutputFormat::ColorList, OutputFormat::Minecraft, OutputFormat::MinecraftAmp,
          OutputFormat::MiniMessage, OutputFormat::Irc, OutputFormat::Ansi256, OutputFormat::Ansi16,
          OutputFormat::Discord, OutputFormat::MinecraftJson, OutputFormat::Template,
          OutputFormat::Plain}) {
        for (const int flags : kModeFlags) {
            for (const std::int64_t runs : kRunCounts) {
                FormatOptions format;
                format.format = kind;
                format.merge = flags & 1;
                format.perLine = flags & 2;
                format.skipWhitespace = flags & 4;
                format.colorRuns = runs;
                format.space = runs == 7 ? ColorSpace::Oklab : ColorSpace::Rgb;
                format.templateElement = "<{hex}>{text}</{HEX}>";
                format.effects.bold = flags == 3 && kind != OutputFormat::Template;
                const FadeOptions options;
                for (const FixtureInput& text : texts) {
                    RunsCaptured fast, reference;
                    FormatFade(text.text, colors, options, format, fast);
                    FormatFade(text.text, colors, options, format, reference, FadeLoops::Reference);
                    const std::string pieces =
                        FormatInPieces(text.text, colors, options, format, 5);
                    const bool same =
                        fast.html == reference.html && pieces == reference.html &&
                        fast.colors.size() == reference.colors.size() &&
                        std::equal(fast.colors.begin(), fast.colors.end(), reference.colors.begin(),
                                   [](auto& a, auto& b) {
                                       return a.byteOffset == b.byteOffset && a.color == b.color;
                                   });
                    EXPECT_TRUE(same) << "format " << static_cast<int>(kind) << " flags " << flags
                                      << " runs " << runs << " on " << text.name;
                    if (!same && ++failures >= 10) {
                        FAIL() << "stopped after 10 differences";
                    }
                }
            }
        }
    }
}

// The colours of the positions as listed, per line ("-" for an uncoloured one left out).
std::vector<std::vector<std::string>> ColorLines(std::string_view text,
                                                 const std::vector<ColorValue>& colors,
                                                 const FormatOptions& format) {
    const std::string listed = ColorsOf(text, colors, format);
    std::vector<std::vector<std::string>> lines(1);
    std::istringstream words(listed);
    std::size_t at = 0;
    FadeOptions options;
    // Walk the text's positions alongside the list, to know where lines end.
    std::vector<std::string> each;
    for (std::string word; words >> word;) {
        each.push_back(word);
    }
    PositionScanner scanner(options.mode);
    for (const std::string& word : each) {
        const std::size_t length = scanner.Next(
            reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at, true);
        const bool lineBreak = length == 1 && (text[at] == '\n' || text[at] == '\r');
        if (word != "-") {
            lines.back().push_back(word);
        }
        if (lineBreak && !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
            lines.emplace_back();
        }
        at += length;
    }
    return lines;
}

TEST(ColorRuns, RunsShowTheirOwnPositionsColoursFromFirstToLast) {
    const std::vector<ColorValue> colors = ColorList({"FF0000", "00FF00", "0000FF"});
    struct Case {
        std::string name;
        std::string text;
        bool perLine;
        bool skip;
    };
    const Case cases[] = {
        {"one line", "The quick brown fox jumps over the lazy dog", false, false},
        {"skipping blanks", "The quick brown fox jumps over the lazy dog", false, true},
        {"CR LF lines", "first line\r\nsecond one\r\nthird\r\n", false, false},
        {"per line", "first line\nsecond one here\nthird\n", true, false},
        {"per line skipping", "first line\r\nsecond one here\r\nthird", true, true},
        {"emoji", "\xF0\x9F\x98\x80 smile \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD ok \xF0\x9F\x8E\x89",
         false, false},
    };
    for (const Case& c : cases) {
        for (const std::int64_t runs : {2, 3, 5, 1000}) {
            SCOPED_TRACE(c.name + ", runs " + std::to_string(runs));
            FormatOptions plain;
            plain.perLine = c.perLine;
            plain.skipWhitespace = c.skip;
            FormatOptions grouped = plain;
            grouped.colorRuns = runs;
            const auto each = ColorLines(c.text, colors, plain);
            const auto fitted = ColorLines(c.text, colors, grouped);
            ASSERT_EQ(each.size(), fitted.size());
            int changes = 0;
            std::vector<std::string> allEach, allFitted;
            for (std::size_t line = 0; line < each.size(); ++line) {
                ASSERT_EQ(each[line].size(), fitted[line].size());
                allEach.insert(allEach.end(), each[line].begin(), each[line].end());
                allFitted.insert(allFitted.end(), fitted[line].begin(), fitted[line].end());
                // Each stretch of one colour shows the colour of one of its own positions.
                for (std::size_t from = 0; from < fitted[line].size();) {
                    std::size_t to = from;
                    while (to < fitted[line].size() && fitted[line][to] == fitted[line][from]) {
                        ++to;
                    }
                    const auto first = each[line].begin() + static_cast<std::ptrdiff_t>(from);
                    const auto last = each[line].begin() + static_cast<std::ptrdiff_t>(to);
                    EXPECT_NE(std::find(first, last, fitted[line][from]), last)
                        << "line " << line << " from " << from;
                    changes += from > 0 ? 1 : 0;
                    from = to;
                }
                // Per line every line fades from the first colour to the last.
                if (c.perLine && !each[line].empty()) {
                    EXPECT_EQ(fitted[line].front(), each[line].front());
                    EXPECT_EQ(fitted[line].back(), each[line].back());
                }
            }
            // Within lines no more changes than between the runs (a line break may cut a run,
            // and its parts may differ, but that is no change within a line).
            const auto lines = static_cast<int>(each.size());
            EXPECT_LE(changes, static_cast<int>(runs - 1) * (c.perLine ? lines : 1));
            ASSERT_FALSE(allEach.empty());
            EXPECT_EQ(allFitted.front(), allEach.front());
            EXPECT_EQ(allFitted.back(), allEach.back());
            // As many runs as positions: a colour per position.
            if (runs == 1000) {
                EXPECT_EQ(fitted, each);
            }
        }
    }
}

}  // namespace
}  // namespace vantrel::test
