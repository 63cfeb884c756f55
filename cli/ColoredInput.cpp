/*
 * Reads coloured input whole and takes one of four ways: a plain fade, a lift, a recolouring or a
 * conversion. The order of the tests decides between them: --lift comes before given colours, and
 * conversion is what remains. Text and colours from ReadColoredText feed the last three, with
 * PositionColors giving the colours by position for the lift and the conversion. A problem with
 * the input is returned as text before anything is written to the target.
 */
#include "ColoredInput.h"

#include "LengthLimit.h"

#include <cstdio>

#include "ColorValue.h"
#include "FadeDriver.h"
#include "FormattedOutput.h"
#include "GradientLift.h"
#include "IoError.h"
#include "OutputSink.h"
#include "ReadColoredText.h"

namespace vantrel::cli {

namespace {

std::string ReadWhole(InputSource& input) {
    if (!input.Streamable()) {
        return std::string(input.Buffered());
    }
    std::string text;
    char piece[64 * 1024];
    // The offset moves by what was read, not by the buffer size, so a short read loses nothing;
    // only a read of 0 ends the loop.
    for (std::int64_t offset = 0;;) {
        const std::size_t got = input.ReadAt(offset, piece, sizeof piece);
        if (got == 0) {
            break;
        }
        text.append(piece, got);
        offset += static_cast<std::int64_t>(got);
    }
    input.SeekToEnd();
    return text;
}

// Four decimals whatever the value: 0.5 gives "0.5000". snprintf cuts a longer text to fit the
// buffer.
std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// Gives two lines: the colours joined by commas, then how closely they match what was read.
std::string LiftText(const LiftedGradient& lifted, bool someUncolored, std::size_t most) {
    std::string text;
    for (const ColorValue color : lifted.colors) {
        text += (text.empty() ? "" : ",") + ColorToHex(color);
    }
    text += "\n";
    const std::string measured = "largest difference " + Decimal(lifted.worst) + ", mean " +
                                 Decimal(lifted.mean) + " (delta E OK) over " +
                                 std::to_string(lifted.positions) + " positions";
    // A worst difference equal to the tolerance still counts as within it. Past it, the message
    // names the limit asked for, which can be more than the number of colours listed.
    if (lifted.worst <= kLiftTolerance) {
        text += "within " + Decimal(kLiftTolerance) + " everywhere: " + measured;
    } else {
        text += "the closest of at most " + std::to_string(most) + " colours, not within " +
                Decimal(kLiftTolerance) + ": " + measured;
    }
    if (someUncolored && !lifted.countsUncolored) {
        text += "; the uncoloured positions take no fade step: fade with --skip-whitespace";
    }
    return text + "\n";
}

}  // namespace

std::string RunColoredInput(const CliOptions& options, InputSource& input, OutputTarget& target,
                            std::string& notice) {
    const std::string bytes = ReadWhole(input);
    const InputFormat format =
        options.from == InputFormat::Auto ? DetectInputFormat(bytes) : options.from;
    // With --lift even plain input goes on to the lift below, because a fade is not what was asked
    // for.
    if (format == InputFormat::Plain && !options.lift) {
        // Found to hold no colour code: faded as plain text is.
        TextInMemory text(bytes);
        notice = FadeTextFormatted(options, text, target);
        return {};
    }
    const ColoredText colored = ReadColoredText(bytes, format);
    if (options.lift) {
        const std::vector<OptionalColor> colors = PositionColors(colored, options.fade.mode);
        const LiftedGradient lifted = LiftGradient(colors, options.maxColors, options.format.space);
        if (lifted.colors.empty()) {
            return "the input has no colours to lift (read as " + std::string(NameOf(format)) + ")";
        }
        // With 10 positions of which 8 were lifted, 8 < 10 shows that some had no colour. When the
        // lift counts uncoloured positions too, the numbers can be equal, so its flag is tested as
        // well.
        const bool someUncolored = lifted.positions < colors.size() || lifted.countsUncolored;
        target.Write(LiftText(lifted, someUncolored, options.maxColors));
        return {};
    }
    // Only the plain text is passed on: the colours read from the input are dropped in favour of
    // options.colors.
    if (options.colorsGiven) {
        TextInMemory text(colored.text);
        notice = FadeTextFormatted(options, text, target);
        return {};
    }
    if (options.maxLength > 0) {
        throw LengthLimitError(
            "--max-length fits a fade: with --from, give --colors, --gradient or --palette");
    }
    FormatOptions output = options.format;
    if (options.listColors) {
        // The real format must be saved before the next line overwrites it, or the list could not
        // tell which format's colours to show.
        output.colorsOf = output.format;
        output.format = OutputFormat::ColorList;
    }
    const std::vector<OptionalColor> colors = PositionColors(colored, options.fade.mode);
    OutputSink sink([&target](std::string_view piece) { target.Write(piece); });
    FormatGivenColors(colored.text, colors, options.fade, output, sink);
    return {};
}

}  // namespace vantrel::cli
