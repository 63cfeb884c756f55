#pragma once
// Hex digit tables shared by the colour texts and the HTML writer (no formatting calls per
// character: the writer runs once for every position of the text).

#include <array>
#include <cstdint>
#include <cstring>

namespace vantrel {

// Two upper-case digits for every byte value, in text order.
inline constexpr std::array<std::array<char, 2>, 256> kHexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t i = 0; i < 256; ++i) {
        pairs[i] = {digits[i >> 4], digits[i & 15]};
    }
    return pairs;
}();

inline void WriteHexPair(char* out, std::uint8_t value) {
    std::memcpy(out, kHexPairs[value].data(), 2);
}

// Value of one hex digit of either case, or -1.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace vantrel
