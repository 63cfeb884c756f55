#pragma once
// HTML5: <span style="color:#RRGGBB"> elements, the text always escaped (&amp; &lt; &gt;
// &quot;), one <br> per line break (CR LF, a lone CR or a lone LF) written before the break
// characters themselves, which stay outside any element, and, when the font name or size is
// included, one wrapping <span> with the CSS font family and size.

#include "FadeEngine.h"
#include "FormatWriter.h"

namespace vantrel {

class SpanFormatWriter : public FormatWriter {
  public:
    SpanFormatWriter(const FadeOptions& options, FadeSink& sink, bool merge);

    // The style of the wrapping span, e.g. "font-family:'Arial';font-size:x-small"; empty
    // when nothing is included (or the size text sets no size).
    static std::string WrapperStyle(const FadeOptions& options);

  protected:
    void Header() override;
    void Footer() override;
    void Open(ColorValue color) override;
    void Text(const unsigned char* bytes, std::size_t length) override;
    void Close() override;
    void Break(unsigned char byte, bool afterCR, bool colored, ColorValue color) override;

  private:
    std::string wrapperStyle_;
};

}  // namespace vantrel
