#pragma once
// Colour values in the toolkit layout (red in the low byte) and their six-digit hex text.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel {

// Bits 0-7 red, 8-15 green, 16-23 blue; readers ignore the top byte.
using ColorValue = std::uint32_t;

constexpr ColorValue PackColor(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr std::uint8_t RedOf(ColorValue value) {
    return value & 0xFFu;
}
constexpr std::uint8_t GreenOf(ColorValue value) {
    return (value >> 8) & 0xFFu;
}
constexpr std::uint8_t BlueOf(ColorValue value) {
    return (value >> 16) & 0xFFu;
}

// Red, green and blue as doubles, on the way to or from 8-bit components.
struct RgbValues {
    double r, g, b;
};

// Raised when a colour text does not convert; what() is the user-facing message,
// e.g. "'$GG' is not a valid integer value".
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads "RRGGBB" (either case); groups are converted blue, green, red, first failure wins.
ColorValue HexToColor(std::string_view text);
// Six upper-case hex digits, red first.
std::string ColorToHex(ColorValue value);
std::string RGBToHex(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace vantrel
