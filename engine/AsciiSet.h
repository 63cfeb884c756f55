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
        } else if (LeaveOutInPairs()) {
            m_blocks = Blocks::Paired;  // the line breaks and the four bytes HTML escapes
        } else if (LeaveOut(kMostLeftOut)) {
            m_blocks = Blocks::Many;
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
                        ? BlocksPrefix<kFewLeftOut, 0>(text, bound, readable, found)
                    : m_blocks == Blocks::Paired
                        ? BlocksPrefix<kPairedAlone, kPairs>(text, bound, readable, found)
                        : BlocksPrefix<kMostLeftOut, 0>(text, bound, readable, found);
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
    // Two bytes one bit apart are one test: the byte with that bit set equals the one that has
    // it (`<` and `>`, `"` and `&`). A set whose bytes left out make at most kPairs such pairs
    // and kPairedAlone bytes more is tested so.
    static constexpr std::size_t kPairs = 2;
    static constexpr std::size_t kPairedAlone = 2;
    enum class Blocks { None, Few, Paired, Many };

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

    // The bytes left out as pairs (m_pairBit, m_pairValue) and bytes alone (the first
    // kPairedAlone of m_leftOut), when they go into so few; the tests left over repeat one
    // of those.
    bool LeaveOutInPairs() {
        unsigned char alone[kMostLeftOut];
        std::size_t aloneCount = 0, pairCount = 0;
        for (unsigned byte = 0; byte < 0x80; ++byte) {
            if (m_marks[byte]) {
                continue;
            }
            if (aloneCount == kMostLeftOut) {
                return false;
            }
            alone[aloneCount++] = static_cast<unsigned char>(byte);
        }
        for (std::size_t i = 0; i < aloneCount; ++i) {
            for (std::size_t j = i + 1; j < aloneCount; ++j) {
                const auto bit = static_cast<unsigned char>(alone[i] ^ alone[j]);
                if (std::has_single_bit(bit) && pairCount < kPairs) {
                    m_pairBit[pairCount] = blocks::Bytes{} + bit;
                    m_pairValue[pairCount] =
                        blocks::Bytes{} + static_cast<unsigned char>(alone[i] | bit);
                    ++pairCount;
                    // Out of the bytes alone (the last one comes in its place).
                    alone[j] = alone[--aloneCount];
                    alone[i] = alone[--aloneCount];
                    --i;
                    break;
                }
            }
        }
        if (pairCount == 0 || aloneCount > kPairedAlone) {
            return false;
        }
        for (std::size_t i = 0; i < kPairedAlone; ++i) {
            m_leftOut[i] = blocks::Bytes{} + alone[i < aloneCount ? i : 0];
        }
        if (aloneCount == 0) {  // a byte past ASCII, which is tested anyway
            m_leftOut[0] = m_leftOut[1] = blocks::Bytes{} + 0x80;
        }
        for (std::size_t i = pairCount; i < kPairs; ++i) {
            m_pairBit[i] = m_pairBit[0];
            m_pairValue[i] = m_pairValue[0];
        }
        return true;
    }

    // Prefix a block at a time, testing for bytes past ASCII, the first `kLeftOut` of
    // m_leftOut and the first `kPairTests` pairs (all there are): stops before the first of
    // them or at the bound (`found`), or where less than a block can be read.
    template <std::size_t kLeftOut, std::size_t kPairTests>
    [[gnu::always_inline]] std::size_t BlocksPrefix(const unsigned char* text, std::size_t bound,
                                                    std::size_t readable, bool& found) const {
        using namespace blocks;
        Bytes leftOut[kLeftOut];  // in registers
        for (std::size_t i = 0; i < kLeftOut; ++i) {
            leftOut[i] = m_leftOut[i];
        }
        Bytes pairBit[kPairTests + 1], pairValue[kPairTests + 1];
        for (std::size_t i = 0; i < kPairTests; ++i) {
            pairBit[i] = m_pairBit[i];
            pairValue[i] = m_pairValue[i];
        }
        std::size_t count = 0;
        while (count + kBlock <= readable) {
            Bytes block;
            std::memcpy(&block, text + count, kBlock);
            // Past ASCII (negative as signed bytes), or one of the bytes left out (each test
            // written out, so that they all stay in registers).
            const auto alone = [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
                return ((std::bit_cast<SignedBytes>(block) < 0) | ... | (block == leftOut[kIndex]));
            }
            (std::make_index_sequence<kLeftOut>());
            const auto out = [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>) {
                return (alone | ... | ((block | pairBit[kIndex]) == pairValue[kIndex]));
            }
            (std::make_index_sequence<kPairTests>());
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
    blocks::Bytes m_pairBit[kPairs] = {};        // Paired: the bit a pair's bytes differ in
    blocks::Bytes m_pairValue[kPairs] = {};      // and the byte of the pair that has it
    Blocks m_blocks = Blocks::None;
};

}  // namespace vantrel
