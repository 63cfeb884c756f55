#include "ColorValue.h"

#include "HexDigits.h"

namespace vantrel {

namespace {

// Converts one "$"-group: "$" followed by one or more hex digits and nothing else.
// The group is at most two digits long, so the value always fits a component.
unsigned ConvertDollarGroup(std::string_view digits) {
    const auto fail = [digits] {
        std::string group = "$";
        group.append(digits);
        throw ConversionError("'" + group + "' is not a valid integer value");
    };
    if (digits.empty()) {
        fail();
    }
    unsigned value = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            fail();
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// Characters `from` and `from + 1` (0-based), as far as the text reaches.
std::string_view Group(std::string_view text, std::size_t from) {
    if (text.size() <= from) {
        return {};
    }
    return text.substr(from, 2);
}

}  // namespace

ColorValue HexToColor(std::string_view text) {
    // Blue first: the first group that fails decides the message.
    const unsigned blue = ConvertDollarGroup(Group(text, 4));
    const unsigned green = ConvertDollarGroup(Group(text, 2));
    const unsigned red = ConvertDollarGroup(Group(text, 0));
    return PackColor(red, green, blue);
}

std::string ColorToHex(ColorValue value) {
    return RGBToHex(RedOf(value), GreenOf(value), BlueOf(value));
}

std::string RGBToHex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    std::string text(6, '0');
    WriteHexPair(text.data(), red);
    WriteHexPair(text.data() + 2, green);
    WriteHexPair(text.data() + 4, blue);
    return text;
}

}  // namespace vantrel
