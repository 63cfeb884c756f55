#include "FadeStream.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel {

namespace {
constexpr std::size_t kColorBatch = 4096;

// The smallest n >= 1 at which value + n * delta no longer rounds to `rounded`, or `limit`
// when that is later. value + n * delta must be exact for n below `limit` (an exact run);
// the rounded value moves one way only, so a close estimate is settled by a few checks.
std::int64_t StepsUntilChange(double value, double delta, int rounded, std::int64_t limit) {
    const auto changed = [&](std::int64_t n) {
        return RoundHalfEven(value + static_cast<double>(n) * delta) != rounded;
    };
    const double halfway = rounded + (delta > 0 ? 0.5 : -0.5);
    const double estimate = std::ceil((halfway - value) / delta);
    if (!(estimate < static_cast<double>(limit)) && !changed(limit - 1)) {
        return limit;
    }
    std::int64_t n = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(std::min(estimate, static_cast<double>(limit))), 1, limit);
    while (n < limit && !changed(n)) {
        ++n;
    }
    while (n > 1 && changed(n - 1)) {
        --n;
    }
    return n;
}
}  // namespace

FadeStream::FadeStream(std::span<const ColorValue> colors, const FadeOptions& options,
                       std::int64_t positionCount, FadeSink& sink)
    : colors_(colors.begin(), colors.end()),
      segments_(DivideIntoSegments(positionCount, colors.size())),
      sink_(sink),
      info_(BuildInfoHTML(options)),
      writer_(options.quote, sink),
      scanner_(options.mode),
      wantColors_(sink.WantsColors()),
      wantHtml_(sink.WantsHtml()) {
    writer_.SetColor(shown_);
    if (wantColors_) {
        pending_.reserve(kColorBatch);
    }
    sink_.OnStart(segments_.empty() ? 0 : positionCount);
    if (wantHtml_) {
        writer_.Write(OpeningTag(info_));
    }
    if (!segments_.empty()) {
        const Segment& first = segments_.front();
        fade_ = FadeState(colors_[0], colors_[1], first.first, first.last);
        remaining_ = first.last - first.first + 1;
    }
    EnterNextSegments();
}

// Moves past finished (and empty) segments; the HTML of a finished segment is handed over
// before anything of the next one.
void FadeStream::EnterNextSegments() {
    while (current_ < segments_.size() && remaining_ <= 0) {
        if (wantHtml_) {
            writer_.Flush();
        }
        sink_.OnProgress(positionsDone_);
        if (++current_ < segments_.size()) {
            const Segment& segment = segments_[current_];
            fade_ =
                FadeState(colors_[current_], colors_[current_ + 1], segment.first, segment.last);
            remaining_ = segment.last - segment.first + 1;
        }
    }
}

void FadeStream::FlushColors() {
    if (!pending_.empty()) {
        sink_.OnColors(pending_);
        pending_.clear();
    }
}

std::size_t FadeStream::RunColors(const unsigned char* text, std::size_t size, bool atEnd,
                                  std::int64_t maxPositions, std::int64_t& done, FadeState& fade,
                                  PositionScanner& scanner) {
    std::size_t at = 0;
    std::int64_t count = 0;
    while (count < maxPositions && at < size) {
        const std::size_t length = scanner.Next(text + at, size - at, atEnd);
        if (length == 0) {
            break;
        }
        const auto byteLength = static_cast<std::uint32_t>(
            std::min<std::size_t>(length, std::numeric_limits<std::uint32_t>::max()));
        pending_.push_back({static_cast<std::size_t>(offset_ + at), byteLength, fade.Color()});
        if (pending_.size() == kColorBatch) {
            FlushColors();
        }
        fade.Advance();
        at += length;
        ++count;
    }
    FlushColors();
    done = count;
    return at;
}

// The per-position loop of the HTML. While the fade runs on exact increments the running
// values and the output cursor stay in locals (registers): writes through the output
// pointer could otherwise alias them and force a reload for every position.
std::size_t FadeStream::RunHtml(const unsigned char* text, std::size_t size, bool atEnd,
                                std::int64_t maxPositions, std::int64_t& done, FadeState& fade,
                                PositionScanner& scanner) {
    std::size_t at = 0;
    std::int64_t count = 0;
    char* cursor = writer_.Cursor();
    const char* limit = writer_.Limit();
    ColorValue shown = shown_;
    const auto put = [&](std::size_t length, ColorValue color) {
        if (color != shown) {
            shown = color;
            writer_.SetColor(shown);
        }
        if (length <= HtmlWriter::kShortPosition && cursor <= limit) [[likely]] {
            cursor = writer_.PutShortElement(cursor, text + at, length);
        } else {
            writer_.SetCursor(cursor);
            writer_.Element(text + at, length);
            cursor = writer_.Cursor();
            limit = writer_.Limit();
        }
        at += length;
    };
    while (count < maxPositions && at < size) {
        const std::int64_t run = std::min(fade.ExactRun(), maxPositions - count);
        if (run <= 0) {
            const std::size_t length = scanner.Next(text + at, size - at, atEnd);
            if (length == 0) {
                break;
            }
            put(length, fade.Color());
            fade.Advance();
            ++count;
            continue;
        }
        // Within the run value(n) = start + n * delta exactly (n * delta is a multiple of
        // the unit below 2^53 units, and so is the sum), so the colour can be computed for
        // any n directly, and the positions up to its next change need no arithmetic.
        const double start[3] = {fade.Value(0), fade.Value(1), fade.Value(2)};
        const double delta[3] = {fade.ExactDelta(0), fade.ExactDelta(1), fade.ExactDelta(2)};
        std::int64_t steps = 0;
        // Where the colour changes every few positions, finding the next change costs more
        // than rounding each position.
        const bool steep =
            std::max({std::fabs(delta[0]), std::fabs(delta[1]), std::fabs(delta[2])}) > 0.125;
        if (steep) {
            double red = start[0], green = start[1], blue = start[2];
            for (; steps < run && at < size; ++steps) {
                const std::size_t length = scanner.Next(text + at, size - at, atEnd);
                if (length == 0) {
                    break;
                }
                put(length, PackColor(static_cast<unsigned>(RoundHalfEven(red)),
                                      static_cast<unsigned>(RoundHalfEven(green)),
                                      static_cast<unsigned>(RoundHalfEven(blue))));
                red += delta[0];
                green += delta[1];
                blue += delta[2];
            }
        }
        while (!steep && steps < run && at < size) {
            std::int64_t same = run - steps;
            int rounded[3];
            for (int c = 0; c < 3; ++c) {
                const double value = start[c] + static_cast<double>(steps) * delta[c];
                rounded[c] = RoundHalfEven(value);
                if (delta[c] != 0) {
                    same = std::min(same, StepsUntilChange(value, delta[c], rounded[c], same));
                }
            }
            const ColorValue color =
                PackColor(static_cast<unsigned>(rounded[0]), static_cast<unsigned>(rounded[1]),
                          static_cast<unsigned>(rounded[2]));
            std::int64_t k = 0;
            for (; k < same && at < size; ++k) {
                const std::size_t length = scanner.Next(text + at, size - at, atEnd);
                if (length == 0) {
                    break;
                }
                put(length, color);
            }
            steps += k;
            if (k < same) {
                break;
            }
        }
        const double red = start[0] + static_cast<double>(steps) * delta[0];
        const double green = start[1] + static_cast<double>(steps) * delta[1];
        const double blue = start[2] + static_cast<double>(steps) * delta[2];
        fade.EndExactRun(steps, red, green, blue);
        count += steps;
        if (steps < run && at < size) {
            break;  // the next position needs more bytes
        }
    }
    writer_.SetCursor(cursor);
    shown_ = shown;
    done = count;
    return at;
}

std::size_t FadeStream::Feed(std::string_view bytes, bool atEnd) {
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    while (at < size) {
        if (current_ >= segments_.size()) {
            // Every counted position is done (or there are fewer than two colours and so
            // nothing to fade); more text means the count was wrong.
            overflow_ = overflow_ || !segments_.empty();
            return size;
        }
        std::int64_t done = 0;
        std::size_t used = 0;
        if (wantColors_ && wantHtml_) {
            // Each segment's colours reach the sink before its HTML: fade the part twice,
            // the second time from the same starting state.
            writer_.Flush();
            FadeState fade = fade_;
            PositionScanner scanner = scanner_;
            used = RunColors(text + at, size - at, atEnd, remaining_, done, fade, scanner);
            std::int64_t again = 0;
            RunHtml(text + at, size - at, atEnd, done, again, fade_, scanner_);
        } else if (wantColors_) {
            used = RunColors(text + at, size - at, atEnd, remaining_, done, fade_, scanner_);
        } else {
            used = RunHtml(text + at, size - at, atEnd, remaining_, done, fade_, scanner_);
        }
        if (done == 0) {
            break;  // the next position needs more bytes
        }
        at += used;
        offset_ += used;
        remaining_ -= done;
        positionsDone_ += done;
        EnterNextSegments();
    }
    if (at == size || atEnd) {
        sink_.OnProgress(positionsDone_);
    }
    return atEnd ? size : at;
}

bool FadeStream::Finish() {
    const bool complete = !overflow_ && current_ >= segments_.size();
    if (wantHtml_) {
        writer_.Write(ClosingTag(info_));
        writer_.Flush();
    }
    return complete;
}

}  // namespace vantrel
