#include "GimpPalette.h"

#include <algorithm>
#include <cstdio>

namespace vantrel {

namespace {

constexpr std::string_view kHeader = "GIMP Palette";
constexpr std::string_view kBlanks = " \t";

std::string_view TrimBlanks(std::string_view text) {
    // Text of blanks alone has to leave early, because substr with npos as its start throws.
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string AtLine(std::size_t number) {
    return "Line " + std::to_string(number) + " of the palette";
}

// One component: decimal digits followed by a blank or the end of the line.
struct Component {
    unsigned value = 0;  // 256 stands for anything above 255
    bool read = false;
    std::string_view rest;  // the line after the component
};

Component ReadComponent(std::string_view line) {
    Component component;
    // On a line of blanks or an empty one the search gives npos; min turns that into the line's
    // length, so nothing past the end is removed.
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(kBlanks)));
    const std::size_t digits = std::min(line.size(), line.find_first_not_of("0123456789"));
    // A run of digits must end at a blank or the line's end: "12a" and "255,0,0" are refused
    // rather than read as 12 and 255.
    if (digits == 0 ||
        (digits < line.size() && kBlanks.find(line[digits]) == std::string_view::npos)) {
        return component;
    }
    for (const char digit : line.substr(0, digits)) {
        // Capping after every digit keeps long numbers from overflowing: "300" goes 3, 30, 256,
        // and further digits stay at 256.
        component.value = std::min(component.value * 10 + unsigned(digit - '0'), 256u);
    }
    component.read = true;
    component.rest = line.substr(digits);
    return component;
}

}  // namespace

ColorListResult ReadGimpPalette(std::string_view fileText) {
    if (fileText.starts_with("\xEF\xBB\xBF")) {
        fileText.remove_prefix(3);  // a byte-order mark some editors add
    }
    ColorListResult result;
    std::size_t number = 0;
    while (!fileText.empty()) {
        // A line ends at LF, CR LF or a lone CR (as old Mac editors save it).
        const std::size_t end = fileText.find_first_of("\r\n");
        const std::string_view line = fileText.substr(0, end);
        std::size_t next = end == std::string_view::npos ? fileText.size() : end + 1;
        // CR LF counts as one line end. Taken as two, it would add an empty line each time and the
        // line numbers in the errors would be wrong.
        if (end != std::string_view::npos && fileText[end] == '\r' && next < fileText.size() &&
            fileText[next] == '\n') {
            ++next;
        }
        fileText.remove_prefix(next);
        ++number;
        const std::string_view content = TrimBlanks(line);
        if (number == 1) {
            if (content != kHeader) {
                return ColorListResult::Failure(
                    AtLine(1) + " is " + QuoteExcerpt(content) +
                    ": this is not a GIMP palette, whose first line reads \"GIMP Palette\".");
            }
            continue;
        }
        // These lines are skipped wherever they stand after the header, and also when indented,
        // since content is already trimmed.
        if (content.empty() || content.starts_with('#') || content.starts_with("Name:") ||
            content.starts_with("Columns:")) {
            continue;
        }
        unsigned rgb[3] = {};
        std::string_view rest = content;
        // Whatever follows the third number is never looked at, so a name may hold anything,
        // digits included.
        for (unsigned& value : rgb) {
            const Component component = ReadComponent(rest);
            if (!component.read) {
                return ColorListResult::Failure(
                    AtLine(number) + ", " + QuoteExcerpt(content) +
                    ", is not a colour: a colour line holds red, green and blue (0 to 255) "
                    "and an optional name, such as \"255 128 0 Orange\".");
            }
            if (component.value > 255) {
                return ColorListResult::Failure(
                    AtLine(number) + ", " + QuoteExcerpt(content) +
                    ", holds a value above 255: red, green and blue go from 0 to 255.");
            }
            value = component.value;
            rest = component.rest;
        }
        result.colors.push_back(PackColor(rgb[0], rgb[1], rgb[2]));
    }
    // No line was counted, so the text was empty or held just a byte-order mark. Tested before the
    // colour count to give the more exact message.
    if (number == 0) {
        return ColorListResult::Failure(
            "The file is empty: a GIMP palette begins with the line \"GIMP Palette\".");
    }
    if (result.colors.empty()) {
        return ColorListResult::Failure("The palette holds no colours.");
    }
    return result;
}

std::string WriteGimpPalette(std::span<const ColorValue> colors, std::string_view name) {
    std::string shownName(name);
    // A line break in the name would end the "Name:" line and leave the rest to be read as a line
    // of its own. The cast keeps UTF-8 bytes from 0x80 up, which are negative where char is
    // signed, from counting as control characters.
    std::ranges::replace_if(
        shownName, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, ' ');
    std::string text = std::string(kHeader) + "\nName: " + std::string(TrimBlanks(shownName)) +
                       "\nColumns: " + std::to_string(std::min<std::size_t>(colors.size(), 16)) +
                       "\n#\n";
    for (const ColorValue color : colors) {
        // Three numbers of up to three digits and their separators take 12 characters and the
        // terminator.
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%3u %3u %3u\t", RedOf(color),
                                         GreenOf(color), BlueOf(color));
        text.append(line, static_cast<std::size_t>(length));
        text += ColorToHex(color) + "\n";
    }
    return text;
}

}  // namespace vantrel
