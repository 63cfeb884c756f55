#pragma once
// Sixteen bytes as one value, for the compiler's vector operations (SIMD where the processor
// has it, word by word where not): the loops over ordinary text take it a block at a time.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace vantrel::blocks {

constexpr std::size_t kBlock = 16;
using Bytes = unsigned char __attribute__((vector_size(kBlock)));
using SignedBytes = signed char __attribute__((vector_size(kBlock)));
using Halves = std::uint64_t __attribute__((vector_size(kBlock)));
constexpr Bytes kLaneIndex = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// One bit for each lane of `lanes` (all ones or all zeros each), lane 0 in bit 0.
inline std::uint64_t LaneBits(Bytes lanes) {
#if defined(__SSE2__)
    using Chars = char __attribute__((vector_size(kBlock)));
    return static_cast<unsigned>(__builtin_ia32_pmovmskb128(std::bit_cast<Chars>(lanes)));
#else
    // Each half's top bits gathered into its top byte by one multiplication.
    constexpr std::uint64_t kGather = 0x0002040810204081u;
    const auto halves = std::bit_cast<Halves>(lanes);
    return (((halves[0] & kHighBits) * kGather) >> 56) |
           ((((halves[1] & kHighBits) * kGather) >> 56) << 8);
#endif
}

// Puts `value` in a vector register at this point, where the copy loops that follow then keep
// it: in the fade's large functions the compiler otherwise may leave a block on the stack and
// read it back for every element, or split it over general registers (two writes for one).
[[gnu::always_inline]] inline void KeepInRegister(Bytes& value) {
#if defined(__SSE2__)
    asm("" : "+x"(value));
#else
    (void)value;
#endif
}

}  // namespace vantrel::blocks
