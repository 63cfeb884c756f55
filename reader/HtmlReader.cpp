// HTML as pages, programs and people write it: FONT COLOR and style="color:..." on any
// element, nested, attributes in any order and case, character references, <br>. Text is
// kept as it is written (no collapsing of blanks): a raw line break right after a <br> is
// that <br>'s line break, as our own writers put one there.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ColorNames.h"
#include "ColoredTextBuilder.h"
#include "Readers.h"

namespace vantrel {

namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
std::string LowerCopy(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return lower;
}

struct Attribute {
    std::string name{};
    std::string_view value{};
};

struct Tag {
    std::string name{};
    bool closing = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes{};
    std::size_t end = 0;  // just after its '>'
};

// The tag at input[at] ('<'), or nothing when no complete tag starts there.
std::optional<Tag> ParseTag(std::string_view input, std::size_t at) {
    Tag tag;
    std::size_t i = at + 1;
    if (i < input.size() && input[i] == '/') {
        tag.closing = true;
        ++i;
    }
    if (i >= input.size() || !IsNameStart(input[i])) {
        return std::nullopt;
    }
    const std::size_t nameStart = i;
    while (i < input.size() && !IsBlank(input[i]) && input[i] != '>' && input[i] != '/') {
        ++i;
    }
    tag.name = LowerCopy(input.substr(nameStart, i - nameStart));
    while (i < input.size()) {
        const char c = input[i];
        if (c == '>') {
            tag.end = i + 1;
            return tag;
        }
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == '/') {
            tag.selfClosing = i + 1 < input.size() && input[i + 1] == '>';
            ++i;
            continue;
        }
        Attribute attribute;
        const std::size_t attributeStart = i;
        while (i < input.size() && !IsBlank(input[i]) && input[i] != '>' && input[i] != '=' &&
               !(input[i] == '/' && i + 1 < input.size() && input[i + 1] == '>')) {
            ++i;
        }
        attribute.name = LowerCopy(input.substr(attributeStart, i - attributeStart));
        std::size_t j = i;
        while (j < input.size() && IsBlank(input[j])) {
            ++j;
        }
        if (j < input.size() && input[j] == '=') {
            ++j;
            while (j < input.size() && IsBlank(input[j])) {
                ++j;
            }
            if (j < input.size() && (input[j] == '"' || input[j] == '\'')) {
                const std::size_t close = input.find(input[j], j + 1);
                if (close == std::string_view::npos) {
                    return std::nullopt;
                }
                attribute.value = input.substr(j + 1, close - j - 1);
                j = close + 1;
            } else {
                const std::size_t valueStart = j;
                while (j < input.size() && !IsBlank(input[j]) && input[j] != '>') {
                    ++j;
                }
                attribute.value = input.substr(valueStart, j - valueStart);
            }
            i = j;
        }
        if (i == attributeStart) {
            ++i;  // a lone '=' or the like: passed over
        }
        tag.attributes.push_back(std::move(attribute));
    }
    return std::nullopt;
}

// The colour of a style attribute's color property, the last one given.
OptionalColor StyleColor(std::string_view style) {
    OptionalColor color;
    while (!style.empty()) {
        const std::size_t semicolon = style.find(';');
        std::string_view declaration = style.substr(0, semicolon);
        style =
            semicolon == std::string_view::npos ? std::string_view{} : style.substr(semicolon + 1);
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string property = LowerCopy(declaration.substr(0, colon));
        property.erase(std::remove_if(property.begin(), property.end(), IsBlank), property.end());
        if (property != "color") {
            continue;
        }
        std::string_view value = declaration.substr(colon + 1);
        if (const std::size_t important = LowerCopy(value).find("!important");
            important != std::string::npos) {
            value = value.substr(0, important);
        }
        if (const OptionalColor parsed = ParseCssColor(value)) {
            color = parsed;
        }
    }
    return color;
}

struct NamedReference {
    std::string_view name;
    std::uint32_t codePoint;
};
constexpr NamedReference kReferences[] = {
    {"amp", '&'},      {"lt", '<'},        {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},     {"reg", 0xAE},     {"trade", 0x2122}, {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013},  {"laquo", 0xAB},   {"raquo", 0xBB},   {"lsquo", 0x2018},
    {"rsquo", 0x2019}, {"ldquo", 0x201C},  {"rdquo", 0x201D}, {"bull", 0x2022},  {"middot", 0xB7},
    {"euro", 0x20AC},  {"pound", 0xA3},    {"yen", 0xA5},     {"cent", 0xA2},    {"sect", 0xA7},
    {"deg", 0xB0},     {"plusmn", 0xB1},   {"times", 0xD7},   {"divide", 0xF7},  {"para", 0xB6},
    {"shy", 0xAD},     {"hearts", 0x2665}, {"star", 0x2606},  {"larr", 0x2190},  {"rarr", 0x2192},
    {"uarr", 0x2191},  {"darr", 0x2193},   {"iexcl", 0xA1},   {"iquest", 0xBF},  {"szlig", 0xDF},
};

// A character reference at input[at] ('&'): its code point and length, or nothing.
std::optional<std::pair<std::uint32_t, std::size_t>> ParseReference(std::string_view input,
                                                                    std::size_t at) {
    // Looked for nearby only: a long text of '&' stays linear.
    const std::size_t semicolon = input.substr(0, std::min(input.size(), at + 34)).find(';', at);
    if (semicolon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view body = input.substr(at + 1, semicolon - at - 1);
    const std::size_t length = semicolon - at + 1;
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x' || body[1] == 'X';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (const char digit : digits) {
            const int d =
                hex ? HexValue(digit)
                    : (std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : -1);
            if (d < 0) {
                return std::nullopt;
            }
            value = std::min<std::uint32_t>(
                value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d), 0x110000);
        }
        return std::pair{value == 0 ? 0xFFFDu : value, length};
    }
    for (const NamedReference& reference : kReferences) {
        if (reference.name == body ||
            (reference.codePoint < 0x80 && LowerCopy(body) == reference.name)) {
            return std::pair{reference.codePoint, length};
        }
    }
    return std::nullopt;
}

bool IsVoidElement(const std::string& name) {
    static constexpr std::string_view kVoid[] = {"area",  "base",   "br",    "col",  "embed",
                                                 "hr",    "img",    "input", "link", "meta",
                                                 "param", "source", "track", "wbr",  "basefont"};
    return std::find(std::begin(kVoid), std::end(kVoid), name) != std::end(kVoid);
}
// Elements whose content is never shown as text.
bool HidesContent(const std::string& name) {
    return name == "script" || name == "style" || name == "head" || name == "title";
}
// Elements a browser ends with a line break.
bool EndsLine(const std::string& name) {
    static constexpr std::string_view kBlocks[] = {"p",  "div", "li", "tr", "h1",  "h2",
                                                   "h3", "h4",  "h5", "h6", "pre", "blockquote"};
    return std::find(std::begin(kBlocks), std::end(kBlocks), name) != std::end(kBlocks);
}

class HtmlReader {
  public:
    explicit HtmlReader(std::string_view input)
        : m_input(input), m_lastTagEnd(input.rfind('>')), m_lastCommentEnd(input.rfind("-->")) {}

    ColoredText Read() {
        std::size_t i = 0;
        while (i < m_input.size()) {
            const char c = m_input[i];
            if (c == '<') {
                i = Markup(i);
            } else if (c == '&') {
                if (const auto reference = ParseReference(m_input, i)) {
                    Text({});
                    m_out.AppendCodePoint(reference->first);
                    i += reference->second;
                } else {
                    Text(m_input.substr(i, 1));
                    ++i;
                }
            } else {
                const std::size_t next = std::min(m_input.find_first_of("<&", i), m_input.size());
                Text(m_input.substr(i, next - i));
                i = next;
            }
        }
        if (m_breakFromTag) {
            FlushBreak();  // a <br> at the end; a block's end there makes no empty line
        }
        return m_out.Take();
    }

  private:
    struct Element {
        std::string name{};
        OptionalColor color{};  // the colour in force inside it
    };

    // At '<': a comment, a declaration, a tag, or a '<' that is text. Returns where to go on.
    std::size_t Markup(std::size_t at) {
        const std::string_view rest = m_input.substr(at);
        // Past the last '>' no markup can end: the rest of the '<'s are text (and the searches
        // for an end, which would each run to the input's end, are never made).
        if (m_lastTagEnd != std::string_view::npos && at < m_lastTagEnd) {
            if (rest.starts_with("<!--")) {
                if (m_lastCommentEnd != std::string_view::npos && m_lastCommentEnd >= at + 4) {
                    return m_input.find("-->", at + 4) + 3;
                }
            } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
                return m_input.find('>', at) + 1;
            } else if (std::optional<Tag> tag = ParseTag(m_input, at)) {
                return Apply(*tag);
            }
        }
        Text(m_input.substr(at, 1));
        return at + 1;
    }

    std::size_t Apply(const Tag& tag) {
        if (tag.closing) {
            Close(tag.name);
            return tag.end;
        }
        if (tag.name == "br") {
            FlushBreak();
            m_pendingBreak = true;
            m_breakFromTag = true;
            m_breakColor = m_out.Color();
            return tag.end;
        }
        if (HidesContent(tag.name) && !tag.selfClosing) {
            const std::string closing = "</" + tag.name;
            std::size_t search = tag.end;
            while (search < m_input.size()) {
                const std::size_t found = m_input.find('<', search);
                if (found == std::string_view::npos) {
                    break;
                }
                if (LowerCopy(m_input.substr(found, closing.size())) == closing) {
                    if (const std::optional<Tag> close = ParseTag(m_input, found)) {
                        return close->end;
                    }
                }
                search = found + 1;
            }
            return m_input.size();
        }
        if (EndsLine(tag.name)) {
            LineBreakBetweenBlocks();
        }
        if (IsVoidElement(tag.name) || tag.selfClosing) {
            return tag.end;
        }
        OptionalColor color = m_out.Color();
        for (const Attribute& attribute : tag.attributes) {
            if (attribute.name == "color" && tag.name == "font") {
                if (const OptionalColor parsed = ParseCssColor(attribute.value)) {
                    color = parsed;
                }
            }
        }
        for (const Attribute& attribute : tag.attributes) {
            if (attribute.name == "style") {
                if (const OptionalColor styled = StyleColor(attribute.value)) {
                    color = styled;
                }
            }
        }
        m_stack.push_back({tag.name, color});
        m_out.SetColor(color);
        return tag.end;
    }

    void Close(const std::string& name) {
        const auto open =
            std::find_if(m_stack.rbegin(), m_stack.rend(),
                         [&](const Element& element) { return element.name == name; });
        if (open == m_stack.rend()) {
            return;  // nothing of that name is open: passed over, as a browser does
        }
        m_stack.erase(std::prev(open.base()), m_stack.end());
        m_out.SetColor(m_stack.empty() ? std::nullopt : m_stack.back().color);
        if (EndsLine(name)) {
            LineBreakBetweenBlocks();
        }
    }

    // A block's start or end: a line break, unless the text is at a line's start already.
    void LineBreakBetweenBlocks() {
        if (m_pendingBreak || m_out.Empty() || m_out.LastByte() == '\n' ||
            m_out.LastByte() == '\r') {
            return;
        }
        m_pendingBreak = true;
        m_breakFromTag = false;
        m_breakColor = std::nullopt;
    }

    // Text as written; a <br> just before it gives its line break unless the text starts with
    // one of its own.
    void Text(std::string_view text) {
        if (m_pendingBreak && !text.empty() && (text[0] == '\n' || text[0] == '\r')) {
            m_pendingBreak = false;
        }
        FlushBreak();
        m_out.Append(text);
    }
    void FlushBreak() {
        if (!m_pendingBreak) {
            return;
        }
        m_pendingBreak = false;
        const OptionalColor color = m_out.Color();
        m_out.SetColor(m_breakColor);
        m_out.Append('\n');
        m_out.SetColor(color);
    }

    std::string_view m_input;
    std::size_t m_lastTagEnd;
    std::size_t m_lastCommentEnd;
    ColoredTextBuilder m_out;
    std::vector<Element> m_stack;
    bool m_pendingBreak = false;
    bool m_breakFromTag = false;  // the pending break is a <br>'s, not a block's
    OptionalColor m_breakColor;
};

}  // namespace

ColoredText ReadHtml(std::string_view input) {
    // What a browser puts on the clipboard: only the part between these comments was copied.
    constexpr std::string_view kStart = "<!--StartFragment-->";
    constexpr std::string_view kEnd = "<!--EndFragment-->";
    const std::size_t start = input.find(kStart);
    const std::size_t end = input.rfind(kEnd);
    if (start != std::string_view::npos && end != std::string_view::npos &&
        end >= start + kStart.size()) {
        input = input.substr(start + kStart.size(), end - start - kStart.size());
    }
    return HtmlReader(input).Read();
}

}  // namespace vantrel
