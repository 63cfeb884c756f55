#pragma once
// Elements kept as tails, for the fade per line: when a line's elements differ only in their
// last sixteen bytes, each is written as the line's common prefix and then its own tail over
// the end, with the character put in.

#include <cstddef>

#include "ByteBlocks.h"

namespace vantrel {

struct TailShape {
    static constexpr std::size_t kTail = 16;

    blocks::Bytes prefix{};  // the first kTail bytes of every element
    std::size_t head = 0;    // where an element's character goes
    std::size_t size = 0;    // an element's size, kTail to 2 * kTail
    // The byte that shares the character's 16-bit word in every tail, or -1 when the tails
    // differ there: with it the character goes into the tail before it is written, and an
    // element takes two writes instead of three.
    int beside = -1;
};

// The elements of `count` one-byte positions holding `bytes`, from their tails at `tails`
// (kTail bytes each), written at `cursor`; returns the new cursor.
char* PutTails(char* cursor, const char* tails, const unsigned char* bytes, std::size_t count,
               const TailShape& shape);

}  // namespace vantrel
