/*
 * Builds coloured text and reads it back by position. The builder appends bytes and records them
 * as runs in ascending order, without gaps or overlaps; PositionColors walks text and runs
 * together in one pass and relies on that order.
 */
#include "ColoredText.h"

#include "ColoredTextBuilder.h"
#include "PositionScanner.h"

namespace vantrel {

std::vector<OptionalColor> PositionColors(const ColoredText& colored, TextMode mode) {
    std::vector<OptionalColor> colors;
    const auto* bytes = reinterpret_cast<const unsigned char*>(colored.text.data());
    const std::size_t size = colored.text.size();
    PositionScanner scanner(mode);
    std::size_t run = 0;
    for (std::size_t at = 0; at < size;) {
        // The run index only moves forward, so runs out of order would be missed.
        while (run < colored.runs.size() && colored.runs[run].end <= at) {
            ++run;
        }
        const bool inRun = run < colored.runs.size() && colored.runs[run].begin <= at;
        colors.push_back(inRun ? colored.runs[run].color : std::nullopt);
        // The step has to be at least one byte, or the loop would not end.
        at += scanner.Next(bytes + at, size - at, true);
    }
    return colors;
}

void ColoredTextBuilder::Append(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    std::string& text = m_result.text;
    std::vector<ColoredRun>& runs = m_result.runs;
    const std::size_t begin = text.size();
    text.append(bytes);
    // Joins the last run when the colour is unchanged, so "ab" and "cd" both appended in red make
    // one run, 0 to 4. Setting a colour without appending leaves no run.
    if (!runs.empty() && runs.back().end == begin && runs.back().color == m_color) {
        runs.back().end = text.size();
    } else {
        runs.push_back({begin, text.size(), m_color});
    }
}

void ColoredTextBuilder::AppendCodePoint(std::uint32_t codePoint) {
    if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) {
        codePoint = 0xFFFD;
    }
    // Four bytes are enough because the check above caps the code point at U+10FFFF. As an
    // example, U+20AC takes the three-byte branch and becomes E2 82 AC.
    char bytes[4];
    std::size_t length = 0;
    if (codePoint < 0x80) {
        bytes[length++] = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes[length++] = static_cast<char>(0xC0 | (codePoint >> 6));
        bytes[length++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes[length++] = static_cast<char>(0xE0 | (codePoint >> 12));
        bytes[length++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes[length++] = static_cast<char>(0xF0 | (codePoint >> 18));
        bytes[length++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    // One call for the whole sequence keeps its bytes in the same run.
    Append(std::string_view(bytes, length));
}

ColoredText UncoloredText(std::string_view input) {
    ColoredTextBuilder builder;
    builder.Append(input);
    return builder.Take();
}

}  // namespace vantrel
