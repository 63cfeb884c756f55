#pragma once
// Forum BBCode: [color=#RRGGBB]...[/color] elements inside [font=NAME] and [size=TEXT] when
// those are included; name and size text go in unchanged (forums differ in what sizes they
// take). BBCode has no escape, so the text is copied as it stands; line breaks are written as
// they are, outside any element.

#include "FadeEngine.h"
#include "FormatWriter.h"

namespace vantrel {

class BbcodeFormatWriter : public FormatWriter {
  public:
    BbcodeFormatWriter(const FadeOptions& options, FadeSink& sink, bool merge);

  protected:
    void Header() override;
    void Footer() override;
    void Open(ColorValue color) override;
    void Text(const unsigned char* bytes, std::size_t length) override;
    void Close() override;
    void Break(unsigned char byte, bool afterCR, bool colored, ColorValue color) override;

  private:
    FadeOptions options_;
};

}  // namespace vantrel
