#include "SegmentColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "HsvColor.h"
#include "OkLab.h"
#include "SrgbComponent.h"
#include "SrgbTransfer.h"

namespace vantrel {

namespace {

// Room left around every bound for the rounding of the doubles the colours are computed
// with: the components are at most a few units, and their rounding errors some 1e-15.
constexpr double kMargin = 1e-9;

// Start and change of the three coordinates from one end of a segment to the other.
void SpaceLine(ColorSpace space, SpacePoint a, SpacePoint b, double from[3], double delta[3]) {
    if (space == ColorSpace::Hsv) {
        // An end without a hue (grey) or saturation (black) borrows it from the other end.
        if (!a.saturationDefined) {
            a.x[1] = b.x[1];
        }
        if (!b.saturationDefined) {
            b.x[1] = a.x[1];
        }
        if (!a.hueDefined) {
            a.x[0] = b.x[0];
        }
        if (!b.hueDefined) {
            b.x[0] = a.x[0];
        }
    }
    for (int i = 0; i < 3; ++i) {
        from[i] = a.x[i];
        delta[i] = b.x[i] - a.x[i];
    }
    if (space == ColorSpace::Hsv) {
        if (delta[0] > 180) {
            delta[0] -= 360;
        } else if (delta[0] <= -180) {
            delta[0] += 360;
        }
    }
}

ColorValue PlainSpaceColor(ColorSpace space, double x, double y, double z) {
    return space == ColorSpace::Oklab ? ColorFromOkLab({x, y, z}) : ColorFromHsv(x, y, z);
}

// The smallest n >= 1 at which value + n * delta no longer rounds to `rounded`, or `limit`
// when that is later. value + n * delta must be exact for n below `limit` (an exact run);
// the rounded value moves one way only, so a close estimate is settled by a few checks.
std::int64_t StepsUntilChange(double value, double delta, int rounded, std::int64_t limit) {
    const auto changed = [&](std::int64_t n) {
        return RoundHalfEven(value + static_cast<double>(n) * delta) != rounded;
    };
    const double halfway = rounded + (delta > 0 ? 0.5 : -0.5);
    const double estimate = std::ceil((halfway - value) / delta);
    if (!(estimate < static_cast<double>(limit)) && !changed(limit - 1)) {
        return limit;
    }
    std::int64_t n = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(std::min(estimate, static_cast<double>(limit))), 1, limit);
    while (n < limit && !changed(n)) {
        ++n;
    }
    while (n > 1 && changed(n - 1)) {
        --n;
    }
    return n;
}

// Appends a run, joining it to the last one when the colour is the same; false when there
// is no room for another run.
bool AddRun(ColorRun* runs, std::size_t& count, std::size_t capacity, ColorValue color,
            std::int64_t length) {
    if (count > 0 && runs[count - 1].color == color) {
        runs[count - 1].length += length;
        return true;
    }
    if (count == capacity) {
        return false;
    }
    runs[count++] = {color, length};
    return true;
}

// A closed range of doubles and the arithmetic on such ranges that the bounds need.
struct Range {
    double low, high;
};
Range Between(double a, double b) {
    return {std::min(a, b), std::max(a, b)};
}
Range Widen(Range r, double by) {
    return {r.low - by, r.high + by};
}
[[gnu::always_inline]] inline Range Times(Range a, Range b) {
    const double p[4] = {a.low * b.low, a.low * b.high, a.high * b.low, a.high * b.high};
    return {std::min({p[0], p[1], p[2], p[3]}), std::max({p[0], p[1], p[2], p[3]})};
}
Range OneMinus(Range r) {
    return {1 - r.high, 1 - r.low};
}
}  // namespace

SpacePoint SpacePointOf(ColorSpace space, ColorValue color) {
    SpacePoint point;
    if (space == ColorSpace::Oklab) {
        const OkLabColor lab = OkLabFromColor(color);
        point.x[0] = lab.L, point.x[1] = lab.a, point.x[2] = lab.b;
    } else if (space == ColorSpace::Hsv) {
        const HsvColor hsv = HsvFromColor(color);
        point.x[0] = hsv.h, point.x[1] = hsv.s, point.x[2] = hsv.v;
        point.hueDefined = hsv.hueDefined;
        point.saturationDefined = hsv.saturationDefined;
    }
    return point;
}

SegmentColors::SegmentColors(ColorSpace space, ColorValue start, ColorValue end,
                             const SpacePoint& from, const SpacePoint& to, std::int64_t first,
                             std::int64_t last)
    : m_space(space), m_start(start & 0xFFFFFFu), m_end(end & 0xFFFFFFu) {
    if (space == ColorSpace::Rgb) {
        m_rgb = FadeState(start, end, first, last);
        return;
    }
    m_divisor = last - first == 0 ? 1 : last - first;
    SpaceLine(space, from, to, m_from, m_delta);
    if (space == ColorSpace::Hsv) {
        m_thresholds = &SrgbComponentThresholds();
        return;
    }
    m_thresholds = &LinearToSrgbThresholds();
    // l, m and s as A + B t, their cubes as polynomials in t, and red, green and blue as the
    // same combinations of those as LinearRgbFromOkLab takes of the values.
    const auto linear = [&](double x, double y) {
        return std::array<double, 2>{m_from[0] + x * m_from[1] + y * m_from[2],
                                     m_delta[0] + x * m_delta[1] + y * m_delta[2]};
    };
    const std::array<double, 2> lms[3] = {linear(0.3963377774, 0.2158037573),
                                          linear(-0.1055613458, -0.0638541728),
                                          linear(-0.0894841775, -1.2914855480)};
    double cubes[3][4];
    for (int i = 0; i < 3; ++i) {
        const double a = lms[i][0], b = lms[i][1];
        cubes[i][0] = a * a * a;
        cubes[i][1] = 3 * a * a * b;
        cubes[i][2] = 3 * a * b * b;
        cubes[i][3] = b * b * b;
    }
    const double weights[3][3] = {{4.0767416621, -3.3077115913, 0.2309699292},
                                  {-1.2684380046, 2.6097574011, -0.3413193965},
                                  {-0.0041960863, -0.7034186147, 1.7076147010}};
    for (int c = 0; c < 3; ++c) {
        for (int power = 0; power < 4; ++power) {
            m_cubic[c][power] = weights[c][0] * cubes[0][power] + weights[c][1] * cubes[1][power] +
                                weights[c][2] * cubes[2][power];
        }
    }
}

std::size_t SegmentColors::Peek(ColorRun* runs, std::size_t capacity, std::int64_t positions) {
    return m_space == ColorSpace::Rgb ? PeekRgb(runs, capacity, positions)
                                      : PeekSpace(runs, capacity, positions);
}

void SegmentColors::Skip(std::int64_t positions) {
    if (m_space != ColorSpace::Rgb) {
        m_k += positions;
        return;
    }
    if (positions == m_peekedPositions) {
        m_rgb = m_peeked;
        m_peekedPositions = -1;
        return;
    }
    m_peekedPositions = -1;
    while (positions > 0) {
        const std::int64_t run = m_rgb.ExactRun();
        if (run <= 0) {
            m_rgb.Advance();
            --positions;
            continue;
        }
        const std::int64_t steps = std::min(run, positions);
        const double n = static_cast<double>(steps);
        m_rgb.EndExactRun(steps, m_rgb.Value(0) + n * m_rgb.ExactDelta(0),
                          m_rgb.Value(1) + n * m_rgb.ExactDelta(1),
                          m_rgb.Value(2) + n * m_rgb.ExactDelta(2));
        positions -= steps;
    }
}

// Within an exact run value(n) = start + n * delta exactly (n * delta is a multiple of the
// unit below 2^53 units, and so is the sum), so the colour can be computed for any n
// directly, and the positions up to its next change need no arithmetic.
std::size_t SegmentColors::PeekRgb(ColorRun* runs, std::size_t capacity, std::int64_t positions) {
    FadeState fade = m_rgb;
    std::size_t count = 0;
    std::int64_t done = 0;
    while (done < positions) {
        const std::int64_t run = std::min(fade.ExactRun(), positions - done);
        if (run <= 0) {
            if (!AddRun(runs, count, capacity, fade.Color(), 1)) {
                break;
            }
            fade.Advance();
            ++done;
            continue;
        }
        const double start[3] = {fade.Value(0), fade.Value(1), fade.Value(2)};
        const double delta[3] = {fade.ExactDelta(0), fade.ExactDelta(1), fade.ExactDelta(2)};
        std::int64_t steps = 0;
        bool full = false;
        // Where the colour changes every few positions, finding the next change costs more
        // than rounding each position.
        const bool steep =
            std::max({std::fabs(delta[0]), std::fabs(delta[1]), std::fabs(delta[2])}) > 0.125;
        if (steep) {
            double red = start[0], green = start[1], blue = start[2];
            for (; steps < run; ++steps) {
                const ColorValue color = PackColor(static_cast<unsigned>(RoundHalfEven(red)),
                                                   static_cast<unsigned>(RoundHalfEven(green)),
                                                   static_cast<unsigned>(RoundHalfEven(blue)));
                if (!AddRun(runs, count, capacity, color, 1)) {
                    full = true;
                    break;
                }
                red += delta[0];
                green += delta[1];
                blue += delta[2];
            }
        }
        while (!steep && steps < run) {
            std::int64_t same = run - steps;
            int rounded[3];
            for (int c = 0; c < 3; ++c) {
                const double value = start[c] + static_cast<double>(steps) * delta[c];
                rounded[c] = RoundHalfEven(value);
                if (delta[c] != 0) {
                    same = std::min(same, StepsUntilChange(value, delta[c], rounded[c], same));
                }
            }
            const ColorValue color =
                PackColor(static_cast<unsigned>(rounded[0]), static_cast<unsigned>(rounded[1]),
                          static_cast<unsigned>(rounded[2]));
            if (!AddRun(runs, count, capacity, color, same)) {
                full = true;
                break;
            }
            steps += same;
        }
        done += steps;
        const double n = static_cast<double>(steps);
        fade.EndExactRun(steps, start[0] + n * delta[0], start[1] + n * delta[1],
                         start[2] + n * delta[2]);
        if (full) {
            break;
        }
    }
    m_peeked = fade;
    m_peekedPositions = done;
    return count;
}

std::size_t SegmentColors::PeekSpace(ColorRun* runs, std::size_t capacity, std::int64_t positions) {
    std::size_t count = 0;
    std::int64_t k = m_k;
    const std::int64_t end = m_k + positions;
    ColorValue next = 0;
    bool haveNext = false;
    while (k < end) {
        const ColorValue color = haveNext ? next : ColorAt(k);
        haveNext = false;
        std::int64_t length = 1;
        // The two ends are given exactly, not computed: each is a run of its own.
        if (k > 0 && k < m_divisor) {
            length = SameColorRun(k, std::min(end, m_divisor) - k, color, next, haveNext);
        }
        if (!AddRun(runs, count, capacity, color, length)) {
            break;
        }
        k += length;
    }
    return count;
}

ColorValue SegmentColors::ColorAt(std::int64_t k) const {
    if (k == 0) {
        return m_start;
    }
    if (k == m_divisor) {
        return m_end;
    }
    const double t = static_cast<double>(k) / static_cast<double>(m_divisor);
    const double x = m_from[0] + t * m_delta[0];
    const double y = m_from[1] + t * m_delta[1];
    const double z = m_from[2] + t * m_delta[2];
    if (m_space == ColorSpace::Oklab) {
        const RgbValues rgb = LinearRgbFromOkLab({x, y, z});
        return PackColor(m_thresholds->Encode(rgb.r), m_thresholds->Encode(rgb.g),
                         m_thresholds->Encode(rgb.b));
    }
    const RgbValues rgb = UnitRgbFromHsv(x, y, z);
    return PackColor(SrgbComponent(rgb.r), SrgbComponent(rgb.g), SrgbComponent(rgb.b));
}

std::int64_t SegmentColors::SameColorRun(std::int64_t k, std::int64_t limit, ColorValue color,
                                         ColorValue& next, bool& haveNext) {
    // Ranges grow from the length of the last run while they are proved to keep the colour;
    // after the first that is not, they halve whether proved or not, closing in on the
    // change; the last few positions before it are computed one by one.
    std::int64_t n = 1;
    std::int64_t step = std::max<std::int64_t>(m_lastRun, 1);
    bool closing = false;
    while (n < limit) {
        const std::int64_t m = std::min(step, limit - n);
        if (m <= 2) {
            for (std::int64_t i = 0; i < m; ++i, ++n) {
                const ColorValue other = ColorAt(k + n);
                if (other != color) {
                    next = other;
                    haveNext = true;
                    m_lastRun = n;
                    return n;
                }
            }
            closing = false;  // no change where one seemed to be: grow again
            step = 2 * m;
        } else if (Uniform(k + n, k + n + m - 1, color)) {
            n += m;
            step = closing ? m / 2 : 2 * m;
        } else {
            closing = true;
            step = m / 2;
        }
    }
    return n;
}

bool SegmentColors::Uniform(std::int64_t k0, std::int64_t k1, ColorValue color) const {
    // t = k / D grows with k, so the positions' t lie from t0 to t1.
    const double t0 = static_cast<double>(k0) / static_cast<double>(m_divisor);
    const double t1 = static_cast<double>(k1) / static_cast<double>(m_divisor);
    return m_space == ColorSpace::Oklab ? UniformOkLab(t0, t1, color) : UniformHsv(t0, t1, color);
}

// Red, green and blue in linear light are each a cubic in t (a fixed combination of the cubes
// of l, m and s, which are linear in t). Over a range of t a cubic lies within the hull of its
// four Bernstein coefficients there, a bound that tightens quickly as the range shrinks.
bool SegmentColors::UniformOkLab(double t0, double t1, ColorValue color) const {
    const double h = t1 - t0;
    const unsigned expected[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
    for (int c = 0; c < 3; ++c) {
        const double* p = m_cubic[c];
        const double q0 = ((p[3] * t0 + p[2]) * t0 + p[1]) * t0 + p[0];
        const double q1 = ((3 * p[3] * t0 + 2 * p[2]) * t0 + p[1]) * h;
        const double q2 = (3 * p[3] * t0 + p[2]) * h * h;
        const double q3 = p[3] * h * h * h;
        const double b[4] = {q0, q0 + q1 / 3, q0 + (2 * q1 + q2) / 3, q0 + q1 + q2 + q3};
        const double low = std::min({b[0], b[1], b[2], b[3]});
        const double high = std::max({b[0], b[1], b[2], b[3]});
        if (!m_thresholds->Keeps(expected[c], low - kMargin, high + kMargin)) {
            return false;
        }
    }
    return true;
}

// Hue, saturation and value are linear in t. Within one sector of the hue, p, q and t are
// products of ranges.
bool SegmentColors::UniformHsv(double t0, double t1, ColorValue color) const {
    const auto at = [&](int i, double t) { return m_from[i] + t * m_delta[i]; };
    double sector;
    Range f;
    if (m_delta[0] == 0) {
        // A hue that stays (grey or black at one end, or one hue at both) is exactly the
        // start hue at every position, often right on a sector's edge: no room needed.
        const double h = NormalHue(m_from[0]);
        sector = std::floor(h / 60.0);
        f = {h / 60.0 - sector, h / 60.0 - sector};
    } else {
        Range h = Widen(Between(at(0, t0), at(0, t1)), kMargin);
        // The hue as NormalHue brings it into [0, 360), with room for its rounding.
        if (h.low >= 360 && h.high < 720) {
            h = {h.low - 360, h.high - 360};
        } else if (h.low >= -360 && h.high < 0) {
            h = Widen({h.low + 360, h.high + 360}, kMargin);
        }
        if (!(h.low >= 0 && h.high < 360)) {
            return false;
        }
        sector = std::floor(h.low / 60.0);
        if (!(h.high < (sector + 1) * 60.0)) {
            return false;
        }
        f = Widen({h.low / 60.0 - sector, h.high / 60.0 - sector}, kMargin);
    }
    const Range s = Widen(Between(at(1, t0), at(1, t1)), kMargin);
    const Range v = Widen(Between(at(2, t0), at(2, t1)), kMargin);
    const Range p = Times(v, OneMinus(s));
    const Range q = Times(v, OneMinus(Times(s, f)));
    const Range t = Times(v, OneMinus(Times(s, OneMinus(f))));
    Range rgb[3];
    switch (static_cast<int>(sector) % 6) {
        case 0:
            rgb[0] = v, rgb[1] = t, rgb[2] = p;
            break;
        case 1:
            rgb[0] = q, rgb[1] = v, rgb[2] = p;
            break;
        case 2:
            rgb[0] = p, rgb[1] = v, rgb[2] = t;
            break;
        case 3:
            rgb[0] = p, rgb[1] = q, rgb[2] = v;
            break;
        case 4:
            rgb[0] = t, rgb[1] = p, rgb[2] = v;
            break;
        default:
            rgb[0] = v, rgb[1] = p, rgb[2] = q;
            break;
    }
    const unsigned expected[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
    for (int c = 0; c < 3; ++c) {
        const Range r = Widen(rgb[c], kMargin);
        if (!m_thresholds->Keeps(expected[c], r.low, r.high)) {
            return false;
        }
    }
    return true;
}

ReferenceSpaceFade::ReferenceSpaceFade(ColorSpace space, ColorValue start, ColorValue end,
                                       std::int64_t first, std::int64_t last)
    : m_space(space), m_start(start & 0xFFFFFFu), m_end(end & 0xFFFFFFu) {
    if (space == ColorSpace::Rgb) {
        m_rgb = FadeState(start, end, first, last);
        return;
    }
    m_divisor = last - first == 0 ? 1 : last - first;
    SpaceLine(space, SpacePointOf(space, start), SpacePointOf(space, end), m_from, m_delta);
}

ColorValue ReferenceSpaceFade::Color() const {
    if (m_space == ColorSpace::Rgb) {
        return m_rgb.Color();
    }
    // The ends are given, not recomputed: a round trip through doubles must not move them.
    if (m_k == 0) {
        return m_start;
    }
    if (m_k == m_divisor) {
        return m_end;
    }
    const double t = static_cast<double>(m_k) / static_cast<double>(m_divisor);
    return PlainSpaceColor(m_space, m_from[0] + t * m_delta[0], m_from[1] + t * m_delta[1],
                           m_from[2] + t * m_delta[2]);
}

void ReferenceSpaceFade::Advance() {
    if (m_space == ColorSpace::Rgb) {
        m_rgb.Advance();
    } else {
        ++m_k;
    }
}

}  // namespace vantrel
