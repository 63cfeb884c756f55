#include "FormattedOutput.h"

#include <optional>

#include "FadeDriver.h"
#include "IoError.h"
#include "LengthFit.h"
#include "LengthLimit.h"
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

std::string FadeFormatted(const CliOptions& options, InputSource& input, OutputTarget& target) {
    InputText text(input);
    std::string notice = FadeTextFormatted(options, text, target);
    input.SeekToEnd();
    return notice;
}

std::string FadeTextFormatted(const CliOptions& options, FadeText& text, OutputTarget& target) {
    FormatOptions format = options.format;
    std::string notice;
    if (options.maxLength > 0) {
        // Measured on the output the format writes, even when only its colours are listed.
        const LengthFit fit = FitLength({options.colors, options.fade, format}, text,
                                        options.maxLength, options.lengthUnit);
        if (fit.outcome != FadeOutcome::Complete) {
            throw IoError("the input changed while it was being read");
        }
        if (!fit.fits) {
            throw LengthLimitError(ShortestMessage(fit, options.lengthUnit, options.maxLength));
        }
        if (fit.runs > 0) {
            notice = FittedNotice(fit, options.lengthUnit);
        }
        format = FittedFormat(format, fit);
    }
    if (options.listColors) {
        format.colorsOf = format.format;  // a palette format lists the colours it shows
        format.format = OutputFormat::ColorList;
    }
    OutputSink sink([&target](std::string_view piece) { target.Write(piece); });
    if (RunFade({options.colors, options.fade, format}, text, sink) != FadeOutcome::Complete) {
        throw IoError("the input changed while it was being read");
    }
    return notice;
}

}  // namespace vantrel::cli
