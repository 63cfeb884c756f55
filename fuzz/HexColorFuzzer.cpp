// Colour texts from anywhere (a hand-edited settings file, a command line): HexToColor must give
// exactly what its three "$"-groups say, blue first, or fail with the message of the first group
// that fails; and a colour written by ColorToHex must read back as itself. The same bytes as a
// GIMP palette and as a CSS gradient: read, or refused with a message and no colours; a palette
// read writes back and reads again identically.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "ColorValue.h"
#include "CssGradient.h"
#include "GimpPalette.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input, const std::string& detail) {
    std::fprintf(stderr, "%s\ninput: \"%.*s\"\n%s\n", what, static_cast<int>(input.size()),
                 input.data(), detail.c_str());
    std::abort();
}

// Written out here rather than borrowed from the engine: the rule is checked against a reading of
// its own, so a fault in the engine's digit table cannot hide itself.
std::optional<unsigned> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// The group at 0-based offset `from`: "$" and up to two characters of the text.
struct Group {
    std::string text;
    std::optional<unsigned> value;
};

Group ReadGroup(std::string_view input, std::size_t from) {
    Group group{"$", std::nullopt};
    const std::string_view digits = from < input.size() ? input.substr(from, 2) : "";
    group.text += digits;
    if (digits.empty()) {
        return group;
    }
    unsigned value = 0;
    for (const char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit) {
            return group;
        }
        value = value * 16 + *digit;
    }
    group.value = value;
    return group;
}

void CheckHexToColor(std::string_view input) {
    std::string expectedError;
    vantrel::ColorValue expected = 0;
    for (const int shift : {16, 8, 0}) {  // blue, green, red
        const Group group = ReadGroup(input, static_cast<std::size_t>(shift / 4));
        if (!group.value) {
            expectedError = "'" + group.text + "' is not a valid integer value";
            break;
        }
        expected |= *group.value << shift;
    }

    try {
        const vantrel::ColorValue value = vantrel::HexToColor(input);
        if (!expectedError.empty()) {
            Fail("accepted a text it must refuse", input, expectedError);
        }
        if (value != expected) {
            Fail("wrong colour", input, std::to_string(value) + " != " + std::to_string(expected));
        }
        if (input.size() >= 6 && vantrel::ColorToHex(value).size() != 6) {
            Fail("ColorToHex did not write six digits", input, vantrel::ColorToHex(value));
        }
    } catch (const vantrel::ConversionError& e) {
        // what() is a C string, so a NUL in the group ends the message early (known; such a
        // text only comes from a hand-made settings file).
        const std::string shown = expectedError.substr(0, expectedError.find('\0'));
        if (e.what() != shown) {
            Fail("wrong message", input, std::string(e.what()) + " != " + shown);
        }
    }
}

void CheckRoundTrip(vantrel::ColorValue value) {
    const std::string text = vantrel::ColorToHex(value);
    if (text.size() != 6 || text.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
        Fail("ColorToHex wrote something else than six upper-case digits", text, "");
    }
    if (vantrel::HexToColor(text) != (value & 0xFFFFFFu)) {
        Fail("a written colour does not read back as itself", text, std::to_string(value));
    }
}

void CheckColorList(const vantrel::ColorListResult& result, std::string_view input,
                    const char* format) {
    if (result.Ok() == result.colors.empty()) {
        Fail(format, input, result.Ok() ? "read, but no colours" : "refused, but with colours");
    }
    for (const vantrel::ColorValue color : result.colors) {
        if (color > 0xFFFFFFu) {
            Fail(format, input, "a colour with a top byte: " + std::to_string(color));
        }
    }
}

void CheckColorLists(std::string_view input) {
    const vantrel::ColorListResult palette = vantrel::ReadGimpPalette(input);
    CheckColorList(palette, input, "GIMP palette");
    if (palette.Ok()) {
        const auto again =
            vantrel::ReadGimpPalette(vantrel::WriteGimpPalette(palette.colors, input));
        if (!again.Ok() || again.colors != palette.colors) {
            Fail("a written palette does not read back as itself", input, again.error);
        }
    }
    CheckColorList(vantrel::ReadCssGradient(input), input, "CSS gradient");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckHexToColor(input);
    CheckColorLists(input);
    if (size >= 4) {
        CheckRoundTrip(static_cast<vantrel::ColorValue>(data[0] | (data[1] << 8) | (data[2] << 16) |
                                                        (std::uint32_t{data[3]} << 24)));
    }
    return 0;
}
