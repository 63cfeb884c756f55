// The readers of coloured text on arbitrary bytes, and on Vantrel's own output. Checks:
// - any bytes in any format: the runs cover the read text in order, without gaps or overlaps,
//   one colour per position comes out, and plain text comes back byte for byte;
// - a text made of characters every format can carry (letters, digits, blanks, CR, LF, <, >,
//   &, \, quotes, brackets, commas, accented, combining and joined characters), faded and
//   written in any output format with any options, reads back (named and auto) as the same
//   text with each coloured position's colour (the JSON writer writes CR LF as LF).
//
// Input: a format byte, an options byte, three colours of three bytes, then the bytes (read
// as they are, and as indexes into the carried characters for the round trip).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FadePipeline.h"
#include "PositionScanner.h"
#include "ReadColoredText.h"

namespace {

using namespace vantrel;

void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckRuns(const ColoredText& read) {
    std::size_t at = 0;
    for (const ColoredRun& run : read.runs) {
        Require(run.begin == at && run.end > run.begin, "runs follow each other");
        at = run.end;
    }
    Require(at == read.text.size(), "runs cover the text");
    std::size_t positions = 0;
    PositionScanner scanner(TextMode::Characters);
    const auto* bytes = reinterpret_cast<const unsigned char*>(read.text.data());
    for (std::size_t i = 0; i < read.text.size(); ++positions) {
        i += scanner.Next(bytes + i, read.text.size() - i, true);
    }
    Require(PositionColors(read, TextMode::Characters).size() == positions,
            "one colour per position");
}

struct Written {
    OutputFormat format;
    InputFormat read;
};
constexpr Written kWritten[] = {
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

// Characters no format reads as a code: no letter that follows a code's marker as a code.
constexpr std::string_view kCarried[] = {
    "w",
    "Z",
    "y",
    "0",
    "9",
    " ",
    "\t",
    ",",
    "<",
    ">",
    "&",
    "\\",
    "\r",
    "\n",
    "\"",
    "'",
    "[",
    "]",
    "/",
    "=",
    ";",
    "\xC3\xA9",
    "e\xCC\x81",
    "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
    "\xE2\x9D\xA4\xEF\xB8\x8F",
};

class ColorRecorder final : public FadeSink {
  public:
    void OnColors(std::span<const PositionColor> colors) override {
        for (const PositionColor& color : colors) {
            written.at(color.byteOffset) = color.color;
        }
    }
    void OnHtml(std::string_view html) override { output.append(html); }
    std::vector<OptionalColor> written;
    std::string output;
};

void CheckRoundTrip(std::uint8_t formatByte, std::uint8_t optionsByte, const std::uint8_t* rgb,
                    std::string_view bytes) {
    const Written& written = kWritten[formatByte % std::size(kWritten)];
    std::string text;
    for (const char byte : bytes) {
        const std::string_view piece =
            kCarried[static_cast<std::uint8_t>(byte) % std::size(kCarried)];
        // '&' then a digit is a code in the ampersand format, which has no escape for it.
        if (written.format == OutputFormat::MinecraftAmp && piece == "&") {
            continue;
        }
        // The JSON writer writes CR LF as the game's line break.
        if (written.format == OutputFormat::MinecraftJson && piece == "\n" && !text.empty() &&
            text.back() == '\r') {
            continue;
        }
        text += piece;
    }
    const std::vector<ColorValue> colors = {PackColor(rgb[0], rgb[1], rgb[2]),
                                            PackColor(rgb[3], rgb[4], rgb[5]),
                                            PackColor(rgb[6], rgb[7], rgb[8])};
    FormatOptions format;
    format.format = written.format;
    format.merge = (optionsByte & 1) != 0;
    format.skipWhitespace = (optionsByte & 2) != 0;
    format.perLine = (optionsByte & 4) != 0;
    format.space = static_cast<ColorSpace>((optionsByte >> 3) % 3);
    ColorRecorder recorder;
    recorder.written.resize(text.size());
    FormatFade(text, colors, FadeOptions{}, format, recorder);

    for (const InputFormat readAs : {written.read, InputFormat::Auto}) {
        const ColoredText read = ReadColoredText(recorder.output, readAs);
        CheckRuns(read);
        if (read.text != text) {
            std::fprintf(stderr, "written: %s\nread: %s\n", recorder.output.c_str(),
                         read.text.c_str());
        }
        Require(read.text == text, "the text comes back");
        const std::vector<OptionalColor> readColors = PositionColors(read, TextMode::Characters);
        PositionScanner scanner(TextMode::Characters);
        const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
        std::size_t index = 0;
        for (std::size_t at = 0; at < text.size(); ++index) {
            const bool lineBreak = chars[at] == '\r' || chars[at] == '\n';
            if (recorder.written[at] && !lineBreak) {
                Require(readColors.at(index) == recorder.written[at], "the colour comes back");
            }
            at += scanner.Next(chars + at, text.size() - at, true);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) {
        return 0;
    }
    const std::uint8_t formatByte = data[0];
    const std::uint8_t optionsByte = data[1];
    const std::uint8_t* rgb = data + 2;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 11), size - 11);

    const auto names = InputFormatNames();
    const InputFormat format = names[formatByte % names.size()].format;
    const ColoredText read = ReadColoredText(bytes, format);
    CheckRuns(read);
    if (format == InputFormat::Plain) {
        Require(read.text == bytes, "plain text comes back as it is");
    }
    if (bytes.size() <= 512) {
        CheckRoundTrip(formatByte, optionsByte, rgb, bytes);
    }
    return 0;
}
