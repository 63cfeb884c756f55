#pragma once
// The user's own element for the template format: a text with placeholders, written for each
// element with its colour and characters.
//   {text}   the element's characters, unchanged (exactly once)
//   {hex}    rrggbb     {HEX}  RRGGBB     {r} {g} {b}  0 to 255
//   {{  }}   a brace
// Parsed once; an unknown placeholder or a broken brace is refused with a message naming it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ColorValue.h"

namespace vantrel {

class ElementTemplate {
  public:
    // The longest element text taken: an element must fit the room every position has.
    static constexpr std::size_t kMostBytes = 160;

    // The template, or nullopt with `problem` saying what is wrong.
    static std::optional<ElementTemplate> Parse(std::string_view text, std::string& problem);

    // What comes before the element's characters, and after them, in `color`.
    char* PutHead(char* cursor, ColorValue color) const { return Put(cursor, m_head, color); }
    char* PutTail(char* cursor, ColorValue color) const { return Put(cursor, m_tail, color); }

  private:
    enum class Kind { Literal, LowerHex, UpperHex, Red, Green, Blue };
    struct Piece {
        Kind kind;
        std::string literal;
    };
    static char* Put(char* cursor, const std::vector<Piece>& pieces, ColorValue color);

    std::vector<Piece> m_head;
    std::vector<Piece> m_tail;
};

}  // namespace vantrel
