#pragma once
// An 8-bit component computed from a double by a rising curve (the sRGB transfer curve with
// its rounding, or a plain scaling), replaced by a search over the 255 places where the
// component steps up. Each place is the least double that gives the higher component, found
// once from the curve itself, so the search gives the curve's own result. Values within a hair
// of a step (far closer than any rounding in the curve could matter) go to the curve itself.

#include <array>

namespace vantrel {

class ComponentThresholds {
  public:
    using Curve = unsigned (*)(double value);

    // `curve` must give 0 at 0 and below, 255 at 1 and above, and never fall.
    explicit ComponentThresholds(Curve curve);

    // curve(value), for any double.
    unsigned Encode(double value) const {
        const unsigned component = Below(value);
        return Clear(component, value, value) ? component : m_curve(value);  // NaN, or a hair
    }

    // Whether every double from `low` to `high` gives `component` (0..255), with no step or
    // hair between them.
    bool Keeps(unsigned component, double low, double high) const {
        return low <= high && Clear(component, low, high);  // false for NaN
    }

    // Where component `c` (1..255) begins.
    double Step(unsigned c) const { return m_step[c]; }

  private:
    // The number of steps at or below `value`: its component, unless it is within a hair.
    unsigned Below(double value) const {
        unsigned component = 0;
        for (unsigned step = 128; step != 0; step >>= 1) {
            if (value >= m_step[component + step]) {
                component += step;
            }
        }
        return component;
    }
    // Whether `low` and `high` lie more than a hair inside `component`'s interval.
    bool Clear(unsigned component, double low, double high) const {
        return low - m_step[component] > m_hair[component] &&
               m_step[component + 1] - high > m_hair[component + 1];
    }

    Curve m_curve;
    std::array<double, 257> m_step;  // m_step[0] = -infinity, m_step[256] = +infinity
    std::array<double, 257> m_hair;
};

}  // namespace vantrel
