#pragma once
// Colour lists shown as their hex texts, so a failing comparison reads as colours.

#include <string>
#include <vector>

#include "ColorValue.h"

namespace vantrel {

inline std::vector<std::string> HexTexts(const std::vector<ColorValue>& colors) {
    std::vector<std::string> texts;
    for (const ColorValue color : colors) {
        texts.push_back(ColorToHex(color));
    }
    return texts;
}

}  // namespace vantrel
