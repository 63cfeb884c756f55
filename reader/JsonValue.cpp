/*
 * Reads one JSON value out of a longer text by recursive descent and reports where it ended, so
 * that a caller can go on from there. Value looks at the first byte and hands over to Object,
 * Array, String or Word, and the first two call it again for what they hold. They all move one
 * shared position forward; after a failure that position and the half-filled value mean nothing,
 * and ParseJson drops both. The grammar is looser than JSON's: single quotes, unquoted keys and
 * bare words are accepted.
 */
#include "JsonValue.h"

#include <cctype>

#include "ColorNames.h"
#include "ColoredTextBuilder.h"

namespace vantrel {

namespace {

// Deeper nesting than any component has: refused, so that the stack stays small.
constexpr int kMostDepth = 200;

// The cast keeps isalnum defined for bytes that a signed char makes negative. Bytes from 0x80 up
// count, so UTF-8 letters may stand in a bare word.
bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || c == '_' || c == '-' || c == '.' || c == '+' || byte >= 0x80;
}

class JsonParser {
  public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    bool Value(std::size_t& at, JsonValue& value, int depth) {
        SkipBlanks(at);
        // The outermost value has depth 0, so 201 arrays may nest, but the innermost must then be
        // empty: an item in it would be at depth 201.
        if (at >= m_text.size() || depth > kMostDepth) {
            return false;
        }
        const char c = m_text[at];
        if (c == '{') {
            return Object(at, value, depth);
        }
        if (c == '[') {
            return Array(at, value, depth);
        }
        if (c == '"' || c == '\'') {
            value.kind = JsonValue::Kind::String;
            return String(at, value.text);
        }
        // Numbers, true, false and null are not told apart or converted: -1.5 stays the text
        // "-1.5".
        value.kind = JsonValue::Kind::Scalar;
        return Word(at, value.text);
    }

  private:
    void SkipBlanks(std::size_t& at) const {
        while (at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[at]))) {
            ++at;
        }
    }
    bool Word(std::size_t& at, std::string& word) const {
        const std::size_t start = at;
        while (at < m_text.size() && IsWordByte(m_text[at])) {
            ++at;
        }
        word.assign(m_text.substr(start, at - start));
        // An empty word is a failure, which is also what refuses a trailing comma: after "[1," the
        // ']' is no word byte.
        return at > start;
    }
    bool Object(std::size_t& at, JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Object;
        ++at;
        SkipBlanks(at);
        if (at < m_text.size() && m_text[at] == '}') {
            ++at;
            return true;
        }
        for (;;) {
            SkipBlanks(at);
            std::string key;
            const bool quoted = at < m_text.size() && (m_text[at] == '"' || m_text[at] == '\'');
            if (!(quoted ? String(at, key) : Word(at, key))) {
                return false;
            }
            SkipBlanks(at);
            if (at >= m_text.size() || m_text[at] != ':') {
                return false;
            }
            ++at;
            JsonValue member;
            if (!Value(at, member, depth + 1)) {
                return false;
            }
            // A repeated key is stored again, not replaced; Member settles which one counts.
            value.members.emplace_back(std::move(key), std::move(member));
            SkipBlanks(at);
            if (at < m_text.size() && m_text[at] == ',') {
                ++at;
                continue;
            }
            if (at < m_text.size() && m_text[at] == '}') {
                ++at;
                return true;
            }
            return false;
        }
    }
    bool Array(std::size_t& at, JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Array;
        ++at;
        SkipBlanks(at);
        if (at < m_text.size() && m_text[at] == ']') {
            ++at;
            return true;
        }
        for (;;) {
            JsonValue item;
            if (!Value(at, item, depth + 1)) {
                return false;
            }
            value.items.push_back(std::move(item));
            SkipBlanks(at);
            if (at < m_text.size() && m_text[at] == ',') {
                ++at;
                continue;
            }
            if (at < m_text.size() && m_text[at] == ']') {
                ++at;
                return true;
            }
            return false;
        }
    }
    // Four hex digits at m_text[at], or -1.
    long Hex4(std::size_t at) const {
        // Running out of text gives the same -1 as a bad digit, so a successful call lets the
        // caller step over four bytes.
        if (at + 4 > m_text.size()) {
            return -1;
        }
        long value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            const int digit = HexValue(m_text[i]);
            if (digit < 0) {
                return -1;
            }
            value = value * 16 + digit;
        }
        return value;
    }
    // Expects the position on the opening quote, and sets the result once the matching one is
    // found. The builder is used for its bytes and code point encoding; no colour is set.
    bool String(std::size_t& at, std::string& out) const {
        const char quote = m_text[at++];
        ColoredTextBuilder bytes;
        while (at < m_text.size()) {
            const char c = m_text[at];
            if (c == quote) {
                ++at;
                out = bytes.Take().text;
                return true;
            }
            if (c != '\\') {
                // Copies a whole run up to this string's own quote or a backslash, so "it's" needs
                // no escape. Without either, the run reaches the end and the string fails as
                // unclosed.
                const std::size_t next = std::min(
                    m_text.find_first_of(quote == '"' ? "\"\\" : "'\\", at), m_text.size());
                bytes.Append(m_text.substr(at, next - at));
                at = next;
                continue;
            }
            if (at + 1 >= m_text.size()) {
                return false;
            }
            const char escaped = m_text[at + 1];
            at += 2;
            switch (escaped) {
                case 'n':
                    bytes.Append('\n');
                    break;
                case 't':
                    bytes.Append('\t');
                    break;
                case 'r':
                    bytes.Append('\r');
                    break;
                case 'b':
                    bytes.Append('\b');
                    break;
                case 'f':
                    bytes.Append('\f');
                    break;
                case 'u': {
                    long unit = Hex4(at);
                    if (unit < 0) {
                        return false;
                    }
                    at += 4;
                    if (unit >= 0xD800 && unit <= 0xDBFF && m_text.substr(at, 2) == "\\u") {
                        const long low = Hex4(at + 2);
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                            at += 6;
                        }
                    }
                    bytes.AppendCodePoint(static_cast<std::uint32_t>(unit));
                    break;
                }
                default:
                    bytes.Append(escaped);  // \" \\ \/ \' and the lenient rest
                    break;
            }
        }
        return false;
    }

    std::string_view m_text;
};

}  // namespace

// Runs through all members without stopping early, so the last of several equal keys wins. The
// pointer refers into this value and lasts no longer than its member list stays unchanged.
const JsonValue* JsonValue::Member(std::string_view name) const {
    const JsonValue* found = nullptr;
    for (const auto& [key, value] : members) {
        if (key == name) {
            found = &value;
        }
    }
    return found;
}

std::optional<JsonParse> ParseJson(std::string_view text, std::size_t at) {
    JsonParse parse;
    if (!JsonParser(text).Value(at, parse.value, 0)) {
        return std::nullopt;
    }
    // Just after the value; what follows is not looked at. For {"a":1} x read from 0, this is 7.
    parse.end = at;
    return parse;
}

}  // namespace vantrel
