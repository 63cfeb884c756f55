#pragma once
// Count, then fade: the one driver of every fade, for vantrel-fade (a file, standard input read
// in place, a pipe read into memory), the window's pass and the in-memory calls alike.
//
// The segments depend on how many positions take a fade step, so the text is read twice: once
// to count, then to fade; per line, a third reader runs ahead of the fade and counts each line
// just before the fade reaches it (LineCountSource). A text in memory is read where it lies.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "ColorValue.h"
#include "FadeEngine.h"
#include "FadePipeline.h"
#include "LineCountSource.h"
#include "OutputFormat.h"

namespace vantrel {

// The text of a fade, readable from its start as often as the fade needs.
class FadeText {
  public:
    enum class Purpose { Count, Fade, CountLines };

    virtual ~FadeText() = default;
    // The whole text when it lies in memory (then no reader is opened).
    virtual std::optional<std::string_view> InMemory() { return std::nullopt; }
    // A reader from the text's start, for `purpose`: each call fills the buffer with the next
    // bytes and returns how many, 0 at the end. It may throw; the exception reaches the
    // driver's caller.
    virtual LineCountSource::Reader OpenReader(Purpose purpose) = 0;
};

// A text in memory, which must outlive the fade.
class TextInMemory final : public FadeText {
  public:
    explicit TextInMemory(std::string_view text) : m_text(text) {}
    std::optional<std::string_view> InMemory() override { return m_text; }
    LineCountSource::Reader OpenReader(Purpose) override {
        return LineCountSource::TextReader(m_text);
    }

  private:
    std::string_view m_text;
};

struct FadeRequest {
    std::span<const ColorValue> colors;
    const FadeOptions& options;
    const FormatOptions& format;
    FadeLoops loops = FadeLoops::Fast;
    // Per line, count the whole text first all the same: for a sink whose progress is a share
    // of all the positions (OnStart).
    bool countPerLine = false;
};

enum class FadeOutcome {
    Complete,
    // The text read for the fade did not match the counts (it changed between the reads): the
    // output is incomplete.
    TextChanged,
};

// Bytes a reader is asked for at a time; a position longer than that gets a larger buffer.
inline constexpr std::size_t kFadePiece = 64 * 1024;

[[nodiscard]] FadeOutcome RunFade(const FadeRequest& request, FadeText& text, FadeSink& sink);

}  // namespace vantrel
