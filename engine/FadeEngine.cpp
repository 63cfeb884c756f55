#include "FadeEngine.h"

#include "FadeStream.h"
#include "PositionScanner.h"

namespace vantrel {

void DoMultipleFade(std::string_view text, std::span<const ColorValue> colors,
                    const FadeOptions& options, FadeSink& sink) {
    // With fewer than two colours the text is not looked at: the HTML is the tags alone.
    const std::int64_t count = colors.size() < 2 ? 0 : CountPositions(text, options.mode);
    FadeStream stream(colors, options, count, sink);
    stream.Feed(text, true);
    stream.Finish();
}

namespace {
class StringSink : public FadeSink {
  public:
    explicit StringSink(std::string& out) : out_(out) {}
    void OnHtml(std::string_view html) override { out_.append(html); }
    bool WantsColors() const override { return false; }

  private:
    std::string& out_;
};
}  // namespace

std::string DoMultipleFadeToString(std::string_view text, std::span<const ColorValue> colors,
                                   const FadeOptions& options) {
    std::string html;
    // 30 characters per ASCII position plus "<BR>"s and tags: one allocation for usual texts.
    html.reserve(colors.size() < 2
                     ? 128
                     : text.size() * 31 + options.fontName.size() + options.sizeText.size() + 64);
    StringSink sink(html);
    DoMultipleFade(text, colors, options, sink);
    return html;
}

}  // namespace vantrel
