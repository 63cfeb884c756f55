#include "FormattedOutput.h"

#include <optional>

#include "FadeDriver.h"
#include "IoError.h"
#include "OutputSink.h"

namespace vantrel::cli {

namespace {

// The input as the fade reads it: a regular file from its start as often as needed (each
// reader at its own offset, so the line counts can run ahead of the fade), anything else from
// memory.
class InputText final : public FadeText {
  public:
    explicit InputText(InputSource& input) : m_input(input) {}

    std::optional<std::string_view> InMemory() override {
        if (m_input.Streamable()) {
            return std::nullopt;
        }
        return m_input.Buffered();
    }
    LineCountSource::Reader OpenReader(Purpose) override {
        return [this, offset = std::int64_t{0}](char* into, std::size_t capacity) mutable {
            const std::size_t got = m_input.ReadAt(offset, into, capacity);
            offset += static_cast<std::int64_t>(got);
            return got;
        };
    }

  private:
    InputSource& m_input;
};

}  // namespace

void FadeFormatted(const CliOptions& options, InputSource& input, OutputTarget& target) {
    InputText text(input);
    FadeTextFormatted(options, text, target);
    input.SeekToEnd();
}

void FadeTextFormatted(const CliOptions& options, FadeText& text, OutputTarget& target) {
    OutputSink sink([&target](std::string_view piece) { target.Write(piece); });
    FormatOptions format = options.format;
    if (options.listColors) {
        format.colorsOf = format.format;  // a palette format lists the colours it shows
        format.format = OutputFormat::ColorList;
    }
    if (RunFade({options.colors, options.fade, format}, text, sink) != FadeOutcome::Complete) {
        throw IoError("the input changed while it was being read");
    }
}

}  // namespace vantrel::cli
