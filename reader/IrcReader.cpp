// IRC's formatting codes: \x03 with one or two digits of mIRC's colours (and a background
// after a comma, not shown here), \x04 with six hex digits, \x03 or \x04 alone and \x0F end
// the colour; bold, italic, underline, strike, monospace and reverse take no place. A line is
// a message of its own, so a line break ends the colour too.

#include "ColorNames.h"
#include "ColorPalettes.h"
#include "ColoredTextBuilder.h"
#include "Readers.h"

namespace vantrel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Up to two digits at input[at]: their value and how many there were.
std::pair<unsigned, std::size_t> ColorNumber(std::string_view input, std::size_t at) {
    unsigned value = 0;
    std::size_t count = 0;
    while (count < 2 && at + count < input.size() && IsDigit(input[at + count])) {
        value = value * 10 + static_cast<unsigned>(input[at + count] - '0');
        ++count;
    }
    return {value, count};
}

bool IsFormattingCode(char c) {
    return c == '\x02' || c == '\x1D' || c == '\x1F' || c == '\x1E' || c == '\x11' || c == '\x16';
}

}  // namespace

ColoredText ReadIrc(std::string_view input) {
    const ColorPalette& palette = *PaletteOf(OutputFormat::Irc);
    ColoredTextBuilder out;
    std::size_t i = 0;
    while (i < input.size()) {
        const char c = input[i];
        if (c == '\x03') {
            const auto [foreground, digits] = ColorNumber(input, i + 1);
            i += 1 + digits;
            if (digits == 0) {
                out.SetColor(std::nullopt);
                continue;
            }
            out.SetColor(foreground < palette.colors.size()
                             ? OptionalColor(palette.colors[foreground])
                             : std::nullopt);
            if (i + 1 < input.size() && input[i] == ',' && IsDigit(input[i + 1])) {
                i += 1 + ColorNumber(input, i + 1).second;  // the background
            }
        } else if (c == '\x04') {
            const OptionalColor color = SixHexDigits(input.substr(i + 1, 6));
            out.SetColor(color);
            i += color ? std::size_t{7} : std::size_t{1};
            if (color && i + 6 < input.size() && input[i] == ',' &&
                SixHexDigits(input.substr(i + 1, 6))) {
                i += 7;
            }
        } else if (c == '\x0F') {
            out.SetColor(std::nullopt);
            ++i;
        } else if (IsFormattingCode(c)) {
            ++i;
        } else if (c == '\n' || c == '\r') {
            out.SetColor(std::nullopt);
            out.Append(c);
            ++i;
        } else {
            std::size_t next = i + 1;
            while (next < input.size() && input[next] != '\x03' && input[next] != '\x04' &&
                   input[next] != '\x0F' && input[next] != '\n' && input[next] != '\r' &&
                   !IsFormattingCode(input[next])) {
                ++next;
            }
            out.Append(input.substr(i, next - i));
            i = next;
        }
    }
    return out.Take();
}

}  // namespace vantrel
