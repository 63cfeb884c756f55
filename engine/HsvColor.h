#pragma once
// HSV: hue in degrees [0, 360), saturation and value in 0..1, from and to 8-bit sRGB.
// Hue = 60 * ((g - b) / d mod 6, (b - r) / d + 2 or (r - g) / d + 4) for the largest of r, g,
// b (d = max - min); saturation = d / max; value = max / 255. A grey (d = 0) has no hue and
// black (max = 0) no saturation either: `hueDefined` / `saturationDefined` say so, and the
// fade takes the missing value from the other end of the segment.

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
// Sector i = floor(h / 60), f = h / 60 - i, and the usual p, q, t of v; each component
// rounded with SrgbComponent.
ColorValue ColorFromHsv(double h, double s, double v);

}  // namespace vantrel
