// Reading Vantrel's own output gives back the text and the colours it wrote: for every output
// format, a table of texts and a table of options.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FadePipeline.h"
#include "GivenColors.h"
#include "PositionScanner.h"
#include "ReadColoredText.h"

using namespace vantrel;

namespace {

// An output format and the input format that reads it. Several outputs can share one reader: Font
// and Span are both read as HTML, and the three ANSI kinds as ANSI.
struct FormatPair {
    OutputFormat written;
    InputFormat read;
};
constexpr FormatPair kFormats[] = {
    {OutputFormat::Font, InputFormat::Html},
    {OutputFormat::Span, InputFormat::Html},
    {OutputFormat::Bbcode, InputFormat::Bbcode},
    {OutputFormat::Ansi, InputFormat::Ansi},
    {OutputFormat::Ansi256, InputFormat::Ansi},
    {OutputFormat::Ansi16, InputFormat::Ansi},
    {OutputFormat::Discord, InputFormat::Discord},
    {OutputFormat::Minecraft, InputFormat::Minecraft},
    {OutputFormat::MinecraftAmp, InputFormat::MinecraftAmp},
    {OutputFormat::MiniMessage, InputFormat::MiniMessage},
    {OutputFormat::MinecraftJson, InputFormat::MinecraftJson},
    {OutputFormat::Irc, InputFormat::Irc},
};

// Each text holds something a writer or reader could trip over: markup characters, backslashes,
// the different line ends, characters made of several code points, a bracket with a combining mark
// on it, digits and commas that could run into an IRC colour code, and blanks at the ends.
const std::string kTexts[] = {
    "Hello, world",
    "a<b & c>d \\ e\\\\",
    "line one\r\nline two\r\n",
    "lone\rCR and LF\n\nblank line",
    "joined \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 family, "
    "thumbs \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
    "combining e\xCC\x81 and a\xCC\x8A\xCC\x81, <\xCC\x81",
    "IRC ,1,22 digits 0123456789, commas,,",
    "quotes \"double\" 'single' [brackets] {braces} ~!@#$%^*()",
    "  leading and trailing blanks\t\t ",
    "ends with a lone CR\r",
};

struct Setting {
    const char* name;
    bool merge;
    bool skipWhitespace;
    bool perLine;
    ColorSpace space;
};
// The options are tried one at a time and then together, each set with a colour space, so that
// fades other than plain RGB are read back as well.
constexpr Setting kSettings[] = {
    {"plain", false, false, false, ColorSpace::Rgb},
    {"merge", true, false, false, ColorSpace::Rgb},
    {"skip-whitespace", false, true, false, ColorSpace::Oklab},
    {"merge, skip, per line", true, true, true, ColorSpace::Hsv},
};

// Each written position's colour, as the fade gives it to a sink.
class ColorRecorder final : public FadeSink {
  public:
    // Adds to what is already there, so the colours may arrive in one call or in several.
    void OnColors(std::span<const PositionColor> colors) override {
        m_colors.insert(m_colors.end(), colors.begin(), colors.end());
    }
    // Gathers the output in whichever format was asked for, not just HTML.
    void OnHtml(std::string_view html) override { m_output.append(html); }
    std::vector<PositionColor> m_colors;
    std::string m_output;
};

// The JSON writer writes a CR LF pair as the game's line break, "\n".
std::string TextAsWritten(std::string text, OutputFormat format) {
    // Only the CR of each pair is erased, so "a\r\nb" becomes "a\nb" and a lone CR stays. After
    // the erase, at points to the LF that is left, and the search goes on from there.
    if (format == OutputFormat::MinecraftJson) {
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at)) {
            text.erase(at, 1);
        }
    }
    return text;
}

// Formats whose elements close (so a position written without colour reads without one); in
// the others a colour stays in force over uncoloured blanks.
bool ScopesColors(OutputFormat format) {
    return format == OutputFormat::Font || format == OutputFormat::Span ||
           format == OutputFormat::Bbcode || format == OutputFormat::MinecraftJson;
}

// Writes the text as a fade while recording each position's colour, reads the output back, then
// walks the text position by position to compare the two.
void CheckRoundTrip(const std::string& original, const FormatPair& pair, const Setting& setting,
                    InputFormat readAs) {
    // Done before writing, so the recorded byte offsets, the text read back and the walk below all
    // refer to the same string.
    const std::string text = TextAsWritten(original, pair.written);
    const std::vector<ColorValue> colors = {PackColor(255, 0, 0), PackColor(0, 255, 0),
                                            PackColor(0, 0, 255), PackColor(128, 128, 128)};
    FadeOptions options;
    FormatOptions format;
    format.format = pair.written;
    format.merge = setting.merge;
    format.skipWhitespace = setting.skipWhitespace;
    format.perLine = setting.perLine;
    format.space = setting.space;
    ColorRecorder recorder;
    FormatFade(text, colors, options, format, recorder);

    const ColoredText read = ReadColoredText(recorder.m_output, readAs);
    // The colours are matched by position number, which means nothing once the texts differ, so
    // the check stops here.
    ASSERT_EQ(read.text, text) << recorder.m_output;
    const std::vector<OptionalColor> readColors = PositionColors(read, TextMode::Characters);

    // The written colour of each position by its byte offset.
    std::vector<OptionalColor> written(text.size());
    // Positions the sink was given no colour for stay empty in this table.
    for (const PositionColor& color : recorder.m_colors) {
        written[color.byteOffset] = color.color;
    }
    PositionScanner scanner(TextMode::Characters);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t index = 0;
    // A position can be several bytes long, so the byte offset and the position number advance
    // separately: at looks up the written colour, index the one read back.
    for (std::size_t at = 0; at < text.size(); ++index) {
        const std::size_t length = scanner.Next(bytes + at, text.size() - at, true);
        SCOPED_TRACE("position " + std::to_string(index) + " at byte " + std::to_string(at));
        ASSERT_LT(index, readColors.size());
        const bool lineBreak = bytes[at] == '\r' || bytes[at] == '\n';
        // Line breaks are left out of the colour check; their text was already compared above.
        if (written[at] && !lineBreak) {
            // The expected colour is the one the sink received, not one worked out from the four
            // colours above, so the same check serves the formats with a palette.
            EXPECT_EQ(readColors[index], written[at]) << recorder.m_output;
        } else if (!written[at] && !lineBreak && ScopesColors(pair.written)) {
            EXPECT_EQ(readColors[index], std::nullopt) << recorder.m_output;
        }
        at += length;
    }
    // The walk and the reader must agree on the number of positions, which also catches extra ones
    // at the end.
    EXPECT_EQ(index, readColors.size());
}

}  // namespace

// Runs every combination: 12 formats, 4 settings, 10 texts and 2 ways of reading make 960 round
// trips. With Auto the reader has to recognise the format from the output alone. The trace names
// the combination that failed.
TEST(ReaderRoundTrip, EveryFormatGivesBackTheTextAndItsColours) {
    for (const FormatPair& pair : kFormats) {
        for (const Setting& setting : kSettings) {
            for (const std::string& text : kTexts) {
                for (const InputFormat readAs : {pair.read, InputFormat::Auto}) {
                    SCOPED_TRACE(std::string(NameOf(pair.read)) + ", " + setting.name + ", " +
                                 (readAs == InputFormat::Auto ? "auto, " : "") + "text '" + text +
                                 "'");
                    CheckRoundTrip(text, pair, setting, readAs);
                }
            }
        }
    }
}

// Converting keeps each colour and each position without one: written through the writers with
// given colours, read back the same.
TEST(ReaderRoundTrip, GivenColoursComeBackFromEveryFormat) {
    // Positions 0 to 3, "Red,", are red, the next ten have no colour, and the rest from position
    // 14 on are blue, including the thumb with its skin tone.
    const std::string text = "Red, none and blue \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD.";
    std::vector<OptionalColor> colors;
    PositionScanner scanner(TextMode::Characters);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = 0, index = 0; at < text.size(); ++index) {
        // Red, then none (" none and "), then blue.
        colors.push_back(index < 4    ? OptionalColor(PackColor(0xFF, 0x55, 0x55))
                         : index < 14 ? std::nullopt
                                      : OptionalColor(PackColor(0x55, 0x55, 0xFF)));
        at += scanner.Next(bytes + at, text.size() - at, true);
    }
    for (const FormatPair& pair : kFormats) {
        if (pair.written == OutputFormat::Ansi256 || pair.written == OutputFormat::Ansi16 ||
            pair.written == OutputFormat::Irc || pair.written == OutputFormat::Discord) {
            continue;  // palettes: the nearest entry, checked in the table above
        }
        SCOPED_TRACE(NameOf(pair.read));
        FormatOptions format;
        format.format = pair.written;
        // Takes one entry for each position, an empty one meaning no colour, in place of a list to
        // fade between.
        const std::string output = FormatGivenColorsToString(text, colors, FadeOptions{}, format);
        const ColoredText read = ReadColoredText(output, InputFormat::Auto);
        EXPECT_EQ(read.text, text) << output;
        const std::vector<OptionalColor> readColors = PositionColors(read, TextMode::Characters);
        ASSERT_EQ(readColors.size(), colors.size()) << output;
        // text[i] uses a position number as a byte offset. That holds up to position 19, where the
        // thumb starts, because each character before it is one byte. Beyond it the two part, so a
        // blank added after the thumb would not be recognised here.
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // A blank keeps the colour in force in the code formats.
            if (text[i] != ' ' || ScopesColors(pair.written)) {
                EXPECT_EQ(readColors[i], colors[i]) << "position " << i << " of " << output;
            }
        }
    }
}
