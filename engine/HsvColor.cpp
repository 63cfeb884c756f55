/*
 * Converts packed 8-bit colours to HSV and back, working in integers until the divisions so that
 * the tests for grey and black are exact.
 */
#include "HsvColor.h"

#include <algorithm>

#include "SrgbComponent.h"

namespace vantrel {

HsvColor HsvFromColor(ColorValue color) {
    const int r = RedOf(color), g = GreenOf(color), b = BlueOf(color);
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int d = max - min;
    HsvColor hsv;
    hsv.v = max / 255.0;
    hsv.saturationDefined = max != 0;
    hsv.s = max != 0 ? static_cast<double>(d) / max : 0.0;
    hsv.hueDefined = d != 0;
    if (d != 0) {
        double h;
        if (max == r) {
            h = static_cast<double>(g - b) / d;
            // Reds leaning towards blue come out negative: (255, 0, 128) gives about -0.50, which
            // becomes 5.50 and a hue near 330 degrees.
            if (h < 0) {
                h += 6;
            }
        } else if (max == g) {
            h = static_cast<double>(b - r) / d + 2;
        } else {
            h = static_cast<double>(r - g) / d + 4;
        }
        hsv.h = 60 * h;
    }
    return hsv;
}

ColorValue ColorFromHsv(double h, double s, double v) {
    const RgbValues rgb = UnitRgbFromHsv(h, s, v);
    return PackColor(SrgbComponent(rgb.r), SrgbComponent(rgb.g), SrgbComponent(rgb.b));
}

}  // namespace vantrel
