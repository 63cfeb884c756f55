/*
 * Writes a text through the writer of one output format, taking the colour of each position from a
 * ready list instead of computing a fade. The format selects a writer class, which an abstract run
 * object hides behind a single Write call. That call cuts the text with a PositionScanner, pairs
 * each position with the next list entry and sends it down the coloured or the uncoloured path.
 * Both paths write at a cursor taken from one shared SinkBuffer and hand the advanced cursor back
 * before asking for room again.
 */
#include "GivenColors.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "ColorPalettes.h"
#include "OutputSink.h"
#include "PositionCounter.h"
#include "PositionScanner.h"
#include "SinkBuffer.h"
#include "detail/WriterChoice.h"

namespace vantrel {

namespace {

class GivenColorsRun {
  public:
    virtual ~GivenColorsRun() = default;
    virtual void Write(std::string_view text, std::span<const OptionalColor> colors) = 0;
};

// The fade's reference loop with the colours taken from the list: one position at a time,
// through the writer's general members only.
template <class Writer>
class GivenColorsWriterRun final : public GivenColorsRun {
  public:
    template <class MakeWriter>
    GivenColorsWriterRun(const FadeOptions& options, const FormatOptions& format, FadeSink& sink,
                         MakeWriter make)
        : m_buffer(sink, sink.WantsColors()),
          m_writer(make(m_buffer)),
          m_mode(options.mode),
          m_skip(format.skipWhitespace),
          m_wantsColors(sink.WantsColors()) {
        // A colour list shows the colours of another format, so the palette has to come from that
        // one.
        const OutputFormat shown =
            format.format == OutputFormat::ColorList ? format.colorsOf : format.format;
        if (const ColorPalette* palette = PaletteOf(shown)) {
            m_palette.emplace(*palette);
        }
    }

    void Write(std::string_view text, std::span<const OptionalColor> colors) override {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        PositionScanner scanner(m_mode);
        m_writer.Begin();
        std::size_t index = 0;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = scanner.Next(bytes + at, text.size() - at, true);
            const OptionalColor given = index < colors.size() ? colors[index] : std::nullopt;
            // Advances for blank and skipped positions too, which keeps list and text in step.
            // With 3 entries and 5 positions, the last two get no colour.
            ++index;
            const bool blank = IsBlankPosition(bytes + at, length);
            if (given && !(m_skip && blank)) {
                WriteColored(bytes + at, length, *given, at);
            } else {
                WriteUncolored(bytes + at, length, blank);
            }
            at += length;
        }
        m_writer.End();
        m_buffer.Flush();
    }

  private:
    void WriteColored(const unsigned char* bytes, std::size_t length, ColorValue given,
                      std::size_t at) {
        // Mapping comes before the comparison below, so two given colours that land on the same
        // palette entry cause no second SetColor. Without a palette only the low 24 bits count.
        const ColorValue color = m_palette ? m_palette->Map(given) : given & 0xFFFFFFu;
        if (!m_shown || *m_shown != color) {
            m_shown = color;
            m_writer.SetColor(color, false);
        }
        if (length <= SinkBuffer::kShortPosition) {
            m_buffer.SetCursor(m_writer.Colored(m_buffer.Room(SinkBuffer::kSlack), bytes, length));
        } else {
            WriteLong(bytes, length);
        }
        if (m_wantsColors) {
            // Reports the colour as shown, after any palette mapping, with the position's byte
            // offset in the text; the length is capped to fit 32 bits.
            m_buffer.AddColor({at,
                               static_cast<std::uint32_t>(std::min<std::size_t>(
                                   length, std::numeric_limits<std::uint32_t>::max())),
                               color});
        }
    }
    void WriteUncolored(const unsigned char* bytes, std::size_t length, bool blank) {
        // Six output bytes per input byte covers escapes such as JSON's, where one control byte
        // becomes a backslash, u and four digits.
        char* cursor = m_buffer.Room(SinkBuffer::kSlack + 6 * length);
        // A visible character after a colour that stays in force would show in it.
        if constexpr (requires { m_writer.EndColor(cursor); }) {
            if (!blank) {
                cursor = m_writer.EndColor(cursor);
                m_buffer.SetCursor(cursor);
                // Ending the colour may have used up some of the room, so the full amount is
                // requested again from the new cursor.
                cursor = m_buffer.Room(SinkBuffer::kSlack + 6 * length);
            }
        }
        m_buffer.SetCursor(m_writer.Uncolored(cursor, bytes, length));
    }
    // A position too long for the spare room, in parts (as the fade writes one).
    void WriteLong(const unsigned char* bytes, std::size_t length) {
        constexpr std::size_t kPiece = 4096;
        m_buffer.SetCursor(m_writer.Before(m_buffer.Room(SinkBuffer::kSlack)));
        // A position of 10000 bytes goes out as 4096, 4096 and 1808. A cut may fall inside a
        // multi-byte character, so Text must carry its state from one piece to the next.
        for (std::size_t from = 0; from < length; from += kPiece) {
            const std::size_t piece = std::min(kPiece, length - from);
            m_buffer.SetCursor(
                m_writer.Text(m_buffer.Room(6 * piece + SinkBuffer::kSlack), bytes + from, piece));
        }
        m_buffer.SetCursor(m_writer.After(m_buffer.Room(SinkBuffer::kSlack)));
    }

    // Must stay declared before m_writer: members are built in this order, and the writer is made
    // around the buffer.
    SinkBuffer m_buffer;
    Writer m_writer;
    TextMode m_mode;
    bool m_skip;
    bool m_wantsColors;
    std::optional<PaletteMapper> m_palette;
    OptionalColor m_shown;
};

}  // namespace

void FormatGivenColors(std::string_view text, std::span<const OptionalColor> colors,
                       const FadeOptions& options, const FormatOptions& format, FadeSink& sink) {
    std::unique_ptr<GivenColorsRun> run = detail::BuildFormatWriter(
        format, options, [&](auto make) -> std::unique_ptr<GivenColorsRun> {
            using Writer = decltype(make(std::declval<SinkBuffer&>()));
            // The generic lambda receives a factory, and the factory's return type names the
            // writer class for this instantiation.
            return std::make_unique<GivenColorsWriterRun<Writer>>(options, format, sink, make);
        });
    run->Write(text, colors);
}

std::string FormatGivenColorsToString(std::string_view text, std::span<const OptionalColor> colors,
                                      const FadeOptions& options, const FormatOptions& format) {
    std::string out;
    OutputSink sink([&out](std::string_view piece) { out.append(piece); });
    FormatGivenColors(text, colors, options, format, sink);
    return out;
}

}  // namespace vantrel
