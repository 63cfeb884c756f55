#pragma once
// OKLab, a perceptual colour space: equal distances look like equal differences, so a fade
// through it keeps an even brightness (red to blue passes a clear purple, not a dark one).
//
// sRGB component -> linear light (SrgbTransfer.h), then the published OKLab matrices (LMS,
// cube root, Lab) and their inverses back, then linear light -> sRGB component. All in IEEE
// doubles.

#include "ColorValue.h"

namespace vantrel {

struct OkLabColor {
    double L = 0;
    double a = 0;
    double b = 0;
};

OkLabColor OkLabFromColor(ColorValue color);

// Linear-light red, green and blue of an OKLab colour, out of gamut as they come.
inline RgbValues LinearRgbFromOkLab(const OkLabColor& lab) {
    const double l1 = lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m1 = lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s1 = lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    const double l = l1 * l1 * l1;
    const double m = m1 * m1 * m1;
    const double s = s1 * s1 * s1;
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

// The 8-bit colour, by the plain formulas.
ColorValue ColorFromOkLab(const OkLabColor& lab);

}  // namespace vantrel
