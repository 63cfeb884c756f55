// Division of the text into segments, one per pair of neighbouring colours.
#include "FadeEngine.h"

namespace vantrel {

SegmentSequence::SegmentSequence(std::int64_t length, std::size_t colorCount)
    : length_(length),
      remaining_(colorCount < 2 || length < 0 ? 0 : static_cast<std::int64_t>(colorCount) - 1) {}

Segment SegmentSequence::Next() {
    // Later segments take the remainder, so the last one divides by 1 and takes the rest.
    const std::int64_t size = (length_ - given_) / remaining_--;
    const Segment segment{given_ + 1, given_ + size};
    given_ += size;
    return segment;
}

std::vector<Segment> DivideIntoSegments(std::int64_t length, std::size_t colorCount) {
    std::vector<Segment> segments;
    SegmentSequence sequence(length, colorCount);
    if (!sequence.Done()) {
        segments.reserve(colorCount - 1);
    }
    while (!sequence.Done()) {
        segments.push_back(sequence.Next());
    }
    return segments;
}

}  // namespace vantrel
