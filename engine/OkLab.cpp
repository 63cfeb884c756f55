/*
 * Converts packed colours to OKLab and back, passing through linear light in both directions.
 */
#include "OkLab.h"

#include <cmath>

#include "SrgbTransfer.h"

namespace vantrel {

OkLabColor OkLabFromColor(ColorValue color) {
    const double r = SrgbToLinear(RedOf(color));
    const double g = SrgbToLinear(GreenOf(color));
    const double b = SrgbToLinear(BlueOf(color));
    // Each row's weights add up to about 1, so a grey (r = g = b) gives equal l, m and s, and a
    // and b near 0.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

ColorValue ColorFromOkLab(const OkLabColor& lab) {
    const RgbValues rgb = LinearRgbFromOkLab(lab);
    // Values outside 0 to 1 are passed on unclamped.
    return PackColor(LinearToSrgbPlain(rgb.r), LinearToSrgbPlain(rgb.g), LinearToSrgbPlain(rgb.b));
}

}  // namespace vantrel
