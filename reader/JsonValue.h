#pragma once
// A small JSON reader for text components. Lenient the way the game's own reader is: keys
// and words without quotes, strings in single quotes. Strings keep their bytes as they are
// (escapes decoded, \u pairs joined); numbers, true, false and null keep their text.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantrel {

struct JsonValue {
    enum class Kind { Scalar, String, Array, Object };
    Kind kind = Kind::Scalar;
    std::string text{};                                        // a string's or a scalar's text
    std::vector<JsonValue> items{};                            // an array's
    std::vector<std::pair<std::string, JsonValue>> members{};  // an object's, in order

    // An object's member of that name (the last one given), or nullptr.
    const JsonValue* Member(std::string_view name) const;
};

struct JsonParse {
    JsonValue value{};
    std::size_t end = 0;  // just after the value
};

// The value that starts at text[at] (after blanks), or nothing when none does.
std::optional<JsonParse> ParseJson(std::string_view text, std::size_t at);

}  // namespace vantrel
