/*
 * Steps through the colours of one segment, a position at a time. The constructor fixes the
 * starting components and their total change, Color() works out the colour at the current index,
 * and Advance() moves that index on. Outside rgb each colour comes from the index, not from the
 * colour before it, so rounding errors do not build up along the segment.
 */
#include "SpaceFade.h"

namespace vantrel {

SpaceFade::SpaceFade(ColorSpace space, ColorValue start, ColorValue end, std::int64_t first,
                     std::int64_t last)
    : space_(space), start_(start & 0xFFFFFFu), end_(end & 0xFFFFFFu) {
    if (space == ColorSpace::Rgb) {
        rgb_ = FadeState(start, end, first, last);
        return;
    }
    // A one-position segment would give 0 here; 1 keeps the division in Color() defined.
    divisor_ = last - first == 0 ? 1 : last - first;
    if (space == ColorSpace::Oklab) {
        const OkLabColor a = OkLabFromColor(start), b = OkLabFromColor(end);
        from_[0] = a.L, from_[1] = a.a, from_[2] = a.b;
        delta_[0] = b.L - a.L, delta_[1] = b.a - a.a, delta_[2] = b.b - a.b;
        return;
    }
    HsvColor a = HsvFromColor(start), b = HsvFromColor(end);
    // An end without a hue (grey) or saturation (black) borrows it from the other end.
    if (!a.saturationDefined) {
        a.s = b.s;
    }
    if (!b.saturationDefined) {
        b.s = a.s;
    }
    if (!a.hueDefined) {
        a.h = b.h;
    }
    if (!b.hueDefined) {
        b.h = a.h;
    }
    // Hues 350 to 10 give -340, which becomes 20, so the fade passes through 360 instead of
    // running back through 180. A difference of exactly -180 becomes 180.
    double dh = b.h - a.h;
    if (dh > 180) {
        dh -= 360;
    } else if (dh <= -180) {
        dh += 360;
    }
    from_[0] = a.h, from_[1] = a.s, from_[2] = a.v;
    delta_[0] = dh, delta_[1] = b.s - a.s, delta_[2] = b.v - a.v;
}

ColorValue SpaceFade::Color() const {
    if (space_ == ColorSpace::Rgb) {
        return rgb_.Color();
    }
    // The ends are given, not recomputed: a round trip through doubles must not move them.
    if (k_ == 0) {
        return start_;
    }
    if (k_ == divisor_) {
        return end_;
    }
    // With first 10 and last 14 the divisor is 4, so position 11 has k_ = 1 and t = 0.25.
    const double t = static_cast<double>(k_) / static_cast<double>(divisor_);
    const double x = from_[0] + t * delta_[0];
    const double y = from_[1] + t * delta_[1];
    const double z = from_[2] + t * delta_[2];
    return space_ == ColorSpace::Oklab ? ColorFromOkLab({x, y, z}) : ColorFromHsv(x, y, z);
}

void SpaceFade::Advance() {
    if (space_ == ColorSpace::Rgb) {
        rgb_.Advance();
    } else {
        ++k_;
    }
}

}  // namespace vantrel
