#pragma once
// The colour of every position, six upper-case hex digits and LF a line; a position without
// colour (skipped whitespace) is the line "-", so line n always belongs to position n.

#include "FormatWriter.h"

namespace vantrel {

class ColorListWriter : public FormatWriter {
  public:
    explicit ColorListWriter(SinkBuffer& out) : FormatWriter(out, false) {}

    static constexpr FastPaths kFastPaths{};
    void Begin() {}
    void End() {}
    void SetColor(ColorValue color, bool) { m_color = color; }
    char* Colored(char* cursor, const unsigned char*, std::size_t) {
        cursor = PreparedElement::PutHexDigits(cursor, m_color);
        *cursor = '\n';
        return cursor + 1;
    }
    char* Uncolored(char* cursor, const unsigned char*, std::size_t) { return Put(cursor, "-\n"); }
    char* Before(char* cursor) { return Colored(cursor, nullptr, 0); }
    char* Text(char* cursor, const unsigned char*, std::size_t) { return cursor; }
    char* After(char* cursor) { return cursor; }
};

}  // namespace vantrel
