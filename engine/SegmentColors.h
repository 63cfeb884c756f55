#pragma once
// The colours of one segment's positions in a colour space, handed out as runs of equal
// colour, so that the work goes where the colour changes and not into every position.
//
// rgb: exactly FadeState (the FONT-tag HTML's arithmetic); a run ends where a running value
//   crosses a rounding boundary, found from the exact increments.
// oklab and hsv: the k-th position of the segment (k = 0 for its first) takes t = k / D, with
//   D = last - first (1 when that is 0), the same D as the rgb step, so the first position
//   gets the start colour and the last of a segment of two or more positions the end colour,
//   exactly, as in rgb.
//     oklab: X = X1 + t * (X2 - X1) for each of L, a, b of the two end colours, then back to
//            8-bit sRGB (OkLab.h).
//     hsv:   saturation and value likewise; hue h1 + t * dh, dh = h2 - h1 brought into
//            (-180, 180] so the fade goes the shorter way round the circle (exactly opposite
//            hues go upwards); a grey end takes the hue of the other end, black its
//            saturation too, so grey to red only changes saturation and value, black to red
//            only value. Back to 8-bit sRGB by HsvColor.h.
//   t, the products and the sums are IEEE doubles; ReferenceSpaceFade computes them position
//   by position. Here a run is proved to keep its colour by bounding the components over a
//   whole range of positions (the range halves where the bound is not tight enough), and
//   components are encoded through ComponentThresholds instead of the power of the sRGB
//   curve: the colours are the same, bit for bit.

#include <cstddef>
#include <cstdint>

#include "ColorSpace.h"
#include "ColorValue.h"
#include "ComponentThresholds.h"
#include "FadeState.h"

namespace vantrel {

// Left uninitialised on purpose: arrays of runs are filled before they are read.
struct ColorRun {
    ColorValue color;
    std::int64_t length;
};

// A colour of the list in a colour space: L, a, b or h, s, v; computed once per list colour.
struct SpacePoint {
    double x[3] = {0, 0, 0};
    bool hueDefined = true;
    bool saturationDefined = true;
};
SpacePoint SpacePointOf(ColorSpace space, ColorValue color);

class SegmentColors {
  public:
    SegmentColors() = default;
    // The segment from `first` to `last` (inclusive; last may be first - 1 for an empty one)
    // fading from `start` to `end`, whose points in the space are `from` and `to`.
    SegmentColors(ColorSpace space, ColorValue start, ColorValue end, const SpacePoint& from,
                  const SpacePoint& to, std::int64_t first, std::int64_t last);

    // The colours of the next positions, in order, as runs of equal colour: at most
    // `capacity` runs covering at most `positions` positions (which must lie in the segment).
    // Returns the number of runs. Does not move (but remembers where it got to, so that
    // skipping all of it is quick).
    std::size_t Peek(ColorRun* runs, std::size_t capacity, std::int64_t positions);
    // Moves past `positions` positions.
    void Skip(std::int64_t positions);

  private:
    std::size_t PeekRgb(ColorRun* runs, std::size_t capacity, std::int64_t positions);
    std::size_t PeekSpace(ColorRun* runs, std::size_t capacity, std::int64_t positions);
    ColorValue ColorAt(std::int64_t k) const;
    // True when every position from k0 to k1 (0 < k0 <= k1 < D) is proved to have `color`.
    bool Uniform(std::int64_t k0, std::int64_t k1, ColorValue color) const;
    bool UniformOkLab(double t0, double t1, ColorValue color) const;
    bool UniformHsv(double t0, double t1, ColorValue color) const;
    // Positions from k on (k has `color`) that keep it: at least 1, at most `limit`. When a
    // later position was found to differ, `next` is its colour and `haveNext` is set.
    std::int64_t SameColorRun(std::int64_t k, std::int64_t limit, ColorValue color,
                              ColorValue& next, bool& haveNext);

    ColorSpace m_space = ColorSpace::Rgb;
    FadeState m_rgb;
    ColorValue m_start = 0;
    ColorValue m_end = 0;
    std::int64_t m_k = 0;
    std::int64_t m_divisor = 1;
    double m_from[3] = {0, 0, 0};  // L, a, b or h, s, v
    double m_delta[3] = {0, 0, 0};
    double m_cubic[3][4] = {};  // oklab: linear red, green, blue as polynomials in t
    const ComponentThresholds* m_thresholds = nullptr;
    std::int64_t m_lastRun = 1;           // the length of the last run found, a guess for the next
    FadeState m_peeked;                   // rgb: the state after the positions Peek gave
    std::int64_t m_peekedPositions = -1;  // how many those were
};

// The plain definition of the oklab and hsv fades, one position at a time (the reference the
// runs of SegmentColors must always agree with); rgb is FadeState.
class ReferenceSpaceFade {
  public:
    ReferenceSpaceFade(ColorSpace space, ColorValue start, ColorValue end, std::int64_t first,
                       std::int64_t last);
    ColorValue Color() const;
    void Advance();

  private:
    ColorSpace m_space;
    FadeState m_rgb;
    ColorValue m_start;
    ColorValue m_end;
    std::int64_t m_k = 0;
    std::int64_t m_divisor = 1;
    double m_from[3] = {0, 0, 0};
    double m_delta[3] = {0, 0, 0};
};

}  // namespace vantrel
