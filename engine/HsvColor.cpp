#include "HsvColor.h"

#include <algorithm>
#include <cmath>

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
    h = std::fmod(h, 360.0);
    if (h < 0) {
        h += 360.0;
    }
    const double sector = std::floor(h / 60.0);
    const double f = h / 60.0 - sector;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    double r, g, b;
    switch (static_cast<int>(sector) % 6) {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
    }
    return PackColor(SrgbComponent(r), SrgbComponent(g), SrgbComponent(b));
}

}  // namespace vantrel
