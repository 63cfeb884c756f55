#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KeptTails.h"

using namespace vantrel;

// Elements written from kept tails are the line's prefix, then each tail over the element's
// end, then the character in its place: with the character put into the tail beforehand (at an
// even or odd place in it, the byte beside it given) and written apart alike, for every place
// of the character in elements of 16 to 32 bytes, including before the tail.
TEST(KeptTails, ElementsAreThePrefixTheTailAndTheCharacter) {
    constexpr std::size_t kTail = TailShape::kTail;
    const std::string characters = "a<Z \t~";
    for (std::size_t size = kTail; size <= 2 * kTail; size += 5) {
        const std::size_t tailAt = size - kTail;
        for (std::size_t head = 0; head < size; ++head) {
            SCOPED_TRACE("size " + std::to_string(size) + ", character at " + std::to_string(head));
            std::string prefix(kTail, '\0');
            for (std::size_t i = 0; i < kTail; ++i) {
                prefix[i] = static_cast<char>('A' + i);
            }
            // Tails that differ everywhere but beside the character.
            const std::size_t besideAt = head >= tailAt ? (head - tailAt) ^ 1 : kTail;
            std::string tails;
            for (std::size_t e = 0; e < characters.size(); ++e) {
                for (std::size_t i = 0; i < kTail; ++i) {
                    tails += i == besideAt ? '=' : static_cast<char>('0' + (e * 7 + i) % 40);
                }
            }
            std::string expected;
            for (std::size_t e = 0; e < characters.size(); ++e) {
                std::string element = prefix + std::string(size - kTail, '?');
                std::memcpy(element.data() + tailAt, tails.data() + e * kTail, kTail);
                element[head] = characters[e];
                expected += element;
            }
            for (const int beside : {-1, static_cast<int>('=')}) {
                if (beside >= 0 && head < tailAt) {
                    continue;  // no byte is beside a character that is not in the tail
                }
                TailShape shape;
                std::memcpy(&shape.prefix, prefix.data(), kTail);
                shape.head = head;
                shape.size = size;
                shape.beside = beside;
                std::vector<char> out(expected.size() + 2 * kTail, '#');
                const char* end =
                    PutTails(out.data(), tails.data(),
                             reinterpret_cast<const unsigned char*>(characters.data()),
                             characters.size(), shape);
                ASSERT_EQ(end, out.data() + expected.size()) << "beside " << beside;
                EXPECT_EQ(std::string(out.data(), expected.size()), expected)
                    << "beside " << beside;
            }
        }
    }
}
