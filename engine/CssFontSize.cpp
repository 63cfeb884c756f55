/*
 * Reads a SIZE text by hand in one pass (blanks, sign, digits) and turns the resulting 1 to 7 into
 * CSS keywords. No digits means no size, which the declaration passes on as an empty string.
 */
#include "CssFontSize.h"

#include <algorithm>
#include <array>

namespace vantrel {

std::optional<int> LegacyFontSize(std::string_view sizeText) {
    std::size_t at = 0;
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
    };
    while (at < sizeText.size() && isBlank(sizeText[at])) {
        ++at;
    }
    int sign = 0;
    if (at < sizeText.size() && (sizeText[at] == '+' || sizeText[at] == '-')) {
        sign = sizeText[at] == '+' ? 1 : -1;
        ++at;
    }
    const std::size_t digitsAt = at;
    long long value = 0;
    while (at < sizeText.size() && sizeText[at] >= '0' && sizeText[at] <= '9') {
        // Anything past 7 clamps to 7, so stop growing before the number could overflow.
        value = std::min<long long>(value * 10 + (sizeText[at] - '0'), 1000);
        ++at;
    }
    // Covers an empty text, a lone sign and "+ 2", as blanks are not skipped after the sign.
    if (at == digitsAt) {
        return std::nullopt;
    }
    if (sign != 0) {
        // "+2" gives 5, while "-5" gives -2, which the clamp raises to 1.
        value = 3 + sign * value;
    }
    return static_cast<int>(std::clamp<long long>(value, 1, 7));
}

std::string CssFontSizeDeclaration(std::string_view sizeText) {
    static constexpr std::array<std::string_view, 7> kKeywords = {
        "x-small", "small", "medium", "large", "x-large", "xx-large", "xxx-large"};
    const std::optional<int> size = LegacyFontSize(sizeText);
    if (!size) {
        return {};
    }
    // CSS lets the last declaration a browser understands win, so the pixel size must come first.
    std::string declaration = *size == 7 ? "font-size:48px;" : "";
    return declaration + "font-size:" + std::string(kKeywords[static_cast<std::size_t>(*size - 1)]);
}

}  // namespace vantrel
