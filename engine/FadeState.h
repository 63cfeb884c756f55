#pragma once
// The fade state of one segment: three running component values and three steps.

#include <climits>
#include <cstdint>

#include "ColorValue.h"
#include "ExtendedArithmetic.h"

namespace vantrel {

class FadeState {
  public:
    FadeState() = default;
    // Segment from `first` to `last` (inclusive; `last` may be first - 1 for an empty one).
    FadeState(ColorValue start, ColorValue end, std::int64_t first, std::int64_t last);

    // The colour of the current position: each running value rounded, ties to even.
    ColorValue Color() const {
        return PackColor(static_cast<unsigned>(RoundHalfEven(m_value[0])),
                         static_cast<unsigned>(RoundHalfEven(m_value[1])),
                         static_cast<unsigned>(RoundHalfEven(m_value[2])));
    }
    // Moves to the next position: adds each step to its running value, the sum formed with a
    // 64-bit significand and rounded to a double. x + 0 is x in any precision, so components
    // that do not change are skipped; and where the result is known to grow by one exact
    // constant (see SlowAdvance), a plain exact double addition gives the same value.
    void Advance() {
        for (int c = 0; c < 3; ++c) {
            if (!m_moving[c]) {
                continue;
            }
            if (m_exactLeft[c] > 0) {
                m_value[c] += m_exactDelta[c];
                --m_exactLeft[c];
            } else {
                SlowAdvance(c);
            }
        }
    }

    double Value(int component) const { return m_value[component]; }
    double Step(int component) const { return m_step[component]; }

    // The per-position loop may take over the running values while every component just
    // adds its exact increment: for ExactRun() positions, value += ExactDelta(c) is the same
    // as Advance(). It hands the values back with EndExactRun.
    std::int64_t ExactRun() const {
        std::int64_t run = INT64_MAX;
        for (int c = 0; c < 3; ++c) {
            if (m_moving[c] && m_exactLeft[c] < run) {
                run = m_exactLeft[c];
            }
        }
        return run;
    }
    double ExactDelta(int c) const { return m_moving[c] ? m_exactDelta[c] : 0.0; }
    void EndExactRun(std::int64_t steps, double red, double green, double blue) {
        m_value[0] = red;
        m_value[1] = green;
        m_value[2] = blue;
        for (int c = 0; c < 3; ++c) {
            m_exactLeft[c] -= m_moving[c] ? steps : 0;
        }
    }

  private:
    void SlowAdvance(int c);

    double m_value[3] = {0, 0, 0};  // red, green, blue
    double m_step[3] = {0, 0, 0};
    bool m_moving[3] = {false, false, false};
    // The last increment seen, while the values stayed inside one binade (0 otherwise).
    double m_lastDelta[3] = {0, 0, 0};
    double m_exactDelta[3] = {0, 0, 0};
    std::int64_t m_exactLeft[3] = {0, 0, 0};  // additions known to increase by m_exactDelta
};

// The plain definition, one extended addition per position: the reference the faster
// FadeState must always agree with.
class ReferenceFade {
  public:
    ReferenceFade(ColorValue start, ColorValue end, std::int64_t first, std::int64_t last);
    ColorValue Color() const;
    void Advance();
    double Value(int component) const { return m_value[component]; }

  private:
    double m_value[3];
    double m_step[3];
};

}  // namespace vantrel
