/*
 * Converts 32-bit integers to and from their stored text. Parsing strips blanks, sign and base
 * prefix in that order, gathers the digits into an unsigned 64-bit magnitude, and applies the sign
 * and range last.
 */
#include "settings/StoredInteger.h"

namespace vantrel {

std::optional<std::int32_t> ParseStoredInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // Catches text with no digits at all, such as "", "-" or "$", which would otherwise read as 0.
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude =
            magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Tested after each digit, so the 64-bit magnitude cannot overflow however long the text
        // is.
        if (magnitude > 0xFFFFFFFFull) {
            return std::nullopt;
        }
    }
    if (base == 16) {
        // Hexadecimal is taken as a 32-bit pattern: "$80000000" gives -2147483648, and "-$1" wraps
        // to 0xFFFFFFFF, which is -1.
        const auto bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
        return static_cast<std::int32_t>(bits);
    }
    // The negative side reaches one further, so "-2147483648" is accepted and "2147483648" is not.
    if (magnitude > (negative ? 2147483648ull : 2147483647ull)) {
        return std::nullopt;
    }
    // Negated in 64 bits because 2147483648 does not fit a signed 32-bit integer.
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

std::string FormatStoredInteger(std::int32_t value) {
    return std::to_string(value);
}

}  // namespace vantrel
