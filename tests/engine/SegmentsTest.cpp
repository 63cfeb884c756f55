/*
 * Checks how positions are divided into one segment per pair of neighbouring colours. A table
 * compares exact splits as text, and a sweep of lengths and colour counts checks that the segments
 * join up.
 */
#include <gtest/gtest.h>

#include <string>

#include "FadeEngine.h"

using namespace vantrel;

namespace {
std::string Describe(const std::vector<Segment>& segments) {
    std::string text;
    for (const Segment& s : segments) {
        if (!text.empty()) {
            text += ", ";
        }
        text += s.empty() ? "empty" : std::to_string(s.first) + "-" + std::to_string(s.last);
        // An empty segment may have its last position one below its first; anything lower is
        // marked, so the comparison fails.
        if (s.last < s.first - 1) {
            text += "(bad)";
        }
    }
    return text;
}
}  // namespace

TEST(Segments, DivideTheTextBetweenNeighbouringColours) {
    struct Case {
        std::int64_t length;
        std::size_t colors;
        const char* segments;
    };
    // Segment i of n ends at i * length / n, rounded down: 11 positions in 3 segments end at 3, 7
    // and 11.
    const Case cases[] = {
        {5, 2, "1-5"},
        {10, 4, "1-3, 4-6, 7-10"},
        {11, 4, "1-3, 4-7, 8-11"},
        {23, 4, "1-7, 8-15, 16-23"},
        {2, 4, "empty, 1-1, 2-2"},
        {1, 3, "empty, 1-1"},
        {0, 3, "empty, empty"},
        {7, 1, ""},
        {7, 0, ""},
        {0, 2, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " positions, " + std::to_string(c.colors) +
                     " colours");
        EXPECT_EQ(Describe(DivideIntoSegments(c.length, c.colors)), c.segments);
    }
}

TEST(Segments, CoverEveryPositionOnce) {
    for (std::int64_t length : {0, 1, 9, 100, 1001}) {
        for (std::size_t colors = 2; colors < 40; ++colors) {
            // The first position not yet covered; an empty segment leaves it unchanged.
            std::int64_t next = 1;
            for (const Segment& s : DivideIntoSegments(length, colors)) {
                ASSERT_EQ(s.first, next);
                ASSERT_GE(s.last, s.first - 1);
                next = s.last + 1;
            }
            ASSERT_EQ(next, length + 1);
        }
    }
}
