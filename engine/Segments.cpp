// Division of the text into segments, one per pair of neighbouring colours.
#include "FadeEngine.h"

namespace vantrel {

std::vector<Segment> DivideIntoSegments(std::int64_t length, std::size_t colorCount) {
    std::vector<Segment> segments;
    if (colorCount < 2 || length < 0) {
        return segments;
    }
    const std::size_t count = colorCount - 1;
    segments.reserve(count);
    std::int64_t given = 0;
    std::int64_t remaining = static_cast<std::int64_t>(count);
    for (std::size_t k = 0; k < count; ++k, --remaining) {
        // Later segments take the remainder, so the last one divides by 1 and takes the rest.
        const std::int64_t size = (length - given) / remaining;
        segments.push_back({given + 1, given + size});
        given += size;
    }
    return segments;
}

}  // namespace vantrel
