// Division of the text into segments, one per pair of neighbouring colours.
#include "FadeEngine.h"

namespace vantrel {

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
