#include "KeptTails.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vantrel {

namespace {
constexpr std::size_t kTail = TailShape::kTail;

// The elements one after another, each the prefix and its tail. With the character at `kAt`
// in the tail (below kTail), the character goes into the tail's register with the byte beside
// it as one 16-bit word (the compiler's word insert: SSE2 has no byte insert), little-endian;
// with kAt == kTail it is a write of its own after the element.
template <std::size_t kAt>
char* PutTailsFor(char* cursor, const char* tails, const unsigned char* bytes, std::size_t count,
                  blocks::Bytes prefix, std::size_t head, std::size_t size, unsigned beside) {
    using Words = std::uint16_t __attribute__((vector_size(kTail)));
    constexpr std::size_t kWord = kAt / 2;
    constexpr unsigned kShift = kAt % 2 * 8;
    const unsigned besideBits = beside << (8 - kShift);
    blocks::KeepInRegister(prefix);
    const std::size_t tailAt = size - kTail;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < count; ++i, tails += kTail) {
        Words tail;
        std::memcpy(&tail, tails, kTail);
        if constexpr (kAt < kTail) {
            tail[kWord] = static_cast<std::uint16_t>(unsigned{bytes[i]} << kShift | besideBits);
        }
        std::memcpy(cursor, &prefix, kTail);
        std::memcpy(cursor + tailAt, &tail, kTail);
        if constexpr (kAt == kTail) {
            cursor[head] = static_cast<char>(bytes[i]);
        }
        cursor += size;
    }
    return cursor;
}

using PutFor = char* (*)(char*, const char*, const unsigned char*, std::size_t, blocks::Bytes,
                         std::size_t, std::size_t, unsigned);
template <std::size_t... kAt>
constexpr std::array<PutFor, sizeof...(kAt)> ForEachPlace(std::index_sequence<kAt...>) {
    return {&PutTailsFor<kAt>...};
}
// By the character's place in the tail, and last the loop that writes it apart.
constexpr auto kPutFor = ForEachPlace(std::make_index_sequence<kTail + 1>());
}  // namespace

char* PutTails(char* cursor, const char* tails, const unsigned char* bytes, std::size_t count,
               const TailShape& shape) {
    const std::size_t tailAt = shape.size - kTail;
    const bool inserts =
        shape.beside >= 0 && shape.head >= tailAt && std::endian::native == std::endian::little;
    const std::size_t at = inserts ? shape.head - tailAt : kTail;  // the character's place
    return kPutFor[at](cursor, tails, bytes, count, shape.prefix, shape.head, shape.size,
                       inserts ? static_cast<unsigned>(shape.beside) : 0);
}

}  // namespace vantrel
