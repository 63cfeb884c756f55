#pragma once
// The blanks of a block of sixteen bytes (space, tab, CR, LF): 0xFF in each lane that holds
// one, 0 in the others. Two ways: compares any processor does, and, where the processor has
// SSSE3's byte shuffle, two operations instead of six for the whitespace count.

#include "ByteBlocks.h"

namespace vantrel::blocks {

struct BlankCompares {
    static Bytes Lanes(Bytes block) {
        static_assert(('\t' | 4) == '\r');  // a tab and a CR differ in one bit: one test
        return std::bit_cast<Bytes>((block == ' ') | (block == '\n') | ((block | 4) == '\r'));
    }
};

#if defined(__x86_64__) || defined(__i386__)
struct BlankShuffle {
    // Each byte picks, by its low four bits, the one blank with those bits, or 0x80 where no
    // blank has them (no ASCII byte equals it); a byte from 0x80 on picks 0. A byte is a blank
    // when it equals what it picked.
    [[gnu::target("ssse3")]] static Bytes Lanes(Bytes block) {
        using Chars = char __attribute__((vector_size(kBlock)));
        constexpr char kNone = static_cast<char>(0x80);
        constexpr Chars kBlankByLowBits = {' ',   kNone, kNone, kNone, kNone, kNone, kNone, kNone,
                                           kNone, '\t',  '\n',  kNone, kNone, '\r',  kNone, kNone};
        const Chars picked = __builtin_ia32_pshufb128(kBlankByLowBits, std::bit_cast<Chars>(block));
        return std::bit_cast<Bytes>(std::bit_cast<Bytes>(picked) == block);
    }
    // Whether this processor has the shuffle (asked once).
    static bool Available() {
        static const bool has = [] {
            __builtin_cpu_init();
            return __builtin_cpu_supports("ssse3") != 0;
        }();
        return has;
    }
};
#else
struct BlankShuffle : BlankCompares {
    static bool Available() { return false; }
};
#endif

}  // namespace vantrel::blocks
