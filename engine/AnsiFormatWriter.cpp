/*
 * Builds the colour sequences that the header's inline paths write, and handles the cases those
 * paths pass on.
 */
#include "AnsiFormatWriter.h"

#include "ColorCodes.h"

namespace vantrel {

AnsiFormatWriter::AnsiFormatWriter(const TextEffects& effects, SinkBuffer& out, bool merge)
    : FormatWriter(out, merge), m_effects(codes::SgrEffects(effects)) {}

// With the effects "1;4;" and the colour 255, 127, 0 this writes ESC[1;4;38;2;255;127;0m.
char* AnsiFormatWriter::PutSequence(char* cursor, ColorValue color) const {
    cursor = Put(Put(cursor, "\x1b["), m_effects);
    cursor = Put(cursor, "38;2;");
    cursor = codes::PutNumber(cursor, RedOf(color));
    *cursor++ = ';';
    cursor = codes::PutNumber(cursor, GreenOf(color));
    *cursor++ = ';';
    cursor = codes::PutNumber(cursor, BlueOf(color));
    *cursor++ = 'm';
    return cursor;
}

char* AnsiFormatWriter::ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length) {
    if (length == 1 && IsBreak(bytes[0])) {
        return Break(cursor, bytes[0]);
    }
    return Text(Before(cursor), bytes, length);
}

void AnsiFormatWriter::SetColor(ColorValue color, bool lasting) {
    m_color = color;
    // A colour for one position skips the prepared element: Before then calls PutSequence itself.
    m_direct = !lasting;
    if (lasting) {
        char head[32];
        char* end = PutSequence(head, color);
        // The tail is empty because the reset waits for a line break or the end.
        m_element.Set(std::string_view(head, static_cast<std::size_t>(end - head)), "", 0);
    }
}

void AnsiFormatWriter::End() {
    m_open = false;
    // Adds nothing when a line break has already reset the colour.
    m_out.SetCursor(Reset(m_out.Room(SinkBuffer::kSlack)));
}

}  // namespace vantrel
