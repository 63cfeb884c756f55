/*
 * Holds the gradient table and looks names up in it. The colour lists, the table and the views
 * into them are constants with static storage, so what both public functions hand out stays valid
 * for the whole run. A lookup walks the table from the front and gives the first match.
 */
#include "BuiltInGradients.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr ColorValue Rgb(std::uint32_t hex) {
    // The shifted values are not masked: 0xFF7F00 passes 0xFF, 0xFF7F and 0xFF7F00, so this relies
    // on PackColor keeping the low byte of each, 0xFF, 0x7F and 0x00.
    return PackColor(hex >> 16, hex >> 8, hex);
}

constexpr ColorValue kRainbow[] = {Rgb(0xFF0000), Rgb(0xFF7F00), Rgb(0xFFFF00), Rgb(0x00FF00),
                                   Rgb(0x0000FF), Rgb(0x4B0082), Rgb(0x8B00FF)};
constexpr ColorValue kSunset[] = {Rgb(0x3A1C71), Rgb(0xD76D77), Rgb(0xFFAF7B)};
constexpr ColorValue kPastels[] = {Rgb(0xFFB3BA), Rgb(0xFFDFBA), Rgb(0xFFFFBA), Rgb(0xBAFFC9),
                                   Rgb(0xBAE1FF)};
constexpr ColorValue kOcean[] = {Rgb(0x00204A), Rgb(0x005F8F), Rgb(0x00A6C8), Rgb(0x7FE3F0)};
constexpr ColorValue kForest[] = {Rgb(0x0B3D0B), Rgb(0x2E7D32), Rgb(0x8BC34A), Rgb(0xD4E157)};
constexpr ColorValue kFire[] = {Rgb(0x400000), Rgb(0xB30000), Rgb(0xFF4500), Rgb(0xFFA500),
                                Rgb(0xFFFF66)};
constexpr ColorValue kIce[] = {Rgb(0xFFFFFF), Rgb(0xC8EEFF), Rgb(0x5BC0EB), Rgb(0x1E5AA8)};
constexpr ColorValue kGrayscale[] = {Rgb(0x000000), Rgb(0xFFFFFF)};
constexpr ColorValue kCandy[] = {Rgb(0xFF4FA3), Rgb(0xFFD1E8), Rgb(0x7FDBFF)};
constexpr ColorValue kNeon[] = {Rgb(0xFF00FF), Rgb(0x00FFFF), Rgb(0x39FF14)};
constexpr ColorValue kAutumn[] = {Rgb(0x7F2704), Rgb(0xD94801), Rgb(0xFD8D3C), Rgb(0xFDD0A2)};
constexpr ColorValue kLavender[] = {Rgb(0xE6E6FA), Rgb(0xB39DDB), Rgb(0x7E57C2)};

// The order here is the order callers get from BuiltInGradients.
constexpr BuiltInGradient kGradients[] = {
    {"Rainbow", kRainbow}, {"Sunset", kSunset}, {"Pastels", kPastels}, {"Ocean", kOcean},
    {"Forest", kForest},   {"Fire", kFire},     {"Ice", kIce},         {"Grayscale", kGrayscale},
    {"Candy", kCandy},     {"Neon", kNeon},     {"Autumn", kAutumn},   {"Lavender", kLavender},
};

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Folds a to z alone, whatever the locale; other bytes must match exactly.
    const auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; };
    // Lengths must agree too: "fire" finds "Fire", but "fir" does not.
    return std::ranges::equal(a, b, {}, fold, fold);
}

}  // namespace

std::span<const BuiltInGradient> BuiltInGradients() {
    return kGradients;
}

const BuiltInGradient* FindBuiltInGradient(std::string_view name) {
    const auto found = std::ranges::find_if(kGradients, [name](const BuiltInGradient& g) {
        return SameIgnoringAsciiCase(g.name, name);
    });
    // The iterator of an array is a plain pointer, so a match is returned as the table entry
    // itself, not a copy.
    return found == std::end(kGradients) ? nullptr : found;
}

}  // namespace vantrel
