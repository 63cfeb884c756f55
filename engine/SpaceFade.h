#pragma once
// The fade of one segment in a chosen colour space. In rgb it is exactly FadeState (the
// FONT-tag HTML's arithmetic). In oklab and hsv the k-th position of the segment (k = 0 for
// its first position) takes the fraction t = k / D, with D = last - first (1 when that is 0),
// the same D as the rgb step, so the first position gets the start colour and the last of a
// segment of two or more positions the end colour, exactly, as in rgb.
//   oklab: X = X1 + t * (X2 - X1) for each of L, a, b of the two end colours, then back to
//          8-bit sRGB (OkLab.h).
//   hsv:   saturation and value likewise; hue h1 + t * dh, dh = h2 - h1 brought into
//          (-180, 180] so the fade goes the shorter way round the circle (exactly opposite
//          hues go upwards); a grey end takes the hue of the other end, black its saturation
//          too, so grey to red only changes saturation and value, black to red only value.
//          Back to 8-bit sRGB by HsvColor.h.
// t, the products and the sums are IEEE doubles.

#include <cstdint>

#include "ColorSpace.h"
#include "FadeState.h"
#include "HsvColor.h"
#include "OkLab.h"

namespace vantrel {

class SpaceFade {
  public:
    SpaceFade() = default;
    SpaceFade(ColorSpace space, ColorValue start, ColorValue end, std::int64_t first,
              std::int64_t last);

    ColorValue Color() const;
    void Advance();

  private:
    ColorSpace space_ = ColorSpace::Rgb;
    FadeState rgb_;
    ColorValue start_ = 0;
    ColorValue end_ = 0;
    std::int64_t k_ = 0;
    std::int64_t divisor_ = 1;
    double from_[3] = {0, 0, 0};  // L, a, b or h, s, v
    double delta_[3] = {0, 0, 0};
};

}  // namespace vantrel
