#pragma once
// What a reader builds while it reads: text appended with the colour in force.

#include <cstdint>
#include <string_view>

#include "ColoredText.h"

namespace vantrel {

class ColoredTextBuilder {
  public:
    void SetColor(OptionalColor color) { m_color = color; }
    OptionalColor Color() const { return m_color; }

    void Append(std::string_view bytes);
    void Append(char byte) { Append(std::string_view(&byte, 1)); }
    // UTF-8 of a code point; an invalid one (a surrogate, past U+10FFFF) is U+FFFD.
    void AppendCodePoint(std::uint32_t codePoint);

    bool Empty() const { return m_result.text.empty(); }
    // The last byte appended, 0 when there is none.
    char LastByte() const { return m_result.text.empty() ? '\0' : m_result.text.back(); }
    ColoredText Take() { return std::move(m_result); }

  private:
    ColoredText m_result;
    OptionalColor m_color;
};

// The whole input as text without colour.
ColoredText UncoloredText(std::string_view input);

}  // namespace vantrel
