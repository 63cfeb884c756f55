/*
 * Reads the colour stops of the first linear-gradient in a text, in order, or gives a sentence for
 * the user saying why it could not. ReadCssGradient finds the function's closing parenthesis,
 * splits the inside at outer commas into arguments and those at blanks into tokens, then skips
 * each token that looks like a length and hands the others to ReadColor. The helpers pass views
 * into the caller's text, which has to outlive the call. They fail with nullopt, and a filled
 * `outOfRange` marks a number too large to hold, which gets its own message. Positions and alpha
 * are not kept.
 */
#include "CssGradient.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "CssNamedColors.h"
#include "HexDigits.h"

namespace vantrel {

namespace {

constexpr std::string_view kSpaces = " \t\r\n\f";

// Changes A to Z only, whatever the locale, which is enough for the CSS keywords compared here.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `text` is lowered before the comparison, so `prefix` has to be in lower case already; a
// capital in it would never match. EqualsNoCase and FindNoCase pass on the same rule.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, LowerAscii);
}

bool EqualsNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && StartsWithNoCase(text, word);
}

std::size_t FindNoCase(std::string_view text, std::string_view word) {
    // The sum on the left avoids subtracting sizes, which would wrap round to a huge number when
    // the text is shorter than the word.
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        if (StartsWithNoCase(text.substr(at), word)) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// Splits at the separators that are outside parentheses; empty parts are kept for commas and
// dropped for blanks.
std::vector<std::string_view> SplitOutside(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    // An empty part between commas is kept so that ReadCssGradient can report it, whereas a run of
    // blanks is just one gap.
    const bool keepEmpty = separators == ",";
    // The loop goes one step past the last character, so the final part is stored by the same
    // lines as the others. "90deg, rgb(1, 2, 3) 10%, red" gives three parts, since the commas
    // inside rgb() are met at depth 1.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] == '(') {
            ++depth;
        } else if (!end && text[i] == ')') {
            --depth;
        }
        if (end || (depth == 0 && separators.find(text[i]) != std::string_view::npos)) {
            const std::string_view part = TrimSpaces(text.substr(start, i - start));
            if (keepEmpty || !part.empty()) {
                parts.push_back(part);
            }
            start = i + 1;
        }
    }
    return parts;
}

// The colour of "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
std::optional<ColorValue> ReadHexColor(std::string_view token) {
    // ReadColor calls this only for a token that starts with "#", so there is a first character to
    // drop.
    std::string_view digits = token.substr(1);
    if (std::ranges::any_of(digits, [](char c) { return HexDigitValue(c) < 0; })) {
        return std::nullopt;
    }
    const auto digit = [&](std::size_t i) {
        return static_cast<unsigned>(HexDigitValue(digits[i]));
    };
    switch (digits.size()) {
        case 3:
        case 4:
            // One digit stands for itself doubled, and 17 times the digit does that: f is 15 * 17
            // = 255, and 8 is 136, or 0x88. A fourth digit, the alpha, has been checked as hex but
            // is not used.
            return PackColor(digit(0) * 17, digit(1) * 17, digit(2) * 17);
        case 6:
        case 8:
            return PackColor(digit(0) * 16 + digit(1), digit(2) * 16 + digit(3),
                             digit(4) * 16 + digit(5));
        default:
            return std::nullopt;
    }
}

// A number or percentage of rgb(); "none" is 0. nullopt when it is neither; `outOfRange` gets
// the text of a number that a double does not hold (1e309), so the message can name it rather
// than call the stop no colour.
std::optional<double> ReadComponentValue(std::string_view text, bool isAlpha,
                                         std::string_view& outOfRange) {
    if (StartsWithNoCase(text, "none") && text.size() == 4) {
        return 0.0;
    }
    const bool percent = text.ends_with('%');
    if (percent) {
        text.remove_suffix(1);
    }
    // std::from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // This test has to precede the general one below, which would refuse the same text without
    // naming it. It asks that the whole text was used up, so "1e309x" is treated as no number and
    // not as one out of range.
    if (!text.empty() && end == text.data() + text.size() &&
        (error == std::errc::result_out_of_range ||
         (error == std::errc() && !std::isfinite(value)))) {
        outOfRange = text;
        return std::nullopt;
    }
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // A percentage is scaled to the range of what it stands for: "50%" is 127.5 for a colour
    // component and 0.5 for alpha. Nothing is clamped here; the callers that use the value do
    // that.
    if (percent) {
        value = value * (isAlpha ? 1.0 : 255.0) / 100.0;
    }
    return value;
}

// A hue: a number of degrees, or an angle in deg, grad, rad or turn; "none" is 0.
std::optional<double> ReadHue(std::string_view text, std::string_view& outOfRange) {
    if (EqualsNoCase(text, "none")) {
        return 0.0;
    }
    struct Unit {
        std::string_view name;
        double degrees;
    };
    // "grad" has to come before "rad", because "100grad" ends in both. Matched as rad it would
    // leave "100g", which is no number; matched as grad it gives 100 * 0.9 = 90 degrees.
    constexpr Unit kUnits[] = {
        {"deg", 1.0}, {"grad", 0.9}, {"rad", 180.0 / 3.14159265358979323846}, {"turn", 360.0}};
    double scale = 1.0;
    for (const Unit& unit : kUnits) {
        if (text.size() > unit.name.size() &&
            EqualsNoCase(text.substr(text.size() - unit.name.size()), unit.name)) {
            text.remove_suffix(unit.name.size());
            scale = unit.degrees;
            break;
        }
    }
    // A hue has no percentage form, and ReadComponentValue would accept one, so it is refused
    // first.
    if (text.ends_with('%')) {
        return std::nullopt;
    }
    const auto value = ReadComponentValue(text, true, outOfRange);
    return value ? std::optional<double>(*value * scale) : std::nullopt;
}

// Saturation or lightness: a percentage, or (in the space-separated form) the same number
// without its sign; 0..1 after clamping.
std::optional<double> ReadHslPercent(std::string_view text, std::string_view& outOfRange) {
    if (EqualsNoCase(text, "none")) {
        return 0.0;
    }
    // With the sign gone, "50%" and "50" are read alike, both giving 0.5, and "150%" is clamped to
    // 1.
    if (text.ends_with('%')) {
        text.remove_suffix(1);
    }
    const auto value = ReadComponentValue(text, true, outOfRange);
    return value ? std::optional<double>(std::clamp(*value, 0.0, 100.0) / 100.0) : std::nullopt;
}

// The arguments of rgb() or hsl(): three values, and the alpha after "/" or as a fourth value.
std::optional<std::vector<std::string_view>> FunctionValues(std::string_view token,
                                                            std::string_view& outOfRange) {
    const std::size_t open = token.find('(');
    if (open == std::string_view::npos || !token.ends_with(')')) {
        return std::nullopt;
    }
    std::string_view inside = token.substr(open + 1, token.size() - open - 2);
    std::string_view alpha;
    // The alpha is cut off before the split, so in "rgb(1 2 3 / 50%)" the slash and "50%" are not
    // counted among the values.
    if (const std::size_t slash = inside.find('/'); slash != std::string_view::npos) {
        alpha = TrimSpaces(inside.substr(slash + 1));
        inside = inside.substr(0, slash);
    }
    // One comma anywhere makes commas the only separators. "1, 2 3" then gives two parts and is
    // refused, so the two forms cannot be mixed.
    std::vector<std::string_view> values =
        SplitOutside(inside, inside.find(',') != std::string_view::npos ? "," : " \t\r\n\f");
    if (values.size() == 4 && alpha.empty()) {
        alpha = values.back();
        values.pop_back();
    }
    // The alpha is read only to check it: a malformed one makes the whole colour unreadable, a
    // good one is dropped.
    if (values.size() != 3 || (!alpha.empty() && !ReadComponentValue(alpha, true, outOfRange))) {
        return std::nullopt;
    }
    return values;
}

// hsl(H, S%, L%), hsla(H, S%, L%, A), hsl(H S L / A), converted as CSS Color 4 does.
std::optional<ColorValue> ReadHslFunction(std::string_view token, std::string_view& outOfRange) {
    const auto values = FunctionValues(token, outOfRange);
    if (!values) {
        return std::nullopt;
    }
    const auto hue = ReadHue((*values)[0], outOfRange);
    const auto saturation = ReadHslPercent((*values)[1], outOfRange);
    const auto lightness = ReadHslPercent((*values)[2], outOfRange);
    if (!hue || !saturation || !lightness) {
        return std::nullopt;
    }
    // std::fmod keeps the sign of its first argument, so -90 degrees stays -90 and needs the 360
    // added to become 270.
    double h = std::fmod(*hue, 360.0);
    if (h < 0) {
        h += 360.0;
    }
    const double a = *saturation * std::min(*lightness, 1.0 - *lightness);
    // Each channel is the lightness moved up or down by at most `a`, with `n` setting where on the
    // hue circle it peaks. For hsl(120, 100%, 25%), `a` is 0.25 and h / 30 is 4. Red has k = 4 and
    // gives 0.25 - 0.25 = 0, green has k = 0 and gives 0.5, which rounds to 128, and blue has k =
    // 8 and gives 0.
    const auto channel = [&](double n) {
        const double k = std::fmod(n + h / 30.0, 12.0);
        const double value = *lightness - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
        return static_cast<unsigned>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
    };
    return PackColor(channel(0), channel(8), channel(4));
}

// rgb(R, G, B), rgba(R, G, B, A), rgb(R G B / A): components clamp to 0..255 as in CSS.
std::optional<ColorValue> ReadRgbFunction(std::string_view token, std::string_view& outOfRange) {
    const auto values = FunctionValues(token, outOfRange);
    if (!values) {
        return std::nullopt;
    }
    unsigned rgb[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = ReadComponentValue((*values)[i], false, outOfRange);
        if (!value) {
            return std::nullopt;
        }
        // Clamping comes before rounding and the cast, so "-5" becomes 0 instead of wrapping to a
        // huge unsigned number, "300" becomes 255 and "127.5" becomes 128.
        rgb[i] = static_cast<unsigned>(std::lround(std::clamp(*value, 0.0, 255.0)));
    }
    return PackColor(rgb[0], rgb[1], rgb[2]);
}

bool IsDirectionWord(std::string_view token) {
    return std::ranges::any_of(
        std::initializer_list<std::string_view>{"to", "in", "left", "right", "top", "bottom"},
        [token](std::string_view word) { return EqualsNoCase(token, word); });
}

// Function colours are recognised by their opening alone. In a first argument such as "10% rgb(1,
// 2)" the broken colour thus still counts as one and is reported, not passed over with the
// direction.
bool LooksLikeColor(std::string_view token) {
    return token.starts_with('#') || StartsWithNoCase(token, "rgb(") ||
           StartsWithNoCase(token, "rgba(") || StartsWithNoCase(token, "hsl(") ||
           StartsWithNoCase(token, "hsla(") || CssNamedColor(token).has_value();
}

// The opening settles which reader is used, and its answer is final: a bad "#" value or function
// is not tried as a colour name afterwards.
std::optional<ColorValue> ReadColor(std::string_view token, std::string_view& outOfRange) {
    if (token.starts_with('#')) {
        return ReadHexColor(token);
    }
    if (StartsWithNoCase(token, "rgb(") || StartsWithNoCase(token, "rgba(")) {
        return ReadRgbFunction(token, outOfRange);
    }
    if (StartsWithNoCase(token, "hsl(") || StartsWithNoCase(token, "hsla(")) {
        return ReadHslFunction(token, outOfRange);
    }
    return CssNamedColor(token);
}

// Positions and angles: "50%", "10px", "-0.5turn", "calc(...)".
bool LooksLikeLength(std::string_view token) {
    // The first character decides, and the unit is not checked. Hex colours, colour functions and
    // colour names start with "#" or a letter, so they are not taken for lengths.
    return (!token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) ||
                               token[0] == '.' || token[0] == '-' || token[0] == '+')) ||
           StartsWithNoCase(token, "calc(");
}

}  // namespace

ColorListResult ReadCssGradient(std::string_view text) {
    constexpr std::string_view kFunction = "linear-gradient(";
    // The name is looked for anywhere in the text, so a whole CSS rule can be given, and prefixed
    // or repeating forms that end in the same name match as well.
    const std::size_t at = FindNoCase(text, kFunction);
    if (at == std::string_view::npos) {
        return ColorListResult::Failure(
            "The text holds no CSS linear-gradient(...), such as "
            "\"linear-gradient(90deg, #ff8a00, rgb(229, 46, 113))\".");
    }
    const std::size_t open = at + kFunction.size();
    // The depth starts at 1 for the parenthesis that ends kFunction. The loop leaves `close` one
    // past the matching parenthesis, hence the length close - 1 - open: for "linear-gradient(red)"
    // that is 20 - 1 - 16 = 3.
    int depth = 1;
    std::size_t close = open;
    for (; close < text.size() && depth > 0; ++close) {
        depth += text[close] == '(' ? 1 : text[close] == ')' ? -1 : 0;
    }
    if (depth > 0) {
        return ColorListResult::Failure("The linear-gradient( is not closed with \")\".");
    }
    const std::vector<std::string_view> arguments =
        SplitOutside(text.substr(open, close - 1 - open), ",");
    ColorListResult result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::vector<std::string_view> tokens = SplitOutside(arguments[i], kSpaces);
        if (tokens.empty()) {
            return ColorListResult::Failure(
                "The linear-gradient has an empty part between "
                "commas, or a comma at its start or end.");
        }
        // A direction ("to right", "45deg", the prefixed forms' "left") or interpolation ("in
        // oklab") comes first, if at all.
        if (i == 0 && std::ranges::none_of(tokens, LooksLikeColor) &&
            (LooksLikeLength(tokens[0]) || IsDirectionWord(tokens[0]))) {
            continue;
        }
        // Stays empty for an argument made of lengths alone, such as the hint "30%", which then
        // adds no colour. A stop with two positions, "red 10% 30%", adds its colour once.
        std::optional<ColorValue> stopColor;
        for (const std::string_view token : tokens) {
            if (LooksLikeLength(token)) {
                continue;  // a position, or a colour hint on its own
            }
            // Stops are numbered by the colours found so far, so directions and hints do not
            // count: in "90deg, red, 30%, bleu" the faulty one is stop 2.
            const std::string where = "Stop " + std::to_string(result.colors.size() + 1) +
                                      " of the gradient, " + QuoteExcerpt(token);
            if (stopColor) {
                return ColorListResult::Failure(
                    where + ", follows another colour: stops are separated by commas.");
            }
            std::string_view outOfRange;
            stopColor = ReadColor(token, outOfRange);
            // Asked before the general message, because an out-of-range number also leaves
            // `stopColor` empty.
            if (!stopColor && !outOfRange.empty()) {
                return ColorListResult::Failure(
                    where + ", holds " + QuoteExcerpt(outOfRange) +
                    ", a number out of range: red, green and blue go from 0 to 255 (or 0% to "
                    "100%), alpha from 0 to 1.");
            }
            if (!stopColor) {
                return ColorListResult::Failure(
                    where +
                    ", is not a colour Vantrel reads: use #RGB, #RRGGBB (alpha digits are "
                    "ignored), rgb(R, G, B), hsl(H, S%, L%) or a CSS colour name.");
            }
        }
        if (stopColor) {
            result.colors.push_back(*stopColor);
        }
    }
    // Reached with no colours when there was only a direction or lengths, as in
    // "linear-gradient(90deg)". Empty parentheses are reported earlier, as an empty part.
    if (result.colors.empty()) {
        return ColorListResult::Failure("The linear-gradient holds no colour stops.");
    }
    return result;
}

}  // namespace vantrel
