/*
 * Turns positions into the components of a JSON array, as a small state machine that writes at the
 * caller's cursor. Begin opens the array, and End settles what is still pending before closing it.
 * In between, coloured text passes through Before, Text and After, while line breaks go to Break.
 * Three things carry over between calls: an open coloured component, a carriage return held back
 * until the next position is known, and a partly received UTF-8 sequence.
 */
#include "JsonFormatWriter.h"

#include <cstring>
#include <string_view>

#include "ColorCodes.h"
#include "Utf8Sequence.h"

namespace vantrel {

namespace {

using codes::PutBytes;

constexpr std::string_view kReplacement = "\\ufffd";

// Whether `byte` may follow the `have` bytes of `sequence`.
bool Continues(const unsigned char* sequence, std::size_t have, unsigned char byte) {
    // The second byte of a sequence has a narrower range after some lead bytes (after E0 it must
    // be A0 to BF); later bytes may be anything from 80 to BF.
    return have == 1 ? utf8::SecondFits(sequence[0], byte) : (byte & 0xC0) == 0x80;
}

char* PutEscapedAscii(char* cursor, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    if (byte == '"' || byte == '\\') {
        *cursor++ = '\\';
        *cursor++ = static_cast<char>(byte);
    } else if (byte == '\n') {
        cursor = PutBytes(cursor, "\\n");
    } else if (byte < 0x20 || byte == 0x7F) {
        cursor = PutBytes(cursor, "\\u00");
        *cursor++ = kHex[byte >> 4];
        *cursor++ = kHex[byte & 15];
    } else {
        *cursor++ = static_cast<char>(byte);
    }
    return cursor;
}

}  // namespace

JsonFormatWriter::JsonFormatWriter(const TextEffects& effects, SinkBuffer& out, bool merge)
    : m_out(out), m_merge(merge) {
    static constexpr std::string_view kMembers[4] = {
        ",\"bold\":true", ",\"italic\":true", ",\"underlined\":true", ",\"strikethrough\":true"};
    m_effects = codes::EffectCodes(effects, kMembers);
}

void JsonFormatWriter::Begin() {
    m_out.Write("{\"text\":\"\",\"extra\":[");
}

void JsonFormatWriter::End() {
    char* cursor = m_out.Room(SinkBuffer::kSlack);
    cursor = Close(PendingCR(cursor));
    m_out.SetCursor(cursor);
    m_out.Write("]}");
}

void JsonFormatWriter::SetColor(ColorValue color, bool lasting) {
    m_color = color;
    // Without merging and effects, a lasting colour's component is made once for its run.
    m_lasting = lasting && !m_merge && m_effects.empty();
    if (m_lasting) {
        // Without effects the ending takes 20 characters: 12 up to the #, 6 digits, a quote and a
        // brace. With the head's 10 and the character itself, an element fills 31 of the 32 bytes
        // copied.
        char end[kElementCopy];
        const char* stop = PutColoredEnd(end, color);
        m_element.Set(kElementHead, std::string_view(end, static_cast<std::size_t>(stop - end)), 0);
    }
}

// Returns the offset of the character's place, 10, and the size of the whole element, 31. The
// assertion matters because effects would lengthen the element past the fixed copy size.
PreparedElement::Shape JsonFormatWriter::Render(ColorValue color, char* out) const {
    VANTREL_ASSERT(m_effects.empty());
    char* cursor = PutBytes(out, kElementHead);
    *cursor++ = ' ';
    const auto size = static_cast<std::uint8_t>(PutColoredEnd(cursor, color) - out);
    return {static_cast<std::uint8_t>(kElementHead.size()), size};
}

char* JsonFormatWriter::PutColoredEnd(char* cursor, ColorValue color) const {
    cursor = PutBytes(cursor, "\",\"color\":\"#");
    cursor = codes::PutHex(cursor, color, false);
    return PutBytes(PutBytes(PutBytes(cursor, "\""), m_effects), "}");
}

char* JsonFormatWriter::ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length) {
    if (length == 1 && (bytes[0] == '\r' || bytes[0] == '\n')) {
        return Break(cursor, bytes[0]);
    }
    return After(Text(Before(cursor), bytes, length));
}

char* JsonFormatWriter::Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
    if (length == 1 && (bytes[0] == '\r' || bytes[0] == '\n')) {
        return Break(cursor, bytes[0]);
    }
    // Closes an open run even when merging, because this component has no colour; the next
    // coloured position then starts a new one.
    cursor = OpenComponent(Close(PendingCR(cursor)));
    cursor = FlushSequence(Text(cursor, bytes, length));
    return PutBytes(PutBytes(PutBytes(cursor, "\""), m_effects), "}");
}

char* JsonFormatWriter::Before(char* cursor) {
    // A held CR must be written first, or it would appear after the text that follows it.
    cursor = PendingCR(cursor);
    if (m_merge && m_open && m_openColor == m_color) {
        return cursor;
    }
    cursor = OpenComponent(Close(cursor));
    m_open = true;
    m_openColor = m_color;
    return cursor;
}

char* JsonFormatWriter::Text(char* cursor, const unsigned char* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char byte = bytes[i];
        if (m_need > 0) {
            if (Continues(m_sequence, m_have, byte)) {
                m_sequence[m_have++] = byte;
                if (m_have == m_need) {
                    cursor = PutBytes(cursor, m_sequence, m_have);
                    m_have = m_need = 0;
                }
                continue;
            }
            // For the bytes E2 82 41, the 41 cannot continue the sequence: the two begun bytes
            // become a single replacement, then 41 is written as an A.
            cursor = FlushSequence(cursor);  // and this byte afresh
        }
        if (byte < 0x80) {
            cursor = PutEscapedAscii(cursor, byte);
        } else if (const std::size_t need = utf8::SequenceLength(byte)) {
            m_sequence[0] = byte;
            m_have = 1;
            m_need = need;
        } else {
            cursor = PutBytes(cursor, kReplacement);
        }
    }
    return cursor;
}

char* JsonFormatWriter::After(char* cursor) {
    // A sequence still incomplete when its position ends is replaced here, so it cannot join up
    // with bytes of the next position.
    cursor = FlushSequence(cursor);
    return m_merge ? cursor : Close(cursor);
}

char* JsonFormatWriter::FlushSequence(char* cursor) {
    if (m_need > 0) {
        m_have = m_need = 0;
        cursor = PutBytes(cursor, kReplacement);
    }
    return cursor;
}

char* JsonFormatWriter::OpenComponent(char* cursor) {
    if (m_any) {
        *cursor++ = ',';
    }
    m_any = true;
    return PutBytes(cursor, "{\"text\":\"");
}

char* JsonFormatWriter::Close(char* cursor) {
    if (!m_open) {
        return cursor;
    }
    m_open = false;
    return PutColoredEnd(cursor, m_openColor);
}

// A held CR and an open component never occur together: Break closes before holding a CR, and
// Before writes the CR before opening. The component made here is complete at once, so m_open
// stays false.
char* JsonFormatWriter::PendingCR(char* cursor) {
    if (!m_pendingCR) {
        return cursor;
    }
    m_pendingCR = false;
    return PutBytes(OpenComponent(cursor), "\\u000d\"}");
}

char* JsonFormatWriter::Break(char* cursor, unsigned char byte) {
    cursor = Close(cursor);
    if (byte == '\r') {
        // For CR CR LF, the first CR is written as a lone one, the second is held, and the LF then
        // absorbs it into one line break.
        cursor = PendingCR(cursor);  // a CR after a CR is a lone one
        m_pendingCR = true;
        return cursor;
    }
    m_pendingCR = false;  // an LF: alone, or the end of a CR LF pair
    return PutBytes(OpenComponent(cursor), "\\n\"}");
}

}  // namespace vantrel
