#pragma once
// Hex digit tables shared by the colour texts and the HTML writer (no formatting calls per
// character: the writer runs once for every position of the text).

#include <array>
#include <cstdint>
#include <cstring>

namespace vantrel {

using HexPairTable = std::array<std::array<char, 2>, 256>;

// Two digits from `digits` for every byte value, in text order.
constexpr HexPairTable MakeHexPairs(const char (&digits)[17]) {
    HexPairTable pairs{};
    for (std::size_t i = 0; i < 256; ++i) {
        pairs[i] = {digits[i >> 4], digits[i & 15]};
    }
    return pairs;
}

// Upper case for colours and messages; lower case for the settings file's hex data, whose
// layout other registry tools write that way.
inline constexpr HexPairTable kHexPairs = MakeHexPairs("0123456789ABCDEF");
inline constexpr HexPairTable kLowerHexPairs = MakeHexPairs("0123456789abcdef");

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
