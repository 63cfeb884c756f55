#pragma once
// The gradients that come with the program: named colour lists to start from.

#include <span>
#include <string_view>

#include "ColorValue.h"

namespace vantrel {

struct BuiltInGradient {
    std::string_view name;
    std::span<const ColorValue> colors;
};

// In the order a menu shows them.
std::span<const BuiltInGradient> BuiltInGradients();

// The built-in gradient of that name, compared without regard to ASCII case (as the user's own
// gradients are, being registry keys); nullptr when there is none.
const BuiltInGradient* FindBuiltInGradient(std::string_view name);

}  // namespace vantrel
