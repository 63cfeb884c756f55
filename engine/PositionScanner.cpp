#include "PositionScanner.h"

#include <utf8proc.h>

namespace vantrel {

Utf8Sequence DecodeUtf8(const unsigned char* text, std::size_t size) {
    const unsigned lead = text[0];
    if (lead < 0x80) {
        return {Utf8Sequence::Valid, lead, 1};
    }
    std::size_t length;
    std::uint32_t cp;
    unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) {
            low = 0xA0;  // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F;  // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;  // nothing above U+10FFFF
        }
    } else {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= size) {
            return {Utf8Sequence::Incomplete, 0, 1};
        }
        const unsigned byte = text[i];
        const unsigned min = i == 1 ? low : 0x80;
        const unsigned max = i == 1 ? high : 0xBF;
        if (byte < min || byte > max) {
            return {};
        }
        cp = (cp << 6) | (byte & 0x3F);
    }
    return {Utf8Sequence::Valid, cp, length};
}

namespace {
bool IsLineBreak(std::uint32_t cp) {
    return cp == '\r' || cp == '\n';
}
}  // namespace

std::size_t PositionScanner::NextSlow(const unsigned char* text, std::size_t size, bool atEnd) {
    const Utf8Sequence first = DecodeUtf8(text, size);
    if (first.kind == Utf8Sequence::Incomplete && !atEnd) {
        return 0;
    }
    // An invalid byte, CR and LF stand alone, and what follows starts afresh.
    if (first.kind != Utf8Sequence::Valid || IsLineBreak(first.codePoint) ||
        m_mode == TextMode::CodePoints) {
        m_state = 0;
        return first.length;
    }
    // Extend the character while utf8proc sees no grapheme boundary. The state only
    // changes for good once the end is known, so "need more input" can be retried.
    std::int32_t state = m_state;
    std::uint32_t previous = first.codePoint;
    std::size_t end = first.length;
    while (end < size) {
        const Utf8Sequence next = DecodeUtf8(text + end, size - end);
        if (next.kind == Utf8Sequence::Incomplete && !atEnd) {
            return 0;
        }
        if (next.kind != Utf8Sequence::Valid || IsLineBreak(next.codePoint)) {
            m_state = 0;
            return end;
        }
        if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(previous),
                                             static_cast<utf8proc_int32_t>(next.codePoint),
                                             &state)) {
            m_state = state;
            return end;
        }
        previous = next.codePoint;
        end += next.length;
    }
    if (!atEnd) {
        return 0;  // the character may go on in the next piece
    }
    m_state = 0;
    return end;
}

}  // namespace vantrel
