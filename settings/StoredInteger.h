#pragma once
// The integer text form of the form storage: written as decimal; read with optional leading
// blanks and sign, "$" or "0x" for hexadecimal, nothing after the digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// nullopt when the text is not a number of the 32-bit range. Hexadecimal takes up to eight
// digits and wraps into the signed range ("$FFFFFFFF" is -1), as the toolkit's conversion does.
std::optional<std::int32_t> ParseStoredInteger(std::string_view text);
std::string FormatStoredInteger(std::int32_t value);

}  // namespace vantrel
