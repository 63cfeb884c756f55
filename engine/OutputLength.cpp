#include "OutputLength.h"

#include "Utf8Sequence.h"

namespace vantrel {

void OutputLength::Feed(std::string_view bytes) {
    m_bytes += static_cast<std::int64_t>(bytes.size());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = at + bytes.size();
    while (at < end) {
        // Between characters, the common cases in a tight loop: ASCII and two-byte sequences
        // (the section sign of Minecraft's codes).
        if (m_have == 0) {
            if (*at < 0x80) {
                ++m_codePoints;
                ++at;
                continue;
            }
            if (*at >= 0xC2 && *at <= 0xDF && end - at >= 2 && (at[1] & 0xC0) == 0x80) {
                ++m_codePoints;
                at += 2;
                continue;
            }
        }
        Byte(*at++);
    }
}

void OutputLength::Byte(unsigned char byte) {
    if (m_have > 0) {
        const bool fits = m_have == 1 ? utf8::SecondFits(m_lead, byte) : (byte & 0xC0) == 0x80;
        if (fits) {
            if (++m_have == m_need) {
                Complete();
            }
            return;
        }
        // The open sequence breaks off: its bytes count one each, and this byte starts afresh.
        m_codePoints += m_have;
        m_have = 0;
    }
    const int need = static_cast<int>(utf8::SequenceLength(byte));
    if (need == 0) {
        ++m_codePoints;  // ASCII, or a byte that begins no character
        return;
    }
    m_lead = byte;
    m_have = 1;
    m_need = need;
}

void OutputLength::Complete() {
    ++m_codePoints;
    if (m_need == 4) {
        ++m_pairs;  // past U+FFFF: a surrogate pair
    }
    m_have = 0;
}

std::int64_t OutputLength::In(LengthUnit unit) const {
    switch (unit) {
        case LengthUnit::Bytes:
            return m_bytes;
        case LengthUnit::Utf16:
            return m_codePoints + m_pairs + m_have;
        case LengthUnit::CodePoints:
            break;
    }
    return m_codePoints + m_have;
}

}  // namespace vantrel
