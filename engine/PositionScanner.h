#pragma once
// Cuts a text into positions: bytes, code points or user-perceived characters. Works on
// pieces of a longer input, so a file can be read in chunks: a position whose end cannot be
// decided yet (a character may go on in the next chunk) is left for the next call.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "AsciiSet.h"
#include "TextMode.h"

namespace vantrel {

class PositionScanner {
  public:
    explicit PositionScanner(TextMode mode) : m_mode(mode) {}

    // Length in bytes of the position that starts at text[0] (text must not be empty).
    // Returns 0 when more input is needed to decide, which only happens when `atEnd` is false;
    // the scanner is then unchanged and the call can be repeated with more bytes.
    std::size_t Next(const unsigned char* text, std::size_t size, bool atEnd) {
        if (m_mode == TextMode::Bytes) {
            return 1;
        }
        // ASCII fast path: a plain ASCII character ends before a following ASCII byte (and a
        // code point is one byte), and it leaves no grapheme state behind.
        if (text[0] < 0x80 &&
            (m_mode == TextMode::CodePoints || (size > 1 ? text[1] < 0x80 : atEnd))) {
            // The state is almost always clear already: a store at every position would
            // cost more than the test (the loops that call this are bound by their stores).
            if (m_state != 0) [[unlikely]] {
                m_state = 0;
            }
            return 1;
        }
        return NextSlow(text, size, atEnd);
    }

    // After positions skipped without the scanner (plain ASCII), nothing carries over.
    void ForgetState() { m_state = 0; }

    // How many positions from text[0] on (at most `most`) are single ASCII bytes in `wanted`:
    // they may be taken without Next, then ForgetState. A character may go on after an ASCII
    // byte (with a combining mark), so one whose end is not yet known is left to Next.
    [[gnu::always_inline]] std::size_t AsciiStretch(const unsigned char* text, std::size_t size,
                                                    bool atEnd, std::size_t most,
                                                    const AsciiSet& wanted) const {
        std::size_t count = wanted.Prefix(text, std::min(size, most), size);
        if (count > 0 && m_mode == TextMode::Characters &&
            (count < size ? text[count] >= 0x80 : !atEnd)) {
            --count;
        }
        return count;
    }

  private:
    std::size_t NextSlow(const unsigned char* text, std::size_t size, bool atEnd);

    TextMode m_mode;
    std::int32_t m_state = 0;  // grapheme break state carried from one code point pair to the next
};

// Decoding of one UTF-8 sequence.
struct Utf8Sequence {
    enum Kind { Valid, Invalid, Incomplete } kind = Invalid;
    std::uint32_t codePoint = 0;
    std::size_t length = 1;  // bytes; 1 for an invalid byte
};
// Reads the sequence at text[0] (size >= 1). Incomplete: the bytes present are a valid start
// but the text ends before the sequence does.
Utf8Sequence DecodeUtf8(const unsigned char* text, std::size_t size);

}  // namespace vantrel
