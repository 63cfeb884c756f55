#include "AnsiFormatWriter.h"

namespace vantrel {

namespace {
// Decimal text of a component, at most three digits.
char* PutDecimal(char* cursor, unsigned value) {
    if (value >= 100) {
        *cursor++ = static_cast<char>('0' + value / 100);
    }
    if (value >= 10) {
        *cursor++ = static_cast<char>('0' + value / 10 % 10);
    }
    *cursor++ = static_cast<char>('0' + value % 10);
    return cursor;
}
}  // namespace

char* AnsiFormatWriter::PutSequence(char* cursor, ColorValue color) {
    cursor = Put(cursor, "\x1b[38;2;");
    cursor = PutDecimal(cursor, RedOf(color));
    *cursor++ = ';';
    cursor = PutDecimal(cursor, GreenOf(color));
    *cursor++ = ';';
    cursor = PutDecimal(cursor, BlueOf(color));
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
    m_direct = !lasting;
    if (lasting) {
        char head[24];
        char* end = PutSequence(head, color);
        m_element.Set(std::string_view(head, static_cast<std::size_t>(end - head)), "", 0);
    }
}

void AnsiFormatWriter::End() {
    m_open = false;
    m_out.SetCursor(Reset(m_out.Room(SinkBuffer::kSlack)));
}

}  // namespace vantrel
