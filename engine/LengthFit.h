#pragma once
// Fitting a length limit: the output as it is when it fits, otherwise the same fade in the
// most colour runs (FormatOptions::colorRuns, merged) whose output fits. The output's length
// for a number of runs is measured by fading into a sink that only counts, and the largest
// number that fits is found by binary search: fewer runs never lengthen the output. Each
// measure reads the text again (FadeText), so memory stays what one fade needs.

#include <cstdint>

#include "FadeDriver.h"
#include "OutputLength.h"

namespace vantrel {

struct LengthFit {
    FadeOutcome outcome = FadeOutcome::Complete;
    bool fits = false;        // false: even one run is longer than the limit
    std::int64_t runs = 0;    // the runs to write; 0: the output as it is fits
    std::int64_t length = 0;  // of the output without a limit
    std::int64_t fitted = 0;  // of the output written (the shortest possible when !fits)
};

// The fit of `request`'s output (whose loops are used for every measure) to `limit` in `unit`.
[[nodiscard]] LengthFit FitLength(const FadeRequest& request, FadeText& text, std::int64_t limit,
                                  LengthUnit unit);

// `format` as it is written for `fit`: unchanged, or merged in the fitted number of runs.
FormatOptions FittedFormat(const FormatOptions& format, const LengthFit& fit);

}  // namespace vantrel
