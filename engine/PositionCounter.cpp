#include "PositionCounter.h"

#include <bit>
#include <cstring>

#include "BlankLanes.h"
#include "ByteBlocks.h"
#include "LineEnds.h"

namespace vantrel {

namespace {
using namespace blocks;

constexpr std::uint64_t kOnes = 0x0101010101010101u;

// The high bit of every byte of `word` that equals `byte`, and of no other.
std::uint64_t BytesEqual(std::uint64_t word, unsigned char byte) {
    const std::uint64_t x = word ^ (kOnes * byte);
    const std::uint64_t low = (x & ~kHighBits) + ~kHighBits;
    return ~(low | x | ~kHighBits);
}

// How many bytes of `marks` have their high bit set (every other bit clear): the sum of the
// bytes' top bits, gathered into the top byte by one multiplication. (std::popcount would be
// a library call here, as the build may not assume the processor's instruction for it.)
std::uint64_t CountMarkedBytes(std::uint64_t marks) {
    return ((marks >> 7) * kOnes) >> 56;
}

// How many bits of `bits` are set, without a library call (see CountMarkedBytes).
std::uint64_t CountBits(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return (bits * kOnes) >> 56;
}

// The sum of the eight bytes of `word`.
std::uint64_t SumOfBytes(std::uint64_t word) {
    constexpr std::uint64_t kLowBytes = 0x00FF00FF00FF00FFu;
    const std::uint64_t pairs = (word & kLowBytes) + ((word >> 8) & kLowBytes);  // 16-bit lanes
    return (pairs * 0x0001000100010001u) >> 48;
}

// Blanks counted lane by lane, a block or a few at a time, and added up before a lane's count
// could pass 255.
class BlankTally {
  public:
    // `lanes`: the blank lanes (0xFF each) of kBlocks blocks, added together.
    template <int kBlocks>
    [[gnu::always_inline]] void Add(Bytes lanes) {
        m_lanes -= lanes;
        m_blocks += kBlocks;
        if (m_blocks > 255 - kBlocks) {
            Gather();
        }
    }
    std::uint64_t Total() {
        Gather();
        return m_total;
    }

  private:
    void Gather() {
        const auto halves = std::bit_cast<Halves>(m_lanes);
        m_total += SumOfBytes(halves[0]) + SumOfBytes(halves[1]);
        m_lanes = Bytes{};
        m_blocks = 0;
    }

    Bytes m_lanes{};
    int m_blocks = 0;
    std::uint64_t m_total = 0;
};

// Four blocks at a time while they and the byte after them are ASCII (or in any case when
// not `ascii`), adding their blanks to `blankCount` when skipping; returns how many bytes it
// took. With four blocks a step, each lane's count of blanks goes up by at most four.
template <class Blanks>
[[gnu::always_inline]] inline std::size_t CountWideBlocks(const unsigned char* bytes,
                                                          std::size_t size, bool ascii, bool skip,
                                                          std::uint64_t& blankCount) {
    constexpr std::size_t kWide = 4 * kBlock;
    std::size_t at = 0;
    BlankTally blanks;
    while (at + kWide + 1 <= size) {
        // Named blocks rather than an array, which the compiler kept on the stack.
        Bytes w0, w1, w2, w3;
        std::memcpy(&w0, bytes + at, kBlock);
        std::memcpy(&w1, bytes + at + kBlock, kBlock);
        std::memcpy(&w2, bytes + at + 2 * kBlock, kBlock);
        std::memcpy(&w3, bytes + at + 3 * kBlock, kBlock);
        if (ascii && (LaneBits(w0 | w1 | w2 | w3) | (bytes[at + kWide] & 0x80u)) != 0) {
            break;
        }
        if (skip) {
            blanks.Add<4>((Blanks::Lanes(w0) + Blanks::Lanes(w1)) +
                          (Blanks::Lanes(w2) + Blanks::Lanes(w3)));
        }
        at += kWide;
    }
    blankCount += blanks.Total();
    return at;
}

// CountWideBlocks for the whitespace count, with the processor's byte shuffle: the whole loop
// is built for it, the blank test inlined.
#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("ssse3"), gnu::flatten]]
#endif
std::size_t
CountWideBlanksShuffled(const unsigned char* bytes, std::size_t size, bool ascii,
                        std::uint64_t& blankCount) {
    return CountWideBlocks<BlankShuffle>(bytes, size, ascii, true, blankCount);
}
}  // namespace

PositionCounter::PositionCounter(TextMode mode, bool skipWhitespace, bool perLine)
    : m_scanner(mode),
      m_mode(mode),
      m_skip(skipWhitespace),
      m_perLine(perLine),
      m_shuffleBlanks(skipWhitespace && blocks::BlankShuffle::Available()) {}

std::int64_t PositionCounter::CountText(std::string_view text, TextMode mode, bool skipWhitespace) {
    PositionCounter counter(mode, skipWhitespace, false);
    counter.Feed(reinterpret_cast<const unsigned char*>(text.data()), text.size(), true);
    return counter.Total();
}

// Inlined into CountWords, whose loop then keeps its constants.
[[gnu::always_inline]] inline std::size_t PositionCounter::CountBlocks(const unsigned char* bytes,
                                                                       std::size_t size,
                                                                       std::int64_t& counted,
                                                                       bool& atBreak) const {
    // In locals: a write through `counted` could change the members.
    const bool ascii = m_mode != TextMode::Bytes;
    const bool perLine = m_perLine;
    const bool skip = m_skip;
    std::size_t at = 0;
    atBreak = false;
    std::uint64_t blankCount = 0;
    if (!perLine) {
        at = m_shuffleBlanks  // only when skipping
                 ? CountWideBlanksShuffled(bytes, size, ascii, blankCount)
                 : CountWideBlocks<BlankCompares>(bytes, size, ascii, skip, blankCount);
    }
    BlankTally blanks;
    while (at + kBlock + 1 <= size) {
        Bytes block;
        std::memcpy(&block, bytes + at, kBlock);
        if (ascii && (LaneBits(block) | (bytes[at + kBlock] & 0x80u)) != 0) {
            break;
        }
        const auto isCR = block == '\r';
        const auto isLF = block == '\n';
        Bytes isBlank = BlankCompares::Lanes(block);
        std::size_t taken = kBlock;
        if (perLine) {
            const auto breaks = std::bit_cast<Halves>(isCR | isLF);
            if ((breaks[0] | breaks[1]) != 0) {
                // Up to the first line break (the lanes in memory order, as the words are).
                taken = breaks[0] != 0
                            ? static_cast<std::size_t>(std::countr_zero(breaks[0])) / 8
                            : 8 + static_cast<std::size_t>(std::countr_zero(breaks[1])) / 8;
                isBlank &= kLaneIndex < static_cast<unsigned char>(taken);
                atBreak = true;
            }
        }
        if (skip) {
            blanks.Add<1>(isBlank);
        }
        at += taken;
        if (atBreak) {
            break;
        }
    }
    blankCount += blanks.Total();
    counted += static_cast<std::int64_t>(at - blankCount);
    return at;
}

// Not inlined into Feed, whose loop every count goes through.
[[gnu::noinline]] std::size_t PositionCounter::CountLineBlocks(const unsigned char* bytes,
                                                               std::size_t size) {
    constexpr std::size_t kLineBlock = 4 * kBlock;
    const bool ascii = m_mode != TextMode::Bytes;
    const bool skip = m_skip;
    std::int64_t line = m_line;
    bool lineOpen = m_lineOpen;
    std::size_t at = 0;
    // Each block in its own variable: an array of them would go through the stack.
    const auto load = [bytes](std::size_t from) {
        Bytes block;
        std::memcpy(&block, bytes + from, kBlock);
        return block;
    };
    while (at + kLineBlock + 1 <= size) {
        const Bytes b0 = load(at), b1 = load(at + kBlock), b2 = load(at + 2 * kBlock),
                    b3 = load(at + 3 * kBlock);
        if (ascii && (LaneBits(b0 | b1 | b2 | b3) | (bytes[at + kLineBlock] & 0x80u)) != 0) {
            break;
        }
        std::uint64_t ends = 0, kept = ~std::uint64_t{0};
        const auto scan = [&](Bytes block, std::size_t b) {
            const Bytes after = load(at + kBlock * b + 1);  // the byte after each
            ends |= LaneBits(std::bit_cast<Bytes>(LineEndsAfter(block, after))) << (kBlock * b);
            if (skip) {
                kept &= ~(LaneBits(BlankCompares::Lanes(block)) << (kBlock * b));
            }
        };
        scan(b0, 0);
        scan(b1, 1);
        scan(b2, 2);
        scan(b3, 3);
        // How many of the block's positions before bit `end` are counted.
        const auto countedBefore = [&](std::size_t end) -> std::int64_t {
            if (!skip) {
                return static_cast<std::int64_t>(end);
            }
            const std::uint64_t below =
                end == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
            return static_cast<std::int64_t>(CountBits(kept & below));
        };
        std::int64_t taken = 0;  // the block's counted positions that went into lines
        std::size_t from = 0;
        while (ends != 0) {
            const auto end = static_cast<std::size_t>(std::countr_zero(ends)) + 1;
            ends &= ends - 1;
            const std::int64_t upTo = countedBefore(end);
            m_lines.push_back(line + upTo - taken);
            line = 0;
            taken = upTo;
            from = end;
        }
        const std::int64_t counted = countedBefore(kLineBlock);
        line += counted - taken;
        m_total += counted;
        lineOpen = from < kLineBlock;
        at += kLineBlock;
    }
    m_line = line;
    m_lineOpen = lineOpen;
    return at;
}

std::size_t PositionCounter::CountWords(const unsigned char* bytes, std::size_t size) {
    std::size_t at = 0;
    std::int64_t counted = 0;  // since the last line ended
    bool lineOpen = m_lineOpen;
    // At a line break whose next byte has been checked: the line ends after an LF, a CR LF
    // pair, or a CR that is not followed by an LF.
    const auto endLine = [&] {
        const std::size_t length = LineBreakLength(bytes + at);
        counted += m_skip ? 0 : static_cast<std::int64_t>(length);
        at += length;
        m_total += counted;
        m_line += counted;
        counted = 0;
        EndLine();
        lineOpen = false;
    };
    while (at + 9 <= size) {
        bool atBreak = false;
        if (const std::size_t taken = CountBlocks(bytes + at, size - at, counted, atBreak)) {
            at += taken;
            lineOpen = true;
        }
        if (atBreak) {
            endLine();
            continue;
        }
        if (at + 9 > size) {
            break;
        }
        std::uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        if (m_mode != TextMode::Bytes && ((word & kHighBits) | (bytes[at + 8] & 0x80u)) != 0) {
            break;
        }
        std::size_t taken = 8;
        std::uint64_t breaks = 0;
        // Tabs and line breaks are below 0x20: looked for only in the words with such a byte
        // (in its low seven bits, which is exact for any byte).
        const bool controls = (((word & ~kHighBits) + kOnes * 0x60) & kHighBits) != kHighBits;
        if (m_perLine && controls) {
            // Up to the first line break.
            breaks = BytesEqual(word, '\r') | BytesEqual(word, '\n');
            if (breaks != 0) {
                taken = static_cast<std::size_t>(std::countr_zero(breaks)) / 8;
                word &= (std::uint64_t{1} << (8 * taken)) - 1;  // the rest as NUL bytes
            }
        }
        counted += static_cast<std::int64_t>(taken);
        if (m_skip) {
            std::uint64_t blanks = BytesEqual(word, ' ');
            if (controls) {
                blanks |= BytesEqual(word, '\t') | BytesEqual(word, '\r') | BytesEqual(word, '\n');
            }
            counted -= static_cast<std::int64_t>(CountMarkedBytes(blanks));
        }
        at += taken;
        lineOpen = lineOpen || taken > 0;
        if (breaks != 0) {
            endLine();  // the break and the byte after it are in the bytes checked above
        }
    }
    m_total += counted;
    m_line += counted;
    m_lineOpen = lineOpen;
    return at;
}

std::size_t PositionCounter::Feed(const unsigned char* bytes, std::size_t size, bool atEnd) {
    std::size_t at = 0;
    while (at < size) {
        // Eight bytes are eight positions in byte mode, and in the other modes when they and
        // the byte after them are ASCII (an ASCII character ends before an ASCII byte).
        if (m_last != LastOfLine::CR) {  // else the next position may continue a CR LF
            std::size_t taken = m_perLine ? CountLineBlocks(bytes + at, size - at) : 0;
            taken += CountWords(bytes + at + taken, size - at - taken);
            if (taken > 0) {
                at += taken;
                m_scanner.ForgetState();
                continue;
            }
        }
        const std::size_t length = m_scanner.Next(bytes + at, size - at, atEnd);
        if (length == 0) {
            break;
        }
        CountPosition(bytes + at, length);
        at += length;
    }
    return atEnd ? size : at;
}

void PositionCounter::CountPosition(const unsigned char* p, std::size_t length) {
    const bool counts = !(m_skip && IsBlankPosition(p, length));
    m_total += counts ? 1 : 0;
    if (!m_perLine) {
        return;
    }
    const LastOfLine last = LastOfLineAfter(p, length);
    if (LineEndedBefore(m_last, last == LastOfLine::LF)) {
        EndLine();  // a lone CR ended the line before this position
    }
    m_lineOpen = true;
    m_line += counts ? 1 : 0;
    m_last = last;
    if (LineHasEnded(m_last)) {
        EndLine();  // at once, so that the line's count is there as early as can be
    }
}

void PositionCounter::Finish() {
    if (m_perLine && m_lineOpen) {
        EndLine();
    }
}

void PositionCounter::EndLine() {
    m_lines.push_back(m_line);
    m_line = 0;
    m_lineOpen = false;
    m_last = LastOfLine::None;
}

}  // namespace vantrel
