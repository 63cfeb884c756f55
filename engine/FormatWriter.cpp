/*
 * Copies bytes while replacing the four characters that kEscaped marks with entities. The caller
 * must have room for the growth: a quote becomes six bytes.
 */
#include "FormatWriter.h"

namespace vantrel {

char* FormatWriter::PutEscaped(char* cursor, const unsigned char* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = bytes[i];
        if (!kEscaped[byte]) {
            *cursor++ = static_cast<char>(byte);
            continue;
        }
        switch (byte) {
            case '&':
                cursor = Put(cursor, "&amp;");
                break;
            case '<':
                cursor = Put(cursor, "&lt;");
                break;
            case '>':
                cursor = Put(cursor, "&gt;");
                break;
            // Only the double quote is left here, as kEscaped lets no other byte through.
            default:
                cursor = Put(cursor, "&quot;");
                break;
        }
    }
    return cursor;
}

}  // namespace vantrel
