#pragma once
// HSV: hue in degrees [0, 360), saturation and value in 0..1, from and to 8-bit sRGB.
// Hue = 60 * ((g - b) / d mod 6, (b - r) / d + 2 or (r - g) / d + 4) for the largest of r, g,
// b (d = max - min); saturation = d / max; value = max / 255. A grey (d = 0) has no hue and
// black (max = 0) no saturation either: `hueDefined` / `saturationDefined` say so, and the
// fade takes the missing value from the other end of the segment.

#include <cmath>

#include "ColorValue.h"

namespace vantrel {

struct HsvColor {
    double h = 0;
    double s = 0;
    double v = 0;
    bool hueDefined = false;
    bool saturationDefined = false;
};

HsvColor HsvFromColor(ColorValue color);

// The hue brought into [0, 360): fmod, and 360 added to a negative remainder.
inline double NormalHue(double h) {
    h = std::fmod(h, 360.0);
    return h < 0 ? h + 360.0 : h;
}

// Red, green and blue in 0..1 (not clamped): sector i = floor(h / 60) of the normal hue,
// f = h / 60 - i, and the usual p, q, t of v.
inline RgbValues UnitRgbFromHsv(double h, double s, double v) {
    h = NormalHue(h);
    const double sector = std::floor(h / 60.0);
    const double f = h / 60.0 - sector;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (static_cast<int>(sector) % 6) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

// Each component of UnitRgbFromHsv rounded with SrgbComponent.
ColorValue ColorFromHsv(double h, double s, double v);

}  // namespace vantrel
