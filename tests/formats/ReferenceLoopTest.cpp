// The fast loops against the reference loop (each position alone, its colour from its segment,
// through the same writer): byte for byte the same output and the same colour for every
// position, for every format, merging, colour space, line mode, skip-whitespace and text mode,
// on the fixture inputs and on texts made to cross the loops' edges (long lines of plain bytes
// that fill the buffer, lines with one count repeated, blanks at every place).
#include <gtest/gtest.h>

#include "FadePipeline.h"
#include "FormatsTestSupport.h"
#include "OutputFixtureCases.h"

namespace vantrel::test {
namespace {

struct Captured : FadeSink {
    std::string html;
    std::vector<PositionColor> colors;
    void OnColors(std::span<const PositionColor> c) override {
        colors.insert(colors.end(), c.begin(), c.end());
    }
    void OnHtml(std::string_view h) override { html.append(h); }
};

std::vector<FixtureInput> EdgeTexts() {
    std::vector<FixtureInput> texts = FixtureInputs();
    // Many lines of one length (the fade per line replays and copies them), CR LF and LF.
    std::string same;
    for (int i = 0; i < 400; ++i) {
        same += i % 2 == 0 ? "twelve bytes\r\n" : "twelve bytes\n";
    }
    texts.push_back({"same-lines", same});
    // A line of plain bytes far longer than the output buffer, blanks at every fourth place.
    std::string plain;
    for (int i = 0; plain.size() < 20000; ++i) {
        plain += i % 4 == 3 ? ' ' : static_cast<char>('a' + i % 26);
    }
    texts.push_back({"long-plain", plain + "\n" + plain.substr(0, 1000)});
    return texts;
}

// Under the sanitizers every run costs several times more: there the long texts are left to
// the plain build and the fuzz target.
// The colour spaces and text modes only change which colours and positions the loops are given,
// so there one space of each kind (exact and converted) and the two ends of the text modes do.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLongTexts = false;
constexpr ColorSpace kSpaces[] = {ColorSpace::Rgb, ColorSpace::Oklab};
constexpr TextMode kModes[] = {TextMode::Characters, TextMode::Bytes};
#else
constexpr bool kLongTexts = true;
constexpr ColorSpace kSpaces[] = {ColorSpace::Rgb, ColorSpace::Oklab, ColorSpace::Hsv};
constexpr TextMode kModes[] = {TextMode::Characters, TextMode::CodePoints, TextMode::Bytes};
#endif

TEST(ReferenceLoop, FastLoopsGiveTheReferenceBytesAndColours) {
    const std::vector<std::vector<ColorValue>> lists = {
        ColorList({"FF0000", "00FF00", "0000FF", "000000"}),
        ColorList({"FF0000", "808080", "00FF00", "000000", "0000FF", "FFFFFF", "123456"})};
    const std::vector<FixtureInput> texts = EdgeTexts();
    int failures = 0;
    // The formats with fast paths of their own on every text (IRC for the writer the colour-code
    // formats share); the others on the short ones.
    const OutputFormat withFastPaths[] = {
        OutputFormat::Font, OutputFormat::Span,          OutputFormat::Bbcode,  OutputFormat::Ansi,
        OutputFormat::Irc,  OutputFormat::MinecraftJson, OutputFormat::Template};
    for (const OutputFormat kind :
         {OutputFormat::Font, OutputFormat::Span, OutputFormat::Bbcode, OutputFormat::Ansi,
          OutputFormat::ColorList, OutputFormat::Minecraft, OutputFormat::MinecraftAmp,
          OutputFormat::MiniMessage, OutputFormat::Irc, OutputFormat::Ansi256, OutputFormat::Ansi16,
          OutputFormat::Discord, OutputFormat::MinecraftJson, OutputFormat::Template,
          OutputFormat::Plain}) {
        // (Under the sanitizers, the HTML formats' loops stand for all: each run costs more.)
        const auto fastUpTo = kLongTexts ? std::end(withFastPaths) : std::begin(withFastPaths) + 4;
        const bool fastPaths = std::find(std::begin(withFastPaths), fastUpTo, kind) != fastUpTo;
        for (const int flags : {0, 1, 2, 3, 4, 5, 6, 7}) {
            for (const ColorSpace space : kSpaces) {
                for (const TextMode mode : kModes) {
                    FormatOptions format;
                    format.format = kind;
                    format.merge = flags & 1;
                    format.perLine = flags & 2;
                    format.skipWhitespace = flags & 4;
                    format.space = space;
                    format.templateElement = "<{hex}>{text}</{HEX}>";
                    // Effects with two of the mixes (the template shows none).
                    format.effects.bold = format.effects.underline =
                        (flags == 3 || flags == 6) && kind != OutputFormat::Template;
                    FadeOptions options;
                    options.mode = mode;
                    for (const auto& colors : lists) {
                        for (const FixtureInput& text : texts) {
                            // The long texts once per colour list is enough: their length is
                            // what they test.
                            const bool longText = text.text.size() > 10000;
                            if ((longText && (&colors != &lists.front() || !kLongTexts)) ||
                                (!fastPaths && text.text.size() > 2000)) {
                                continue;
                            }
                            Captured fast, reference;
                            FormatFade(text.text, colors, options, format, fast);
                            FormatFade(text.text, colors, options, format, reference,
                                       FadeLoops::Reference);
                            // (A long character fed a few bytes at a time is scanned anew
                            // at each: long texts go in larger pieces.)
                            const std::size_t piece = longText ? 4093 : 7;
                            const std::string pieces =
                                FormatInPieces(text.text, colors, options, format, piece);
                            const bool same =
                                fast.html == reference.html && pieces == reference.html &&
                                fast.colors.size() == reference.colors.size() &&
                                std::equal(fast.colors.begin(), fast.colors.end(),
                                           reference.colors.begin(), [](auto& a, auto& b) {
                                               return a.byteOffset == b.byteOffset &&
                                                      a.byteLength == b.byteLength &&
                                                      a.color == b.color;
                                           });
                            EXPECT_TRUE(same)
                                << "format " << static_cast<int>(kind) << " flags " << flags
                                << " space " << static_cast<int>(space) << " mode "
                                << static_cast<int>(mode) << " on " << text.name;
                            if (!same && ++failures >= 10) {
                                FAIL() << "stopped after 10 differences";
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vantrel::test
