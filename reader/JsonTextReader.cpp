// Minecraft's JSON text components: a string, an object (text, color, extra) or an array
// (its first element's style goes to the rest), nested; a child takes its parent's colour
// unless it names its own. Several components one after another (one a line, as in a file of
// them) read one after another; what does not read as a component stays in the text.

#include "ColorNames.h"
#include "ColoredTextBuilder.h"
#include "JsonValue.h"
#include "Readers.h"

namespace vantrel {

namespace {

// A component's own colour; `inherited` when it names none, none for "reset".
OptionalColor ColorOf(const JsonValue& component, OptionalColor inherited) {
    const JsonValue* color = component.Member("color");
    if (color == nullptr || color->kind == JsonValue::Kind::Array ||
        color->kind == JsonValue::Kind::Object) {
        return inherited;
    }
    if (color->text == "reset") {
        return std::nullopt;
    }
    if (!color->text.empty() && color->text[0] == '#') {
        if (const OptionalColor hex = SixHexDigits(std::string_view(color->text).substr(1))) {
            return hex;
        }
    }
    if (const OptionalColor named = GameColorNamed(color->text)) {
        return named;
    }
    return inherited;
}

// The text a component shows of its own, before its children.
const JsonValue* OwnText(const JsonValue& component) {
    for (const std::string_view key : {"text", "translate", "keybind", "selector"}) {
        if (const JsonValue* text = component.Member(key); text != nullptr &&
                                                           text->kind != JsonValue::Kind::Array &&
                                                           text->kind != JsonValue::Kind::Object) {
            return text;
        }
    }
    return nullptr;
}

void Emit(const JsonValue& component, OptionalColor inherited, ColoredTextBuilder& out) {
    switch (component.kind) {
        case JsonValue::Kind::String:
        case JsonValue::Kind::Scalar:
            out.SetColor(inherited);
            out.Append(component.text);
            return;
        case JsonValue::Kind::Array: {
            if (component.items.empty()) {
                return;
            }
            const JsonValue& first = component.items.front();
            Emit(first, inherited, out);
            const OptionalColor style =
                first.kind == JsonValue::Kind::Object ? ColorOf(first, inherited) : inherited;
            for (std::size_t i = 1; i < component.items.size(); ++i) {
                Emit(component.items[i], style, out);
            }
            return;
        }
        case JsonValue::Kind::Object: {
            const OptionalColor color = ColorOf(component, inherited);
            if (const JsonValue* text = OwnText(component)) {
                out.SetColor(color);
                out.Append(text->text);
            }
            if (const JsonValue* extra = component.Member("extra");
                extra != nullptr && extra->kind == JsonValue::Kind::Array) {
                for (const JsonValue& child : extra->items) {
                    Emit(child, color, out);
                }
            }
            return;
        }
    }
}

bool IsJsonBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

ColoredText ReadMinecraftJson(std::string_view input) {
    ColoredTextBuilder out;
    std::size_t at = 0;
    while (at < input.size()) {
        std::size_t start = at;
        while (start < input.size() && IsJsonBlank(input[start])) {
            ++start;
        }
        if (start == input.size()) {
            break;  // blanks after the last component belong to none
        }
        const std::optional<JsonParse> parse =
            input[start] == '{' || input[start] == '[' || input[start] == '"'
                ? ParseJson(input, start)
                : std::nullopt;
        if (!parse) {
            out.SetColor(std::nullopt);
            out.Append(input.substr(at));
            break;
        }
        // Components on lines of their own read as lines.
        if (!out.Empty() && input.substr(at, start - at).find('\n') != std::string_view::npos) {
            out.SetColor(std::nullopt);
            out.Append('\n');
        }
        Emit(parse->value, std::nullopt, out);
        at = parse->end;
    }
    return out.Take();
}

}  // namespace vantrel
