#pragma once
// OKLab, a perceptual colour space: equal distances look like equal differences, so a fade
// through it keeps an even brightness (red to blue passes a clear purple, not a dark one).
//
// sRGB component c (0..255) -> c/255 -> linear: c <= 0.04045 ? c/12.92 : ((c+0.055)/1.055)^2.4,
// then the published OKLab matrices (LMS, cube root, Lab) and their inverses back; linear ->
// sRGB: c <= 0.0031308 ? 12.92c : 1.055 c^(1/2.4) - 0.055; clamped to 0..1, times 255, rounded
// to the nearest integer, ties to even. All in IEEE doubles.

#include "ColorValue.h"

namespace vantrel {

struct OkLabColor {
    double L = 0;
    double a = 0;
    double b = 0;
};

OkLabColor OkLabFromColor(ColorValue color);
ColorValue ColorFromOkLab(const OkLabColor& lab);

}  // namespace vantrel
