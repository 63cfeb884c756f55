#pragma once
// A set of ASCII bytes that the fade's loops take in stretches, one position each, without
// the scanner. The sets leave out few ASCII bytes (line breaks, the bytes a format escapes,
// blanks when they are skipped), so ordinary text is tested sixteen bytes at a time against
// those and the bytes past ASCII.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "ByteBlocks.h"

namespace vantrel {

class AsciiSet {
  public:
    AsciiSet() = default;
    // `marks`: the bytes in the set (none past 0x7F).
    explicit AsciiSet(const std::array<bool, 256>& marks) : m_marks(marks) {
        if (LeaveOut(kFewLeftOut)) {
            m_blocks = Blocks::Few;  // most formats leave out the line breaks alone
        } else if (LeaveOut(kMostLeftOut)) {
            m_blocks = Blocks::Many;  // the line breaks and the four bytes HTML escapes
        }
    }

    bool Has(unsigned char byte) const { return m_marks[byte]; }
    // How many bytes from text[0] on (at most `bound`) are in the set. The bytes up to
    // `readable` (at least `bound`) may be read: a block past the bound saves testing the
    // last bytes before it one by one.
    [[gnu::always_inline]] std::size_t Prefix(const unsigned char* text, std::size_t bound,
                                              std::size_t readable) const {
        std::size_t count = 0;
        if (m_blocks != Blocks::None) {
            bool found = false;
            count = m_blocks == Blocks::Few
                        ? BlocksPrefix<kFewLeftOut>(text, bound, readable, found)
                        : BlocksPrefix<kMostLeftOut>(text, bound, readable, found);
            if (found) {
                return count;
            }
        }
        const auto marked = [&](std::size_t at) -> unsigned { return m_marks[text[at]]; };
        // The rest, four bytes a test while they last.
        while (count + 4 <= bound &&
               (marked(count) & marked(count + 1) & marked(count + 2) & marked(count + 3))) {
            count += 4;
        }
        while (count < bound && m_marks[text[count]]) {
            ++count;
        }
        return count;
    }

  private:
    static constexpr std::size_t kFewLeftOut = 2;
    static constexpr std::size_t kMostLeftOut = 6;
    enum class Blocks { None, Few, Many };

    // The ASCII bytes not in the set, into m_leftOut, when there are at most `most` (the
    // rest of m_leftOut repeating one of them, as the tests come in fixed numbers).
    bool LeaveOut(std::size_t most) {
        std::size_t leftOut = 0;
        for (unsigned byte = 0; byte < 0x80; ++byte) {
            if (!m_marks[byte]) {
                if (leftOut == most) {
                    return false;
                }
                m_leftOut[leftOut++] = blocks::Bytes{} + static_cast<unsigned char>(byte);
            }
        }
        // With none, a byte past ASCII, which is tested anyway.
        const auto filler = leftOut > 0 ? m_leftOut[0] : blocks::Bytes{} + 0x80;
        for (std::size_t i = leftOut; i < kMostLeftOut; ++i) {
            m_leftOut[i] = filler;
        }
        return true;
    }

    // Prefix a block at a time, testing for bytes past ASCII and the first `kLeftOut` of
    // m_leftOut (all there are): stops before the first of them or at the bound (`found`),
    // or where less than a block can be read.
    template <std::size_t kLeftOut>
    [[gnu::always_inline]] std::size_t BlocksPrefix(const unsigned char* text, std::size_t bound,
                                                    std::size_t readable, bool& found) const {
        using namespace blocks;
        Bytes leftOut[kLeftOut];  // in registers
        for (std::size_t i = 0; i < kLeftOut; ++i) {
            leftOut[i] = m_leftOut[i];
        }
        std::size_t count = 0;
        while (count + kBlock <= readable) {
            Bytes block;
            std::memcpy(&block, text + count, kBlock);
            // Past ASCII (negative as signed bytes), or one of the bytes left out (each test
            // written out, so that they all stay in registers).
            const auto out = [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
                return ((std::bit_cast<SignedBytes>(block) < 0) | ... | (block == leftOut[kIndex]));
            }
            (std::make_index_sequence<kLeftOut>());
            if (const std::uint64_t bits = LaneBits(std::bit_cast<Bytes>(out))) {
                found = true;
                return std::min(count + static_cast<std::size_t>(std::countr_zero(bits)), bound);
            }
            count += kBlock;
            if (count >= bound) {
                found = true;
                return bound;
            }
        }
        return count;
    }

    std::array<bool, 256> m_marks{};
    blocks::Bytes m_leftOut[kMostLeftOut] = {};  // the bytes left out, each in every lane
    Blocks m_blocks = Blocks::None;
};

}  // namespace vantrel
