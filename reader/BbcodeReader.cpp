// BBCode as boards take it: [color=NAME], [color=#RGB], [color=#RRGGBB] (quoted or not; also
// [colour=...]), closed by [/color]; the common formatting tags take no place in the text.
// A tag that is not one of these, a colour that does not read, and a closing tag with nothing
// to close stay in the text, as a board shows them.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ColorNames.h"
#include "ColoredTextBuilder.h"
#include "Readers.h"

namespace vantrel {

namespace {

std::string LowerName(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return lower;
}

bool IsFormattingTag(const std::string& name) {
    static constexpr std::string_view kTags[] = {
        "b",         "i",    "u",      "s",       "strike", "font",    "size",
        "center",    "left", "right",  "justify", "sup",    "sub",     "url",
        "highlight", "glow", "shadow", "tt",      "indent", "spoiler",
    };
    return std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags);
}

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

}  // namespace

ColoredText ReadBbcode(std::string_view input) {
    ColoredTextBuilder out;
    std::vector<OptionalColor> stack;
    std::size_t i = 0;
    while (i < input.size()) {
        if (input[i] != '[') {
            const std::size_t next = std::min(input.find('[', i), input.size());
            out.Append(input.substr(i, next - i));
            i = next;
            continue;
        }
        // A tag is short and on one line.
        const std::size_t close = input.substr(0, std::min(input.size(), i + 256)).find(']', i);
        const std::size_t lineEnd = input.find_first_of("\r\n[", i + 1);
        if (close == std::string_view::npos ||
            (lineEnd != std::string_view::npos && lineEnd < close)) {
            out.Append('[');
            ++i;
            continue;
        }
        const std::string_view inside = input.substr(i + 1, close - i - 1);
        const bool closing = !inside.empty() && inside[0] == '/';
        const std::string_view body = closing ? inside.substr(1) : inside;
        const std::size_t equals = body.find('=');
        const std::string name = LowerName(body.substr(0, equals));
        bool taken = false;
        if (name == "color" || name == "colour") {
            if (closing && !stack.empty()) {
                stack.pop_back();
                taken = true;
            } else if (!closing && equals != std::string_view::npos) {
                if (const OptionalColor color = ParseCssColor(Unquoted(body.substr(equals + 1)))) {
                    stack.push_back(color);
                    taken = true;
                }
            }
            out.SetColor(stack.empty() ? std::nullopt : stack.back());
        } else if (IsFormattingTag(name)) {
            taken = true;
        }
        if (taken) {
            i = close + 1;
        } else {
            out.Append('[');
            ++i;
        }
    }
    return out.Take();
}

}  // namespace vantrel
