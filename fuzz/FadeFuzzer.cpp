// The fade on arbitrary texts, colour lists and options, in every text mode. Checks what must hold
// for any input, independently of how the engine computes it:
// - the positions cover the text in order; code-point and character modes never cut a UTF-8
//   sequence, and CR and LF stay positions of their own;
// - the segments are those of the division rule; each segment's first position gets exactly its
//   start colour, a segment of two or more ends on its end colour, and every component stays
//   between the segment's end values, moving one way only;
// - the HTML is the opening tag, one well-formed FONT COLOR element per position in order
//   carrying that position's colour and bytes (with "<BR>" before a CR), and the closing tag; so
//   its length is 30 (28 without quotes) per one-byte position plus 4 per CR plus the tags;
// - each position's colour reaches the sink before the HTML that holds it (the preview relies
//   on it);
// - the same request gives the same results in one piece, streamed in small pieces, and through
//   the HTML-only and colours-only paths.
// And for the other output formats, colour spaces and line modes (any combination):
// - the colour list has one line per position: "-" exactly for the blanks that are skipped,
//   otherwise the colour the plain position-by-position definition gives (the whole text's
//   fade, or each line's, over the positions that take a step);
// - the output is the same in one piece, streamed in pieces of changing sizes (per line with the
//   counts read ahead in small pieces too), and into memory the sink lends;
// - the fast loops give byte for byte what the reference loop gives (one position at a time
//   through the same writer, each colour from its segment), for the output and for each
//   position's colour, whole and in pieces;
// - in a number of colour runs (the flags' top bits) the same holds for the fast loops, the
//   pieces and lent memory; the colour list uncolours the same positions as without runs, and
//   with a run per position (or more) it is the list without runs.
//
// Input: flags, colour count, 4 bytes per colour, font name, size text, piece size, format
// byte (format, merge, space, per line, skip whitespace), then the text.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ColorPalettes.h"
#include "ColorValue.h"
#include "FadeEngine.h"
#include "FadePipeline.h"
#include "OutputSink.h"
#include "PositionCounter.h"
#include "SegmentColors.h"

namespace {

using vantrel::ColorValue;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

void Require(bool ok, const std::string& what) {
    if (!ok) {
        Fail(what);
    }
}

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    std::string Bytes(std::size_t count) {
        count = std::min(count, m_size - m_pos);
        std::string out(reinterpret_cast<const char*>(m_data + m_pos), count);
        m_pos += count;
        return out;
    }
    std::string Rest() { return Bytes(m_size - m_pos); }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

struct Recorder : vantrel::FadeSink {
    std::string html;
    std::vector<vantrel::PositionColor> colors;
    std::int64_t started = -1;
    int startCalls = 0;
    // After each HTML piece: the HTML length and how many colours had arrived by then.
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    bool wantColors = true;
    bool wantHtml = true;

    void OnColors(std::span<const vantrel::PositionColor> c) override {
        colors.insert(colors.end(), c.begin(), c.end());
    }
    void OnHtml(std::string_view h) override {
        html.append(h);
        pieces.emplace_back(html.size(), colors.size());
    }
    void OnStart(std::int64_t count) override {
        started = count;
        ++startCalls;
    }
    bool WantsColors() const override { return wantColors; }
    bool WantsHtml() const override { return wantHtml; }
};

bool Same(const std::vector<vantrel::PositionColor>& a,
          const std::vector<vantrel::PositionColor>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.byteOffset == y.byteOffset && x.byteLength == y.byteLength && x.color == y.color;
    });
}

// Lengths of the UTF-8 units of the text: a valid sequence, or one byte that is not part of one.
std::vector<std::size_t> Utf8Units(std::string_view text) {
    std::vector<std::size_t> units;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::uint32_t code = lead;
        std::uint32_t minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        }
        bool valid = length == 1 || i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (length > 1 &&
            (!valid || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
            length = 1;
        }
        units.push_back(length);
        i += length;
    }
    return units;
}

std::string ExpectedOpeningTag(const vantrel::FadeOptions& o) {
    const std::string face = "\"" + o.fontName + "\"";
    const std::string size = o.quote ? "\"" + o.sizeText + "\"" : o.sizeText;
    if (o.includeName && o.includeSize) {
        return "<FONT FACE=" + face + " SIZE=" + size + ">";
    }
    if (o.includeName) {
        return "<FONT FACE=" + face + ">";
    }
    if (o.includeSize) {
        return "<FONT SIZE=" + size + ">";
    }
    return "";
}

// The division rule: segment k gets (L - a) / n positions, n the segments still to come.
std::vector<vantrel::Segment> ExpectedSegments(std::int64_t length, std::size_t colors) {
    std::vector<vantrel::Segment> segments;
    if (colors < 2) {
        return segments;
    }
    std::int64_t given = 0;
    for (std::int64_t left = static_cast<std::int64_t>(colors) - 1; left > 0; --left) {
        const std::int64_t size = (length - given) / left;
        segments.push_back({given + 1, given + size});
        given += size;
    }
    return segments;
}

void CheckPositions(std::string_view text, const vantrel::FadeOptions& options,
                    const std::vector<vantrel::PositionColor>& colors) {
    std::size_t offset = 0;
    for (const auto& p : colors) {
        Require(p.byteOffset == offset && p.byteLength >= 1, "positions leave a gap or overlap");
        offset += p.byteLength;
        Require(offset <= text.size(), "a position runs past the end of the text");
        const char first = text[p.byteOffset];
        if ((first == '\r' || first == '\n') && options.mode != vantrel::TextMode::Bytes) {
            Require(p.byteLength == 1, "CR or LF joined to another character");
        }
    }
    Require(offset == text.size(), "the positions do not cover the text");
    if (options.mode == vantrel::TextMode::Bytes) {
        Require(colors.size() == text.size(), "byte mode: not one position per byte");
        return;
    }
    // Every position is a whole number of UTF-8 units; in code-point mode exactly one.
    const auto units = Utf8Units(text);
    std::size_t unit = 0;
    std::size_t unitStart = 0;
    for (const auto& p : colors) {
        Require(p.byteOffset == unitStart, "a position starts inside a UTF-8 sequence");
        std::size_t taken = 0;
        while (unitStart < p.byteOffset + p.byteLength) {
            unitStart += units[unit++];
            ++taken;
        }
        Require(unitStart == p.byteOffset + p.byteLength,
                "a position ends inside a UTF-8 sequence");
        if (options.mode == vantrel::TextMode::CodePoints) {
            Require(taken == 1, "code-point mode: a position is not one code point");
        }
    }
}

void CheckColors(const std::vector<ColorValue>& list, std::int64_t count,
                 const std::vector<vantrel::PositionColor>& colors) {
    const auto segments = vantrel::DivideIntoSegments(count, list.size());
    const auto expected = ExpectedSegments(count, list.size());
    Require(segments.size() == expected.size(), "wrong number of segments");
    for (std::size_t k = 0; k < segments.size(); ++k) {
        Require(segments[k].first == expected[k].first && segments[k].last == expected[k].last,
                "segment " + std::to_string(k) + " is not where the division rule puts it");
        const auto& s = segments[k];
        if (s.empty()) {
            continue;
        }
        const ColorValue start = list[k] & 0xFFFFFFu;
        const ColorValue end = list[k + 1] & 0xFFFFFFu;
        Require(colors[static_cast<std::size_t>(s.first - 1)].color == start,
                "segment " + std::to_string(k) + ": its first position is not its start colour");
        if (s.last > s.first) {
            Require(colors[static_cast<std::size_t>(s.last - 1)].color == end,
                    "segment " + std::to_string(k) + ": its last position is not its end colour");
        }
        for (const int shift : {0, 8, 16}) {
            const int from = (start >> shift) & 0xFF;
            const int to = (end >> shift) & 0xFF;
            int previous = from;
            for (std::int64_t p = s.first; p <= s.last; ++p) {
                const int c = (colors[static_cast<std::size_t>(p - 1)].color >> shift) & 0xFF;
                Require(c >= std::min(from, to) && c <= std::max(from, to),
                        "a component leaves its segment's range");
                Require(to >= from ? c >= previous : c <= previous,
                        "a component turns back inside a segment");
                previous = c;
            }
        }
    }
}

void CheckHtml(std::string_view text, const vantrel::FadeOptions& options, const Recorder& r) {
    const std::string open = ExpectedOpeningTag(options);
    const std::string close = open.empty() ? "" : "</FONT>";
    const std::string_view html = r.html;
    Require(html.starts_with(open), "the HTML does not begin with the opening tag");
    Require(html.ends_with(close), "the HTML does not end with the closing tag");
    const std::string colorOpen = options.quote ? "<FONT COLOR=\"#" : "<FONT COLOR=#";
    const std::string colorClose = options.quote ? "\">" : ">";
    std::size_t at = open.size();
    std::size_t expectedLength = open.size() + close.size();
    std::size_t piece = 0;
    for (std::size_t i = 0; i < r.colors.size(); ++i) {
        const auto& p = r.colors[i];
        const std::string_view bytes = text.substr(p.byteOffset, p.byteLength);
        std::string element;
        if (bytes == "\r") {
            element = "<BR>";
        }
        element += colorOpen + vantrel::ColorToHex(p.color) + colorClose;
        element += bytes;
        element += "</FONT>";
        Require(html.substr(at, element.size()) == element,
                "element " + std::to_string(i) + " is not the expected element");
        at += element.size();
        expectedLength += (options.quote ? 29 : 27) + p.byteLength + (bytes == "\r" ? 4 : 0);
        while (piece < r.pieces.size() && r.pieces[piece].first < at) {
            ++piece;
        }
        Require(piece < r.pieces.size() && r.pieces[piece].second > i,
                "the HTML of a position arrived before its colour");
    }
    Require(at + close.size() == html.size(), "text after the last element");
    Require(html.size() == expectedLength, "the HTML length formula does not hold");
}

void FeedInPieces(vantrel::FadePipeline& stream, std::string_view text, std::size_t pieceSize) {
    std::string pending;
    std::size_t next = 0;
    while (next < text.size()) {
        pending += text.substr(next, pieceSize);
        next += pieceSize;
        const std::size_t used = stream.Feed(pending, false);
        Require(used <= pending.size(), "Feed used more than it was given");
        pending.erase(0, used);
    }
    Require(stream.Feed(pending, true) == pending.size(), "the last Feed left bytes");
}

vantrel::FormatOptions FormatFromByte(std::uint8_t byte) {
    vantrel::FormatOptions format;
    // The high bit picks one of the formats of colour codes, JSON and the template.
    format.format = static_cast<vantrel::OutputFormat>(byte & 0x80 ? 5 + byte % 10 : byte % 5);
    format.templateElement = "<{HEX}|{r}>{text}</{hex}>";
    format.templateBegin = "[";
    format.templateEnd = "]";
    format.space = static_cast<vantrel::ColorSpace>((byte / 5) % 3);
    format.merge = byte & 0x10;
    format.perLine = byte & 0x20;
    format.skipWhitespace = byte & 0x40;
    // Effects with about half the bytes, in mixes; none that the format refuses.
    if (byte & 0x08) {
        format.effects = {.bold = (byte & 1) != 0,
                          .italic = (byte & 2) != 0,
                          .underline = (byte & 4) != 0,
                          .strikethrough = ((byte >> 1) & 1) == ((byte >> 2) & 1)};
        while (const auto refused = vantrel::EffectNotShown(format.format, format.effects)) {
            if (*refused == "bold") {
                format.effects.bold = false;
            } else if (*refused == "italic") {
                format.effects.italic = false;
            } else if (*refused == "underline") {
                format.effects.underline = false;
            } else {
                format.effects.strikethrough = false;
            }
        }
    }
    return format;
}

// The colour list as the definitions give it, position by position.
std::string ExpectedColorList(std::string_view text, const std::vector<ColorValue>& list,
                              vantrel::TextMode mode, const vantrel::FormatOptions& format) {
    struct Position {
        std::size_t at, length;
        bool counted;
    };
    std::vector<Position> positions;
    vantrel::PositionScanner scanner(mode);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = scanner.Next(bytes + at, text.size() - at, true);
        positions.push_back(
            {at, length, !(format.skipWhitespace && vantrel::IsBlankPosition(bytes + at, length))});
        at += length;
    }
    if (list.size() < 2) {
        return "";
    }
    // The lines: each ends after an LF, or after a CR that no LF follows.
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // first and end position
    std::size_t first = 0;
    for (std::size_t p = 0; p < positions.size(); ++p) {
        const char c = text[positions[p].at];
        const bool isBreakByte = positions[p].length == 1 && (c == '\r' || c == '\n');
        const bool nextIsLF = p + 1 < positions.size() && positions[p + 1].length == 1 &&
                              text[positions[p + 1].at] == '\n';
        if (format.perLine && isBreakByte && !(c == '\r' && nextIsLF)) {
            lines.emplace_back(first, p + 1);
            first = p + 1;
        }
    }
    if (first < positions.size() || !format.perLine) {
        lines.emplace_back(first, positions.size());
    }
    std::string out;
    for (const auto& [from, to] : lines) {
        std::int64_t count = 0;
        for (std::size_t p = from; p < to; ++p) {
            count += positions[p].counted;
        }
        std::vector<ColorValue> colors;
        std::size_t k = 0;
        for (const vantrel::Segment& s : ExpectedSegments(count, list.size())) {
            vantrel::ReferenceSpaceFade fade(format.space, list[k], list[k + 1], s.first, s.last);
            for (std::int64_t i = s.first; i <= s.last; ++i) {
                colors.push_back(fade.Color());
                fade.Advance();
            }
            ++k;
        }
        std::size_t next = 0;
        for (std::size_t p = from; p < to; ++p) {
            out += positions[p].counted ? vantrel::ColorToHex(colors[next++]) + "\n" : "-\n";
        }
    }
    return out;
}

// Lends a few bytes more than asked for at a time.
struct LendingSink : vantrel::FadeSink {
    std::string out;
    std::string lent;
    void OnHtml(std::string_view h) override { out.append(h); }
    std::span<char> HtmlSpace(std::size_t minimum) override {
        lent.assign(minimum + 5, '\0');
        return lent;
    }
    void HtmlWritten(std::size_t bytes) override { out.append(lent.data(), bytes); }
    bool WantsColors() const override { return false; }
};

// The fade in pieces of changing sizes (from 1 to 2 * `pieceSize` bytes), the counts (whole,
// or per line read ahead) taken in pieces as well.
void FadeInPieces(std::string_view text, const std::vector<ColorValue>& list,
                  const vantrel::FadeOptions& options, const vantrel::FormatOptions& format,
                  std::size_t pieceSize, vantrel::FadeLoops loops, vantrel::FadeSink& sink) {
    std::int64_t count = 0;
    if (!format.perLine) {
        count = vantrel::PositionCounter::CountText(text, options.mode, format.skipWhitespace);
    }
    vantrel::LineCountSource lines(vantrel::LineCountSource::TextReader(text, pieceSize),
                                   options.mode, format.skipWhitespace);
    vantrel::FadePipeline fade(list, options, format, sink, count, &lines, loops);
    std::string pending;
    std::uint32_t state = static_cast<std::uint32_t>(pieceSize * 2654435761u + text.size());
    for (std::size_t next = 0; next < text.size();) {
        state = state * 1664525u + 1013904223u;
        const std::size_t piece = 1 + (state >> 8) % (2 * pieceSize);
        pending += text.substr(next, piece);
        next += piece;
        const std::size_t used = fade.Feed(pending, false);
        Require(used <= pending.size(), "Feed used more than it was given");
        pending.erase(0, used);
    }
    Require(fade.Feed(pending, true) == pending.size(), "the last Feed left bytes");
    Require(fade.Finish(), "the streamed text did not match its counts");
}

void CheckFormat(std::string_view text, const std::vector<ColorValue>& list,
                 const vantrel::FadeOptions& options, vantrel::FormatOptions format,
                 std::size_t pieceSize) {
    using vantrel::FadeLoops;
    const std::string whole = vantrel::FormatFadeToString(text, list, options, format);
    const std::string reference =
        vantrel::FormatFadeToString(text, list, options, format, FadeLoops::Reference);
    Require(whole == reference, "the fast loops and the reference loop give other outputs");

    std::string streamed;
    vantrel::OutputSink sink([&streamed](std::string_view piece) { streamed.append(piece); });
    FadeInPieces(text, list, options, format, pieceSize, FadeLoops::Fast, sink);
    Require(streamed == whole, "streaming in pieces gives another output");
    LendingSink lending;
    vantrel::FormatFade(text, list, options, format, lending);
    Require(lending.out == whole, "lent memory gives another output");

    // The loops that also hand over each position's colour, against the reference's.
    Recorder fastColors, referenceColors;
    FadeInPieces(text, list, options, format, pieceSize, FadeLoops::Fast, fastColors);
    vantrel::FormatFade(text, list, options, format, referenceColors, FadeLoops::Reference);
    Require(fastColors.html == whole && referenceColors.html == whole,
            "with the colours handed over the output differs");
    Require(Same(fastColors.colors, referenceColors.colors),
            "the fast loops and the reference loop give other colours");

    const vantrel::OutputFormat shown = format.format;
    format.format = vantrel::OutputFormat::ColorList;
    if (format.colorRuns > 0) {
        const std::string grouped = vantrel::FormatFadeToString(text, list, options, format);
        const std::int64_t runs = format.colorRuns;
        format.colorRuns = 0;
        const std::string each = vantrel::FormatFadeToString(text, list, options, format);
        Require(std::count(grouped.begin(), grouped.end(), '-') ==
                        std::count(each.begin(), each.end(), '-') &&
                    grouped.size() == each.size(),
                "colour runs change which positions are coloured");
        const std::int64_t positions =
            vantrel::PositionCounter::CountText(text, options.mode, format.skipWhitespace);
        if (runs >= positions) {
            Require(grouped == each, "a run per position is not a colour per position");
        }
        return;
    }
    const std::string expected = ExpectedColorList(text, list, options.mode, format);
    Require(vantrel::FormatFadeToString(text, list, options, format) == expected,
            "a colour is not the definition's");
    // A palette format shows each colour as its palette's nearest.
    if (const vantrel::ColorPalette* palette = vantrel::PaletteOf(shown)) {
        vantrel::PaletteMapper mapper(*palette);
        std::string mapped;
        for (std::size_t at = 0; at < expected.size();) {
            const std::size_t end = expected.find('\n', at);
            const std::string_view line(expected.data() + at, end - at);
            mapped += line == "-" ? std::string("-")
                                  : vantrel::ColorToHex(mapper.Map(vantrel::HexToColor(line)));
            mapped += '\n';
            at = end + 1;
        }
        format.colorsOf = shown;
        Require(vantrel::FormatFadeToString(text, list, options, format) == mapped,
                "a palette format shows a colour that is not the nearest");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t flags = in.Byte();
    vantrel::FadeOptions options;
    options.includeName = flags & 1;
    options.includeSize = flags & 2;
    options.quote = flags & 4;
    options.mode = static_cast<vantrel::TextMode>(((flags >> 3) & 3) % 3);
    std::vector<ColorValue> list(in.Byte() % 7);
    for (ColorValue& c : list) {
        const std::string b = in.Bytes(4) + std::string(4, '\0');
        c = std::uint32_t{static_cast<std::uint8_t>(b[0])} |
            (std::uint32_t{static_cast<std::uint8_t>(b[1])} << 8) |
            (std::uint32_t{static_cast<std::uint8_t>(b[2])} << 16) |
            (std::uint32_t{static_cast<std::uint8_t>(b[3])} << 24);
    }
    options.fontName = in.Bytes(in.Byte() % 12);
    options.sizeText = in.Bytes(in.Byte() % 6);
    const std::size_t pieceSize = 1 + in.Byte() % 64;
    const std::uint8_t formatByte = in.Byte();
    const std::string text = in.Rest();

    Recorder whole;
    vantrel::DoMultipleFade(text, list, options, whole);
    const std::int64_t count =
        list.size() < 2 ? 0 : vantrel::PositionCounter::CountText(text, options.mode);
    Require(whole.startCalls == 1 && whole.started == count, "OnStart not once with the count");
    Require(static_cast<std::int64_t>(whole.colors.size()) == count, "not one colour per position");
    if (count > 0) {
        CheckPositions(text, options, whole.colors);
    }
    CheckColors(list, count, whole.colors);
    CheckHtml(text, options, whole);

    Require(vantrel::DoMultipleFadeToString(text, list, options) == whole.html,
            "the HTML-only path gives another HTML");
    Recorder colorsOnly;
    colorsOnly.wantHtml = false;
    vantrel::DoMultipleFade(text, list, options, colorsOnly);
    Require(Same(colorsOnly.colors, whole.colors), "the colours-only path gives other colours");

    Recorder streamed;
    vantrel::FadePipeline stream(list, options, vantrel::FormatOptions{}, streamed, count);
    if (count > 0) {
        FeedInPieces(stream, text, pieceSize);
    }
    Require(stream.Finish(), "the streamed text did not have the counted positions");
    Require(streamed.html == whole.html, "streaming in pieces gives another HTML");
    Require(Same(streamed.colors, whole.colors), "streaming in pieces gives other colours");

    vantrel::FormatOptions format = FormatFromByte(formatByte);
    // The flags' top bits: a number of colour runs, or none.
    static constexpr std::int64_t kRuns[] = {0, 1, 2, 3, 5, 9, 40, 1000};
    format.colorRuns = kRuns[flags >> 5];
    CheckFormat(text, list, options, format, pieceSize);
    return 0;
}
