#include "KeptTails.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vantrel {

namespace {
constexpr std::size_t kTail = TailShape::kTail;

// The character is its own write after the prefix and the tail.
char* PutTailsThenCharacter(char* cursor, const char* tails, const unsigned char* bytes,
                            std::size_t count, blocks::Bytes prefix, std::size_t head,
                            std::size_t size) {
    blocks::KeepInRegister(prefix);
    const std::size_t tailAt = size - kTail;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < count; ++i, tails += kTail) {
        std::memcpy(cursor, &prefix, kTail);
        std::memcpy(cursor + tailAt, tails, kTail);
        cursor[head] = static_cast<char>(bytes[i]);
        cursor += size;
    }
    return cursor;
}

// The character, at `kAt` in the tail, goes into the tail's register with the byte beside it
// as one 16-bit word (the compiler's word insert: SSE2 has no byte insert), little-endian.
template <std::size_t kAt>
char* PutTailsWithCharacter(char* cursor, const char* tails, const unsigned char* bytes,
                            std::size_t count, blocks::Bytes prefix, std::size_t size,
                            unsigned beside) {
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
        tail[kWord] = static_cast<std::uint16_t>(unsigned{bytes[i]} << kShift | besideBits);
        std::memcpy(cursor, &prefix, kTail);
        std::memcpy(cursor + tailAt, &tail, kTail);
        cursor += size;
    }
    return cursor;
}

using PutWithCharacter = char* (*)(char*, const char*, const unsigned char*, std::size_t,
                                   blocks::Bytes, std::size_t, unsigned);
template <std::size_t... kAt>
constexpr std::array<PutWithCharacter, kTail> WithCharacterByPlace(std::index_sequence<kAt...>) {
    return {&PutTailsWithCharacter<kAt>...};
}
constexpr auto kWithCharacter = WithCharacterByPlace(std::make_index_sequence<kTail>());
}  // namespace

char* PutTails(char* cursor, const char* tails, const unsigned char* bytes, std::size_t count,
               const TailShape& shape) {
    const std::size_t tailAt = shape.size - kTail;
    if (shape.beside >= 0 && shape.head >= tailAt && std::endian::native == std::endian::little) {
        const std::size_t at = shape.head - tailAt;  // the character's place in a tail
        return kWithCharacter[at](cursor, tails, bytes, count, shape.prefix, shape.size,
                                  static_cast<unsigned>(shape.beside));
    }
    return PutTailsThenCharacter(cursor, tails, bytes, count, shape.prefix, shape.head, shape.size);
}

}  // namespace vantrel
