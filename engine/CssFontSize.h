#pragma once
// The CSS font size that a FONT tag's SIZE text means, as browsers read it: leading blanks
// skipped, an optional + or - (relative to the base size 3), the digits that follow (anything
// after them ignored), the result clamped to 1..7 and mapped to x-small, small, medium, large,
// x-large, xx-large, xxx-large. A text without digits means no size at all.

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// 1..7, or nothing when the text sets no size.
std::optional<int> LegacyFontSize(std::string_view sizeText);
// The declaration(s) for the style attribute, e.g. "font-size:x-small"; empty for no size.
// Size 7 also carries 48px first, for browsers that lack the xxx-large keyword.
std::string CssFontSizeDeclaration(std::string_view sizeText);

}  // namespace vantrel
