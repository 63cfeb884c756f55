#pragma once
// The FONT-tag HTML. Without merging it is the classic output byte for byte (the characters
// unescaped); merged elements escape &, <, >, " in every element, so a run like "a<b" can
// never open a tag and a merged output is valid HTML throughout.

#include "FadeEngine.h"
#include "FormatWriter.h"

namespace vantrel {

class FontFormatWriter : public FormatWriter {
  public:
    FontFormatWriter(const FadeOptions& options, FadeSink& sink, bool merge);

  protected:
    void Header() override;
    void Footer() override;
    void Open(ColorValue color) override;
    void Text(const unsigned char* bytes, std::size_t length) override;
    void Close() override;
    void Break(unsigned char byte, bool afterCR, bool colored, ColorValue color) override;

  private:
    TInfoHTML info_;
    bool quote_;
};

}  // namespace vantrel
