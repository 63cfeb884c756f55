#include "LengthFit.h"

#include <algorithm>
#include <limits>

namespace vantrel {

namespace {

// Thrown by a LengthSink whose output has grown past its limit: the rest need not be faded.
struct PastTheLimit {};

// Keeps nothing of the output but its length, and the count of positions the fade reports.
class LengthSink final : public FadeSink {
  public:
    LengthSink(LengthUnit unit, std::int64_t stopPast) : m_unit(unit), m_stopPast(stopPast) {}
    void OnHtml(std::string_view html) override {
        m_length.Feed(html);
        if (m_length.In(m_unit) > m_stopPast) {
            throw PastTheLimit{};
        }
    }
    void OnStart(std::int64_t positionCount) override { m_positions = positionCount; }
    bool WantsColors() const override { return false; }

    const OutputLength& Length() const { return m_length; }
    std::int64_t Positions() const { return m_positions; }

  private:
    OutputLength m_length;
    LengthUnit m_unit;
    std::int64_t m_stopPast;
    std::int64_t m_positions = 0;
};

struct Measure {
    FadeOutcome outcome = FadeOutcome::Complete;
    std::int64_t length = 0;
    std::int64_t positions = 0;
};

// The output's length; past `stopPast` the fade stops early and gives a length past it.
// Per line the whole text is counted only when `countAll`, for the positions.
Measure MeasureOutput(const FadeRequest& request, const FormatOptions& format, FadeText& text,
                      LengthUnit unit, bool countAll,
                      std::int64_t stopPast = std::numeric_limits<std::int64_t>::max()) {
    LengthSink sink(unit, stopPast);
    try {
        const FadeOutcome outcome =
            RunFade({request.colors, request.options, format, request.loops, countAll}, text, sink);
        return {outcome, sink.Length().In(unit), sink.Positions()};
    } catch (const PastTheLimit&) {
        return {FadeOutcome::Complete, sink.Length().In(unit), sink.Positions()};
    }
}

}  // namespace

FormatOptions FittedFormat(const FormatOptions& format, const LengthFit& fit) {
    FormatOptions fitted = format;
    if (fit.runs > 0) {
        fitted.merge = true;
        fitted.colorRuns = fit.runs;
    }
    return fitted;
}

LengthFit FitLength(const FadeRequest& request, FadeText& text, std::int64_t limit,
                    LengthUnit unit) {
    LengthFit fit;
    const Measure whole = MeasureOutput(request, request.format, text, unit, true);
    fit.outcome = whole.outcome;
    fit.length = whole.length;
    fit.fitted = whole.length;
    if (whole.outcome != FadeOutcome::Complete || whole.length <= limit) {
        fit.fits = whole.outcome == FadeOutcome::Complete;
        return fit;
    }
    FormatOptions format = request.format;
    format.merge = true;
    auto lengthOf = [&](std::int64_t runs, std::int64_t stopPast) {
        format.colorRuns = runs;
        const Measure measure = MeasureOutput(request, format, text, unit, false, stopPast);
        if (measure.outcome != FadeOutcome::Complete) {
            fit.outcome = measure.outcome;
        }
        return measure.length;
    };
    const std::int64_t shortest = lengthOf(1, std::numeric_limits<std::int64_t>::max());
    if (shortest > limit) {
        fit.fitted = shortest;
        return fit;
    }
    // The most runs that fit: never more than the positions, where every run is one position
    // (the output merged, often short enough already).
    const std::int64_t most = std::max<std::int64_t>(whole.positions, 1);
    std::int64_t fitting = 1;
    std::int64_t fittingLength = shortest;
    std::int64_t tooMany = most + 1;
    if (most > 1) {
        if (const std::int64_t length = lengthOf(most, limit); length <= limit) {
            fitting = most;
            fittingLength = length;
        } else {
            tooMany = most;
        }
    }
    while (tooMany - fitting > 1 && fit.outcome == FadeOutcome::Complete) {
        const std::int64_t middle = fitting + (tooMany - fitting) / 2;
        const std::int64_t length = lengthOf(middle, limit);
        if (length <= limit) {
            fitting = middle;
            fittingLength = length;
        } else {
            tooMany = middle;
        }
    }
    fit.fits = fit.outcome == FadeOutcome::Complete;
    fit.runs = fitting;
    fit.fitted = fittingLength;
    return fit;
}

}  // namespace vantrel
