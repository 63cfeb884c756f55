/*
 * Fades a text into one output format, either over the whole text or anew for each line. Feed cuts
 * the bytes into positions, and Position gives each its colour from the current segment and passes
 * it to the writer. The counts are made beforehand and must agree with what arrives; any
 * difference sets mismatch_, which Finish reports. Begin is written on construction and End by
 * Finish, so Finish must come last.
 */
#include "FormattedFade.h"

#include <algorithm>
#include <cstring>

#include "FormatWriterFactory.h"

namespace vantrel {

// With perLine `count` is ignored, and each line's first position starts its fade from the next
// count in `lines`.
FormattedFade::FormattedFade(std::span<const ColorValue> colors, const FadeOptions& options,
                             const FormatOptions& format, FormatWriter& writer, std::int64_t count,
                             LineCountSource* lines)
    : colors_(colors.begin(), colors.end()),
      format_(format),
      writer_(writer),
      lines_(lines),
      scanner_(options.mode) {
    writer_.Begin();
    if (!format_.perLine) {
        StartFade(count);
    }
}

// Segments over `count` positions, as for the whole text.
void FormattedFade::StartFade(std::int64_t count) {
    // A negative count means there is none for this line: nothing is coloured and the mismatch is
    // kept.
    if (count < 0) {
        mismatch_ = true;
        count = 0;
    }
    segments_ = DivideIntoSegments(count, colors_.size());
    current_ = 0;
    remaining_ = 0;
    if (!segments_.empty()) {
        const Segment& s = segments_.front();
        // Segment k fades from colour k to colour k + 1. Both ends belong to it, so first 0 and
        // last 4 give 5 positions.
        fade_ = SpaceFade(format_.space, colors_[0], colors_[1], s.first, s.last);
        remaining_ = s.last - s.first + 1;
    }
}

void FormattedFade::EndLine() {
    // Every counted position of the line must have been faded.
    for (std::size_t k = current_; k < segments_.size(); ++k) {
        // The current segment is judged by what remains of it, the later ones by whether they hold
        // positions at all; empty ones need never be entered.
        if (k == current_ ? remaining_ > 0 : !segments_[k].empty()) {
            mismatch_ = true;
        }
    }
    lineOpen_ = false;
    afterCR_ = false;
}

void FormattedFade::Position(const unsigned char* bytes, std::size_t length) {
    const bool isLF = length == 1 && bytes[0] == '\n';
    if (format_.perLine) {
        // A CR ends its line only when the next position is not an LF, so CR LF ends one line,
        // while CR CR ends two.
        if (afterCR_ && !isLF) {
            EndLine();
        }
        if (!lineOpen_) {
            StartFade(lines_ != nullptr ? lines_->NextLineCount() : -1);
            lineOpen_ = true;
        }
        afterCR_ = length == 1 && bytes[0] == '\r';
    }
    const bool blank = format_.skipWhitespace && IsBlankPosition(bytes, length);
    // A skipped blank neither advances the fade nor uses up a position, so the count must leave
    // blanks out as well.
    if (blank) {
        writer_.Position(bytes, length, false, 0);
    } else {
        // A loop, since several segments in a row may be empty. It runs before the colour is
        // taken, so a segment is entered only when a position needs it.
        while (remaining_ <= 0 && current_ + 1 < segments_.size()) {
            ++current_;
            const Segment& s = segments_[current_];
            fade_ =
                SpaceFade(format_.space, colors_[current_], colors_[current_ + 1], s.first, s.last);
            remaining_ = s.last - s.first + 1;
        }
        // Surplus positions are still written, without colour, so their text is kept.
        if (remaining_ <= 0) {
            mismatch_ = true;  // more positions than counted
            writer_.Position(bytes, length, false, 0);
        } else {
            writer_.Position(bytes, length, true, fade_.Color());
            fade_.Advance();
            --remaining_;
        }
    }
    // An LF ends the line at once, but only after it was written with that line's fade.
    if (format_.perLine && isLF) {
        EndLine();
    }
}

std::size_t FormattedFade::Feed(std::string_view bytes, bool atEnd) {
    if (colors_.size() < 2) {
        return bytes.size();  // no fade: the output is its beginning and end alone
    }
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = scanner_.Next(text + at, bytes.size() - at, atEnd);
        // The bytes left may be the start of a longer character. They are not counted as consumed,
        // and the caller passes them again with the next piece.
        if (length == 0) {
            break;
        }
        Position(text + at, length);
        at += length;
    }
    return atEnd ? bytes.size() : at;
}

bool FormattedFade::Finish() {
    if (colors_.size() >= 2) {
        if (format_.perLine) {
            // A last line without an LF is still open here, also one that ended in a lone CR.
            if (lineOpen_) {
                EndLine();
            }
            if (lines_ != nullptr && lines_->NextLineCount() >= 0) {
                mismatch_ = true;  // lines counted that never came
            }
        } else {
            // The whole text is checked like one line: all its segments must be used up.
            EndLine();
        }
    }
    writer_.End();
    return !mismatch_;
}

// Goes over the text twice, first to count and then to fade. The counter gets the same mode and
// blank rule as the fade, or the totals would differ.
void FormatFade(std::string_view text, std::span<const ColorValue> colors,
                const FadeOptions& options, const FormatOptions& format, FormatWriter& writer) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::int64_t count = 0;
    if (colors.size() >= 2 && !format.perLine) {
        PositionCounter counter(options.mode, format.skipWhitespace, false);
        counter.Feed(bytes, text.size(), true);
        count = counter.Total();
    }
    std::size_t read = 0;
    // Hands the text to the line counter piece by piece. `read` is its own place in the text,
    // apart from Feed's, and at the end it returns 0.
    LineCountSource lines(
        [&](char* buffer, std::size_t capacity) {
            const std::size_t n = std::min(capacity, text.size() - read);
            std::memcpy(buffer, text.data() + read, n);
            read += n;
            return n;
        },
        options.mode, format.skipWhitespace);
    FormattedFade fade(colors, options, format, writer, count, &lines);
    fade.Feed(text, true);
    fade.Finish();
}

namespace {
// Collects the output in a string it only refers to, which must outlive it.
class AppendSink : public FadeSink {
  public:
    explicit AppendSink(std::string& out) : out_(out) {}
    void OnHtml(std::string_view html) override { out_.append(html); }
    bool WantsColors() const override { return false; }

  private:
    std::string& out_;
};
}  // namespace

std::string FormatFadeToString(std::string_view text, std::span<const ColorValue> colors,
                               const FadeOptions& options, const FormatOptions& format) {
    std::string out;
    AppendSink sink(out);
    const auto writer = MakeFormatWriter(format, options, sink);
    FormatFade(text, colors, options, format, *writer);
    return out;
}

}  // namespace vantrel
