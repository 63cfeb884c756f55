/*
 * Finds a short list of colours whose fade reproduces the colours of a given text. For each list
 * length, LiftGradient reads candidate colours off the text, runs them through the real fade
 * pipeline and measures how far the result lies from the original. It keeps the fit with the
 * smallest worst distance and stops at the first length that meets the tolerance. When none does,
 * the closest fit is still returned, so its worst distance has to be checked.
 */
#include "GradientLift.h"

#include <algorithm>
#include <cmath>

#include "FadePipeline.h"
#include "OkLab.h"

namespace vantrel {

namespace {

// Keeps each position's colour of a fade, and no output.
class FadeColorsSink final : public FadeSink {
  public:
    // Holds a reference: the vector must outlive the sink.
    explicit FadeColorsSink(std::vector<ColorValue>& colors) : m_colors(colors) {}
    void OnColors(std::span<const PositionColor> colors) override {
        for (const PositionColor& color : colors) {
            m_colors.push_back(color.color);
        }
    }
    void OnHtml(std::string_view) override {}
    bool WantsHtml() const override { return false; }

  private:
    std::vector<ColorValue>& m_colors;
};

std::vector<ColorValue> FadeOver(std::size_t positions, std::span<const ColorValue> list,
                                 ColorSpace space) {
    std::vector<ColorValue> colors;
    colors.reserve(positions);
    FadeOptions options;
    options.mode = TextMode::Bytes;
    FormatOptions format;
    format.space = space;
    FadeColorsSink sink(colors);
    // In byte mode each 'x' is one position, so the pipeline yields one colour for each position
    // asked for.
    FormatFade(std::string(positions, 'x'), list, options, format, sink);
    return colors;
}

// Averages each channel, with halves rounded up: 0 and 255 give 128.
ColorValue Midway(ColorValue a, ColorValue b) {
    return PackColor((RedOf(a) + RedOf(b) + 1u) / 2, (GreenOf(a) + GreenOf(b) + 1u) / 2,
                     (BlueOf(a) + BlueOf(b) + 1u) / 2);
}

// The fade's positions and their colours: every position, or only the coloured ones.
struct Track {
    std::vector<OptionalColor> colors{};
    bool countsUncolored = false;
};

// The list of `count` colours read off the track where the fade puts them: each colour of
// the list is the colour at the end of one segment and the start of the next.
std::vector<ColorValue> AnchorsOf(const Track& track, std::size_t count) {
    const std::vector<Segment> segments =
        DivideIntoSegments(static_cast<std::int64_t>(track.colors.size()), count);
    // Segment positions count from 1, the vector from 0; anything outside the track has no colour.
    const auto at = [&](std::int64_t position) -> OptionalColor {
        if (position < 1 || position > static_cast<std::int64_t>(track.colors.size())) {
            return std::nullopt;
        }
        return track.colors[static_cast<std::size_t>(position - 1)];
    };
    // The nearest coloured position to `position`, for a track with uncoloured ones.
    const auto near = [&](std::int64_t position) -> OptionalColor {
        const auto size = static_cast<std::int64_t>(track.colors.size());
        // Searches outwards, the earlier side first: with position 5 uncoloured it tries 4, then
        // 6.
        for (std::int64_t distance = 0; distance < size; ++distance) {
            if (const OptionalColor before = at(position - distance)) {
                return before;
            }
            if (const OptionalColor after = at(position + distance)) {
                return after;
            }
        }
        return std::nullopt;
    };
    std::vector<ColorValue> anchors;
    for (std::size_t k = 0; k < count; ++k) {
        const OptionalColor end = k > 0 ? near(segments[k - 1].last) : std::nullopt;
        const OptionalColor start = k + 1 < count ? near(segments[k].first) : std::nullopt;
        // An inner colour lies between the last position of one segment and the first of the next,
        // so both are averaged. With three colours, the first comes from the start of segment 0,
        // the second from the joint and the third from the end of segment 1.
        if (end && start) {
            anchors.push_back(Midway(*end, *start));
        } else {
            anchors.push_back(end ? *end : start.value_or(0));
        }
    }
    return anchors;
}

struct Fit {
    std::vector<ColorValue> colors{};
    double worst = 0;
    double mean = 0;
};

Fit Measure(const Track& track, std::vector<ColorValue> list, ColorSpace space) {
    // The fade must run before the list is moved into the result below.
    const std::vector<ColorValue> faded = FadeOver(track.colors.size(), list, space);
    Fit fit{std::move(list), 0, 0};
    std::size_t counted = 0;
    for (std::size_t i = 0; i < track.colors.size() && i < faded.size(); ++i) {
        // Uncoloured positions have nothing to compare with, but they still take up an index,
        // which keeps both sequences aligned.
        if (!track.colors[i]) {
            continue;
        }
        const double distance = OkLabDistance(*track.colors[i], faded[i]);
        fit.worst = std::max(fit.worst, distance);
        fit.mean += distance;
        ++counted;
    }
    fit.mean = counted > 0 ? fit.mean / static_cast<double>(counted) : 0;
    return fit;
}

}  // namespace

double OkLabDistance(ColorValue a, ColorValue b) {
    // Equal colours give exactly 0, without rounding from the conversion; bits above the low 24
    // are ignored.
    if ((a & 0xFFFFFFu) == (b & 0xFFFFFFu)) {
        return 0;
    }
    const OkLabColor x = OkLabFromColor(a);
    const OkLabColor y = OkLabFromColor(b);
    return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

LiftedGradient LiftGradient(std::span<const OptionalColor> colors, std::size_t mostColors,
                            ColorSpace space, double tolerance) {
    Track coloredOnly;
    for (const OptionalColor& color : colors) {
        if (color) {
            coloredOnly.colors.push_back(color);
        }
    }
    LiftedGradient best;
    if (coloredOnly.colors.empty()) {
        return best;
    }
    std::vector<Track> tracks{coloredOnly};
    if (coloredOnly.colors.size() < colors.size()) {
        // The text may have been faded over its uncoloured positions too (line breaks that a
        // format writes without colour): tried as well.
        tracks.push_back({{colors.begin(), colors.end()}, true});
    }
    bool haveBest = false;
    // A fade needs two ends, so a smaller limit is raised to 2.
    mostColors = std::max<std::size_t>(mostColors, 2);
    for (std::size_t count = 2; count <= mostColors; ++count) {
        for (const Track& track : tracks) {
            // More colours than positions would add nothing, but a single position still gets the
            // two-colour try. Length 2 therefore always produces a fit, and the tolerance test
            // below has a real value to read.
            if (count > std::max<std::size_t>(track.colors.size(), 2)) {
                continue;
            }
            const Fit fit = Measure(track, AnchorsOf(track, count), space);
            // The strict comparison leaves ties with the earlier candidate: the shorter list, and
            // at equal length the track of coloured positions only.
            if (!haveBest || fit.worst < best.worst) {
                best = {fit.colors, fit.worst, fit.mean, track.colors.size(),
                        track.countsUncolored};
                haveBest = true;
            }
        }
        if (best.worst <= tolerance) {
            break;
        }
    }
    return best;
}

}  // namespace vantrel
