/*
 * Writes text as HTML spans, inside one outer span when a font, size or effect sets a style.
 * Begin() opens that outer span, the position calls write the coloured text, and End() closes
 * whatever is still open. The constructor gathers the outer style once, and both ends test the
 * same string, so the opening and closing tags match.
 */
#include "SpanFormatWriter.h"

#include "CssFontSize.h"
#include "HexDigits.h"

namespace vantrel {

namespace {
// A CSS string in single quotes: quote, backslash and control characters as CSS escapes.
std::string CssString(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            out += '\\';
            out += kHexPairs[byte][0];
            out += kHexPairs[byte][1];
            // The space ends the escape; without it a following hex digit, as in a tab before "b",
            // would be read as part of the code.
            out += ' ';
        } else {
            // A double quote passes unchanged here, although it would end the style attribute;
            // Begin() escapes the whole style for HTML afterwards.
            out += c;
        }
    }
    return out + "'";
}
}  // namespace

SpanFormatWriter::SpanFormatWriter(const FadeOptions& options, const TextEffects& effects,
                                   SinkBuffer& out, bool merge)
    : FormatWriter(out, merge), m_wrapperStyle(WrapperStyle(options)) {
    const std::string effectsStyle = EffectsStyle(effects);
    if (!effectsStyle.empty()) {
        m_wrapperStyle += (m_wrapperStyle.empty() ? "" : ";") + effectsStyle;
    }
    // 20 is the index of the first of the six zeros, just after the #, so it has to follow any
    // change to the text before them.
    m_element.Set("<span style=\"color:#000000\">", "</span>", 20);
}

std::string SpanFormatWriter::WrapperStyle(const FadeOptions& options) {
    std::string style;
    if (options.includeName) {
        style = "font-family:" + CssString(options.fontName);
    }
    if (options.includeSize) {
        const std::string size = CssFontSizeDeclaration(options.sizeText);
        if (!size.empty()) {
            style += (style.empty() ? "" : ";") + size;
        }
    }
    return style;
}

std::string SpanFormatWriter::EffectsStyle(const TextEffects& effects) {
    std::string style;
    const auto add = [&style](std::string_view declaration) {
        style += (style.empty() ? "" : ";") + std::string(declaration);
    };
    if (effects.bold) {
        add("font-weight:bold");
    }
    if (effects.italic) {
        add("font-style:italic");
    }
    if (effects.underline && effects.strikethrough) {
        // Both lines go into one declaration, because a second text-decoration would replace the
        // first.
        add("text-decoration:underline line-through");
    } else if (effects.underline) {
        add("text-decoration:underline");
    } else if (effects.strikethrough) {
        add("text-decoration:line-through");
    }
    return style;
}

// Takes what Colored() does not finish inline: positions of several bytes, characters that need an
// escape, and those for which PutSimple returns null.
char* SpanFormatWriter::ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length) {
    if (length == 1 && IsBreak(bytes[0])) {
        return Break(cursor, bytes[0]);
    }
    return After(Text(Before(cursor), bytes, length));
}

void SpanFormatWriter::Begin() {
    if (!m_wrapperStyle.empty()) {
        m_out.Write("<span style=\"");
        const auto* style = reinterpret_cast<const unsigned char*>(m_wrapperStyle.data());
        // The longest escape, for a double quote, turns one byte into six, hence the factor.
        // Room() may hand over the buffer, so the cursor is fetched only after the Write() above.
        char* cursor = m_out.Room(6 * m_wrapperStyle.size());
        m_out.SetCursor(PutEscaped(cursor, style, m_wrapperStyle.size()));
        m_out.Write("\">");
    }
}

void SpanFormatWriter::End() {
    // With merging, the last run can still be open, and it must close before the outer span does.
    m_out.SetCursor(CloseRun(m_out.Room(SinkBuffer::kSlack)));
    if (!m_wrapperStyle.empty()) {
        m_out.Write("</span>");
    }
}

}  // namespace vantrel
