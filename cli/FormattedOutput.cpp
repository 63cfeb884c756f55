#include "FormattedOutput.h"

#include <memory>
#include <optional>

#include "ColorListWriter.h"
#include "FileReader.h"
#include "FormatWriterFactory.h"
#include "FormattedFade.h"
#include "IoError.h"
#include "PositionCounter.h"

namespace vantrel::cli {

namespace {
class TargetSink : public FadeSink {
  public:
    explicit TargetSink(OutputTarget& target) : target_(target) {}
    void OnHtml(std::string_view html) override { target_.Write(html); }
    bool WantsColors() const override { return false; }

  private:
    OutputTarget& target_;
};
}  // namespace

void FadeFormatted(const CliOptions& options, InputSource& input, OutputTarget& target) {
    TargetSink sink(target);
    const std::unique_ptr<FormatWriter> writer =
        options.listColors ? std::make_unique<ColorListWriter>(sink)
                           : MakeFormatWriter(options.format, options.fade, sink);
    if (!input.Streamable()) {
        FormatFade(input.Buffered(), options.colors, options.fade, options.format, *writer);
        return;
    }
    const bool fading = options.colors.size() >= 2;
    std::int64_t count = 0;
    if (fading && !options.format.perLine) {
        PositionCounter counter(options.fade.mode, options.format.skipWhitespace, false);
        input.ForEachPiece([&](std::string_view piece, bool atEnd) {
            return counter.Feed(reinterpret_cast<const unsigned char*>(piece.data()), piece.size(),
                                atEnd);
        });
        count = counter.Total();
    }
    std::optional<FileReader> ahead;
    std::optional<LineCountSource> lines;
    if (fading && options.format.perLine) {
        ahead.emplace(options.inputPath);
        lines.emplace([&](char* into, std::size_t capacity) { return ahead->Read(into, capacity); },
                      options.fade.mode, options.format.skipWhitespace);
    }
    FormattedFade fade(options.colors, options.fade, options.format, *writer, count,
                       lines ? &*lines : nullptr);
    input.ForEachPiece([&](std::string_view piece, bool atEnd) { return fade.Feed(piece, atEnd); });
    if (!fade.Finish()) {
        throw IoError("the input changed while it was being read");
    }
}

}  // namespace vantrel::cli
