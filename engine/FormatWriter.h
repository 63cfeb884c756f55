#pragma once
// What the writers of the output formats share. A writer receives the positions in order,
// each with the colour set last by SetColor or with none, and decides where elements open
// and close: one element per position, or with merging one per run of equal colour that
// never crosses a line break nor an uncoloured position. Line-break positions (a lone CR or
// LF byte) never join an element; each format writes them its own way. What a writer must
// provide, and the fast paths it may declare, is WriterContract.h.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "Assert.h"
#include "ByteBlocks.h"
#include "ColorValue.h"
#include "HexDigits.h"
#include "PositionCounter.h"
#include "SinkBuffer.h"
#include "WriterContract.h"

namespace vantrel {

// An element for one position, made once and copied whole: its head (the opening tag with
// the colour's six hex digits), room for a character, and its tail (the closing tag).
class PreparedElement {
  public:
    // `digitsAt`: where the colour's digits are in `head` (for an element whose colour
    // SetColor changes; one set whole for each colour has none).
    void Set(std::string_view head, std::string_view tail, std::size_t digitsAt) {
        VANTREL_ASSERT(head.size() + 1 + tail.size() <= sizeof m_bytes);
        std::memcpy(m_bytes, head.data(), head.size());
        m_bytes[head.size()] = ' ';
        std::memcpy(m_bytes + head.size() + 1, tail.data(), tail.size());
        m_head = head.size();
        m_tail = tail.size();
        m_digitsAt = digitsAt;
    }
    // The colour of the following elements. A colour that lasts for several positions goes
    // into the element itself; one for a single position is written into the copy instead
    // (patching the element and then copying it whole would make the copy wait for the
    // patch to reach memory).
    void SetColor(ColorValue color, bool lasting) {
        VANTREL_ASSERT(m_digitsAt + 6 <= m_head);
        m_stale = !lasting;
        m_color = color;
        if (lasting) {
            PutHexDigits(m_bytes + m_digitsAt, color);
        }
    }

    // A one-byte position: the whole element is copied in one go (`kCopy` bytes, at least
    // the element's size) and the character put in its place.
    template <std::size_t kCopy>
    char* Put(char* cursor, unsigned char byte) const {
        static_assert(kCopy <= sizeof m_bytes);
        VANTREL_ASSERT(m_head + 1 + m_tail <= kCopy);  // the copy holds the whole element
        std::memcpy(cursor, m_bytes, kCopy);
        cursor[m_head] = static_cast<char>(byte);
        if (m_stale) {
            PutHexDigits(cursor + m_digitsAt, m_color);
        }
        return cursor + m_head + 1 + m_tail;
    }
    // A one-byte position that is either a blank, written as it is, or a coloured element:
    // chosen without a branch, as words and the blanks between them alternate unpredictably.
    template <std::size_t kCopy>
    char* PutOrBlank(char* cursor, unsigned char byte, bool blank) const {
        std::memcpy(cursor, m_bytes, kCopy);
        if (m_stale) {
            PutHexDigits(cursor + m_digitsAt, m_color);
        }
        // All ones for an element, zero for a blank (a mask, as the compiler would branch).
        const std::size_t element = std::size_t{0} - static_cast<std::size_t>(!blank);
        cursor[m_head & element] = static_cast<char>(byte);
        return cursor + 1 + ((m_head + m_tail) & element);
    }
    // Put, and PutOrBlank (which counts the elements into `elements`), for `count` one-byte
    // positions in a row: the element is read once, where after each write through the
    // cursor it would have to be read again (a char write may change anything).
    template <std::size_t kCopy>
    char* PutEach(char* cursor, const unsigned char* bytes, std::size_t count) const {
        if (m_stale) {
            for (std::size_t i = 0; i < count; ++i) {
                cursor = Put<kCopy>(cursor, bytes[i]);
            }
            return cursor;
        }
        const std::size_t head = m_head;
        const std::size_t size = m_head + 1 + m_tail;
        if constexpr (kCopy > 2 * blocks::kBlock && std::endian::native == std::endian::little) {
            // An element longer than two blocks whose character is among its last eight bytes:
            // the two blocks, then eight bytes from the character on with the character put in
            // (three writes, where a whole copy and the character take four).
            if (head <= 2 * blocks::kBlock && head + sizeof(std::uint64_t) >= size &&
                head + sizeof(std::uint64_t) <= kCopy) {
                return PutEachInThree(cursor, bytes, count, head, size);
            }
        }
        char element[kCopy];
        std::memcpy(element, m_bytes, kCopy);
#pragma GCC unroll 4
        for (std::size_t i = 0; i < count; ++i) {
            std::memcpy(cursor, element, kCopy);
            cursor[head] = static_cast<char>(bytes[i]);
            cursor += size;
        }
        return cursor;
    }
    template <std::size_t kCopy>
    char* PutOrBlankEach(char* cursor, const unsigned char* bytes, std::size_t count,
                         std::size_t& elements) const {
        std::size_t blanks = 0;
        if (m_stale) {
            for (std::size_t i = 0; i < count; ++i) {
                const bool blank = IsBlankByte(bytes[i]);
                cursor = PutOrBlank<kCopy>(cursor, bytes[i], blank);
                blanks += blank;
            }
            elements = count - blanks;
            return cursor;
        }
        if (m_blankTables == nullptr || m_blankTables->head != m_head ||
            m_blankTables->tail != m_tail) [[unlikely]] {
            MakeBlankTables();
        }
        static_assert(kCopy == 2 * blocks::kBlock);
        blocks::Bytes front, back;  // named: an array of them went through the stack
        std::memcpy(&front, m_bytes, sizeof front);
        std::memcpy(&back, m_bytes + sizeof front, sizeof back);
        char* const end =
            PutOrBlankEach(cursor, bytes, count, front, back, m_blankTables->placeAndStep.data());
        // Each element took its size and each blank one byte: the elements follow from the
        // bytes written, without a count in the loop (an element always has tags).
        elements = (static_cast<std::size_t>(end - cursor) - count) / (m_head + m_tail);
        return end;
    }
    char* PutHead(char* cursor) const {
        std::memcpy(cursor, m_bytes, m_head);
        if (m_stale) {
            PutHexDigits(cursor + m_digitsAt, m_color);
        }
        return cursor + m_head;
    }
    // Where an element's character goes, and its whole size.
    struct Shape {
        std::uint8_t head;
        std::uint8_t size;
    };
    // The element of a one-byte position in `color` into `out` (`kCopy` bytes), as Put
    // writes it.
    template <std::size_t kCopy>
    Shape Render(ColorValue color, char* out) const {
        std::memcpy(out, m_bytes, kCopy);
        PutHexDigits(out + m_digitsAt, color);
        return {static_cast<std::uint8_t>(m_head), static_cast<std::uint8_t>(m_head + 1 + m_tail)};
    }
    char* PutTail(char* cursor) const {
        std::memcpy(cursor, m_bytes + m_head + 1, m_tail);
        return cursor + m_tail;
    }

    // RRGGBB
    static char* PutHexDigits(char* cursor, ColorValue color) {
        WriteHexPair(cursor, RedOf(color));
        WriteHexPair(cursor + 2, GreenOf(color));
        WriteHexPair(cursor + 4, BlueOf(color));
        return cursor + 6;
    }

  private:
    // PutEach for an element of at most two blocks before its character and at most eight
    // bytes from the character on (little-endian: the character is the word's low byte; the
    // word may reach past the element, into what the next element or the slack takes).
    char* PutEachInThree(char* cursor, const unsigned char* bytes, std::size_t count,
                         std::size_t head, std::size_t size) const {
        blocks::Bytes front, back;
        std::memcpy(&front, m_bytes, sizeof front);
        std::memcpy(&back, m_bytes + sizeof front, sizeof back);
        blocks::KeepInRegister(front);
        blocks::KeepInRegister(back);
        std::uint64_t word;
        std::memcpy(&word, m_bytes + head, sizeof word);
        word &= ~std::uint64_t{0xFF};
#pragma GCC unroll 4
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t withByte = word | bytes[i];
            std::memcpy(cursor, &front, sizeof front);
            std::memcpy(cursor + sizeof front, &back, sizeof back);
            std::memcpy(cursor + head, &withByte, sizeof withByte);
            cursor += size;
        }
        return cursor;
    }
    // PutOrBlankEach's loop, with the element in two vector registers.
    [[gnu::always_inline]] static char* PutOrBlankEach(char* cursor, const unsigned char* bytes,
                                                       std::size_t count, blocks::Bytes front,
                                                       blocks::Bytes back,
                                                       const std::uint16_t* placeAndStep) {
        blocks::KeepInRegister(front);
        blocks::KeepInRegister(back);
#pragma GCC unroll 8
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char byte = bytes[i];  // read once: the writes may alias it
            const unsigned both = placeAndStep[byte];
            std::memcpy(cursor, &front, sizeof front);
            std::memcpy(cursor + sizeof front, &back, sizeof back);
            cursor[both & 0xFFu] = static_cast<char>(byte);
            cursor += both >> 8;
        }
        return cursor;
    }
    // PutOrBlankEach's table, by byte, for a one-byte position that is a blank or gets an
    // element: where the byte goes (low byte), and how far the cursor moves (high byte), in
    // one look-up. Made for the element's shape when first needed (a writer that sets an
    // element for each colour and never chooses blanks should not pay for it), and kept apart
    // so that the element stays small.
    struct BlankTables {
        std::array<std::uint16_t, 256> placeAndStep;
        std::size_t head;
        std::size_t tail;
    };
    void MakeBlankTables() const {
        if (m_blankTables == nullptr) {
            m_blankTables = std::make_unique<BlankTables>();
        }
        for (unsigned byte = 0; byte < 256; ++byte) {
            const bool blank = IsBlankByte(static_cast<unsigned char>(byte));
            const std::size_t place = blank ? 0 : m_head;
            const std::size_t step = blank ? 1 : m_head + 1 + m_tail;
            m_blankTables->placeAndStep[byte] = static_cast<std::uint16_t>(place | step << 8);
        }
        m_blankTables->head = m_head;
        m_blankTables->tail = m_tail;
    }

    alignas(64) char m_bytes[64] = {};
    mutable std::unique_ptr<BlankTables> m_blankTables;
    std::size_t m_head = 0;
    std::size_t m_tail = 0;
    std::size_t m_digitsAt = 0;
    bool m_stale = false;  // the element's digits are not those of m_color
    ColorValue m_color = 0;
};

class FormatWriter {
  public:
    FormatWriter(SinkBuffer& out, bool merge) : m_out(out), m_merge(merge) {}
    FormatWriter(const FormatWriter&) = delete;
    FormatWriter& operator=(const FormatWriter&) = delete;

    static bool IsBreak(unsigned char byte) { return byte == '\r' || byte == '\n'; }

    static char* Put(char* cursor, std::string_view text) {
        std::memcpy(cursor, text.data(), text.size());
        return cursor + text.size();
    }
    static char* Put(char* cursor, const unsigned char* bytes, std::size_t length) {
        std::memcpy(cursor, bytes, length);
        return cursor + length;
    }
    // The colour of the following coloured positions; `lasting` when it is likely to be
    // that of more than one.
    void SetColor(ColorValue color, bool lasting) {
        m_color = color;
        m_element.SetColor(color, lasting);
    }

    // One-byte positions for which the writer's Plain holds, while ElementReady(): what
    // Colored writes for each, but for the writer's state, which AfterPlain then brings up to
    // date (for plain bytes taken together, without Colored's tests for each).
    bool ElementReady() const { return !m_merge; }
    template <std::size_t kCopy>
    char* PutPlain(char* cursor, const unsigned char* bytes, std::size_t count) const {
        return m_element.PutEach<kCopy>(cursor, bytes, count);
    }

    bool Merges() const { return m_merge; }
    bool RunGoesOn() const { return m_open && m_color == m_openColor; }
    char* PutJoined(char* cursor, const unsigned char* bytes, std::size_t length) {
        m_afterCR = false;
        return Put(cursor, bytes, length);
    }

  protected:
    // Goes on with an open merged element as it is: no line break, and no byte the writer
    // escapes (when `escaping`).
    static bool GoesOnAsItIs(unsigned char byte, bool escaping) {
        return !IsBreak(byte) && !(escaping && NeedsEscape(byte));
    }

    // The bytes with &, <, > and " as entities.
    static char* PutEscaped(char* cursor, const unsigned char* bytes, std::size_t length);
    static bool NeedsEscape(unsigned char byte) { return kEscaped[byte]; }

    // A one-byte position that needs nothing special: its element, or with merging just its
    // byte when it goes on with the open element; nullptr when it opens an element.
    template <std::size_t kCopy>
    char* PutSimple(char* cursor, unsigned char byte) {
        if (!m_merge) {
            return m_element.Put<kCopy>(cursor, byte);
        }
        if (m_open && m_color == m_openColor) {
            *cursor = static_cast<char>(byte);
            return cursor + 1;
        }
        return nullptr;
    }

    // With merging: a one-byte position that goes on with the open element and needs no
    // escape is just its byte.
    bool GoesOn(unsigned char byte, bool escaping) const {
        return RunGoesOn() && GoesOnAsItIs(byte, escaping);
    }

    // With merging: opens an element for the current colour unless one is open for it.
    char* OpenRun(char* cursor) {
        if (m_open && m_color == m_openColor) {
            return cursor;
        }
        if (m_open) {
            cursor = m_element.PutTail(cursor);
        }
        m_open = true;
        m_openColor = m_color;
        return m_element.PutHead(cursor);
    }
    char* CloseRun(char* cursor) {
        if (m_open) {
            m_open = false;
            cursor = m_element.PutTail(cursor);
        }
        return cursor;
    }

    SinkBuffer& m_out;
    const bool m_merge;
    PreparedElement m_element;
    ColorValue m_color = 0;      // set by SetColor
    bool m_open = false;         // a merged element is open
    ColorValue m_openColor = 0;  // its colour
    bool m_afterCR = false;      // the last position was a CR

  private:
    static constexpr std::array<bool, 256> kEscaped = [] {
        std::array<bool, 256> escaped{};
        escaped['&'] = escaped['<'] = escaped['>'] = escaped['"'] = true;
        return escaped;
    }();
};

}  // namespace vantrel
