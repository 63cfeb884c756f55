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

void AnsiFormatWriter::SetColor(ColorValue color) {
    color_ = color;
    char head[24];
    char* end = Put(head, "\x1b[38;2;");
    end = PutDecimal(end, RedOf(color));
    *end++ = ';';
    end = PutDecimal(end, GreenOf(color));
    *end++ = ';';
    end = PutDecimal(end, BlueOf(color));
    *end++ = 'm';
    element_.Set(std::string_view(head, static_cast<std::size_t>(end - head)), "");
}

void AnsiFormatWriter::End() {
    open_ = false;
    out_.SetCursor(Reset(out_.Room(SinkBuffer::kSlack)));
}

}  // namespace vantrel
