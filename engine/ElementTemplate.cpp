/*
 * Parses a template once into two lists of pieces, those before {text} and those after it, so that
 * writing an element is just a walk over a list. Parse checks everything up front and returns no
 * template on the first problem, which leaves Put with no errors to handle.
 */
#include "ElementTemplate.h"

#include <cstring>

#include "ColorCodes.h"

namespace vantrel {

std::optional<ElementTemplate> ElementTemplate::Parse(std::string_view text, std::string& problem) {
    if (text.size() > kMostBytes) {
        problem = "the template is longer than " + std::to_string(kMostBytes) + " bytes";
        return std::nullopt;
    }
    ElementTemplate result;
    // Points at the list being filled; the literal lambda captures it by reference and so follows
    // the switch to the tail.
    std::vector<Piece>* pieces = &result.m_head;
    bool sawText = false;
    const auto literal = [&](std::string_view bytes) {
        // Neighbouring bytes join into one piece: "<b>" arrives in three calls but costs Put a
        // single copy.
        if (pieces->empty() || pieces->back().kind != Kind::Literal) {
            pieces->push_back({Kind::Literal, {}});
        }
        pieces->back().literal += bytes;
    };
    for (std::size_t at = 0; at < text.size();) {
        // Doubled braces must be tested before single ones, or "}}" would be refused as a lone
        // brace. "{{text}}" therefore becomes the literal "{text}" and does not count as the
        // placeholder.
        if (text.substr(at, 2) == "{{" || text.substr(at, 2) == "}}") {
            literal(text.substr(at, 1));
            at += 2;
            continue;
        }
        if (text[at] == '}') {
            problem = "a single '}' in the template (write '}}' for a brace)";
            return std::nullopt;
        }
        if (text[at] != '{') {
            literal(text.substr(at, 1));
            ++at;
            continue;
        }
        // The first '}' ends the name, so "{hex}}}" is the placeholder followed by a literal
        // brace.
        const std::size_t close = text.find('}', at);
        if (close == std::string_view::npos) {
            problem = "an unclosed '{' in the template (write '{{' for a brace)";
            return std::nullopt;
        }
        const std::string_view name = text.substr(at + 1, close - at - 1);
        at = close + 1;
        if (name == "text") {
            if (sawText) {
                problem = "{text} appears more than once in the template";
                return std::nullopt;
            }
            sawText = true;
            // Everything from here on follows the element's characters.
            pieces = &result.m_tail;
        } else if (name == "hex") {
            pieces->push_back({Kind::LowerHex, {}});
        } else if (name == "HEX") {
            pieces->push_back({Kind::UpperHex, {}});
        } else if (name == "r") {
            pieces->push_back({Kind::Red, {}});
        } else if (name == "g") {
            pieces->push_back({Kind::Green, {}});
        } else if (name == "b") {
            pieces->push_back({Kind::Blue, {}});
        } else {
            problem =
                "unknown placeholder {" + std::string(name) +
                "} in the template ({text}, {hex}, {HEX}, {r}, {g}, {b}; {{ and }} for braces)";
            return std::nullopt;
        }
    }
    if (!sawText) {
        problem = "the template has no {text}, so the characters would be lost";
        return std::nullopt;
    }
    return result;
}

// Writes at the cursor and returns the position just past the last byte, with no terminator. The
// caller must have room for the whole output, which can exceed the template's length: the five
// bytes of {hex} become six digits.
char* ElementTemplate::Put(char* cursor, const std::vector<Piece>& pieces, ColorValue color) {
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
            case Kind::Literal:
                std::memcpy(cursor, piece.literal.data(), piece.literal.size());
                cursor += piece.literal.size();
                break;
            case Kind::LowerHex:
            case Kind::UpperHex:
                cursor = codes::PutHex(cursor, color, piece.kind == Kind::UpperHex);
                break;
            case Kind::Red:
                cursor = codes::PutNumber(cursor, RedOf(color));
                break;
            case Kind::Green:
                cursor = codes::PutNumber(cursor, GreenOf(color));
                break;
            case Kind::Blue:
                cursor = codes::PutNumber(cursor, BlueOf(color));
                break;
        }
    }
    return cursor;
}

}  // namespace vantrel
