// MiniMessage: colour tags (<red>, <color:red>, <colour:#ff0000>, <c:...>, <#ff0000>) in force
// until their closing tag or <reset>; decorations and the tags that only wrap text (hover,
// click, insertion, font) take no place; <newline> and <br> are line breaks. "\<" and "\\" are
// the characters themselves. A tag MiniMessage does not know stays in the text, as it shows it.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ColorNames.h"
#include "ColoredTextBuilder.h"
#include "Readers.h"

namespace vantrel {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for a negative value, which a byte
// above 127 becomes where char is signed.
std::string LowerText(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return lower;
}

// A tag's colour: a game colour name or #rrggbb.
OptionalColor TagColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        return SixHexDigits(text.substr(1));
    }
    return GameColorNamed(text);
}

bool IsColorTagName(const std::string& name) {
    return name == "color" || name == "colour" || name == "c";
}

// The name is taken by value so that the "!" can be cut from the copy: "!bold" is looked up as
// "bold".
bool IsWrappingTag(std::string name) {
    if (!name.empty() && name[0] == '!') {
        name.erase(0, 1);  // a negated decoration
    }
    static constexpr std::string_view kTags[] = {
        "bold",          "b",      "italic",     "em",  "i",     "underlined", "u",
        "strikethrough", "st",     "obfuscated", "obf", "hover", "click",      "insertion",
        "font",          "shadow", "!shadow",    "pre",
    };
    return std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags);
}

// Where the tag at input[at] ('<') ends (after its '>'), or 0: quoted arguments may hold '>'.
std::size_t TagEnd(std::string_view input, std::size_t at) {
    char quote = '\0';
    // The limit of 1024 bytes keeps a text full of unclosed '<' from being scanned to its end once
    // for each of them.
    for (std::size_t i = at + 1; i < input.size() && i < at + 1024; ++i) {
        const char c = input[i];
        if (quote != '\0') {
            // Skipping the byte after a backslash keeps an escaped quote from ending the argument.
            if (c == '\\') {
                ++i;
            } else if (c == quote) {
                quote = '\0';
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        } else if (c == '<' || c == '\n') {
            // This '<' is then plain text, and a second '<' gets its own turn as the start of a
            // tag.
            return 0;
        }
    }
    return 0;
}

}  // namespace

ColoredText ReadMiniMessage(std::string_view input) {
    ColoredTextBuilder out;
    std::vector<OptionalColor> colors;
    const auto setTop = [&] { out.SetColor(colors.empty() ? std::nullopt : colors.back()); };
    std::size_t i = 0;
    while (i < input.size()) {
        const char c = input[i];
        // A backslash before anything else, or at the very end, is no escape and goes on to the
        // text run below.
        if (c == '\\' && i + 1 < input.size() && (input[i + 1] == '<' || input[i + 1] == '\\')) {
            out.Append(input[i + 1]);
            i += 2;
            continue;
        }
        if (c != '<') {
            // The run starts one byte on, so a backslash that escapes nothing is copied and the
            // loop still advances.
            std::size_t next = i + 1;
            while (next < input.size() && input[next] != '<' && input[next] != '\\') {
                ++next;
            }
            out.Append(input.substr(i, next - i));
            i = next;
            continue;
        }
        const std::size_t end = TagEnd(input, i);
        // An end of i + 2 is "<>". Leaving it as text also ensures that inside holds at least one
        // character when inside[0] is read.
        if (end == 0 || end == i + 2) {
            out.Append('<');
            ++i;
            continue;
        }
        // For "<red>" at 0, end is 5 and inside is the 3 characters from 1, "red".
        const std::string_view inside = input.substr(i + 1, end - i - 2);
        const bool closing = inside[0] == '/';
        const std::string_view body = closing ? inside.substr(1) : inside;
        const std::size_t colon = body.find(':');
        const std::string name = LowerText(body.substr(0, colon));
        const std::string_view argument =
            colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1);
        bool taken = true;
        if (closing) {
            // The newest colour is dropped whichever colour the tag names. With no colour open the
            // tag still counts as taken and does not show in the text.
            if (TagColor(name) || IsColorTagName(name)) {
                if (!colors.empty()) {
                    colors.pop_back();
                }
                setTop();
            } else if (!IsWrappingTag(name)) {
                taken = false;
            }
        } else if (const OptionalColor color =
                       colon == std::string_view::npos ? TagColor(name) : std::nullopt) {
            colors.push_back(color);
            setTop();
        } else if (IsColorTagName(name) && TagColor(argument)) {
            // "<color:red>" arrives here with the name "color" and the argument "red". With an
            // unknown colour the tag falls through to the last branch and stays in the text.
            colors.push_back(TagColor(argument));
            setTop();
        } else if (name == "reset") {
            colors.clear();
            setTop();
        } else if (name == "newline" || name == "br") {
            out.Append('\n');
        } else if (!IsWrappingTag(name)) {
            taken = false;
        }
        if (taken) {
            i = end;
        } else {
            // Just the '<' is copied, so what follows it is read afresh, with its own escapes and
            // tags.
            out.Append('<');
            ++i;
        }
    }
    return out.Take();
}

}  // namespace vantrel
