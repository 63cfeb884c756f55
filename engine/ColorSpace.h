#pragma once

namespace vantrel {

// The space in which a segment's colours are interpolated. Rgb is the exact extended-precision
// fade of the FONT-tag HTML; the others interpolate in another space and round back to sRGB.
enum class ColorSpace {
    Rgb,    // linear in the sRGB components, by repeated addition of the step
    Oklab,  // linear in OKLab (perceptually even steps)
    Hsv,    // linear in hue (the shorter way round), saturation and value
};

}  // namespace vantrel
