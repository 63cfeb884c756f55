#include "FadeState.h"

#include "ExtendedArithmetic.h"

namespace vantrel {

FadeState::FadeState(ColorValue start, ColorValue end, std::int64_t first, std::int64_t last) {
    std::int64_t divisor = last - first;
    if (divisor == 0) {
        divisor = 1;
    }
    const int from[3] = {RedOf(start), GreenOf(start), BlueOf(start)};
    const int to[3] = {RedOf(end), GreenOf(end), BlueOf(end)};
    for (int c = 0; c < 3; ++c) {
        value_[c] = from[c];
        step_[c] = ExtendedQuotient(to[c] - from[c], divisor);
        moving_[c] = step_[c] != 0;
    }
}

}  // namespace vantrel
