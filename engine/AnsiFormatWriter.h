#pragma once
// 24-bit terminal colour: ESC[38;2;R;G;Bm before each element (with merging only where the
// colour changes), ESC[0m at the end of every line that set a colour (before its CR or LF)
// and at the end of the output when a colour is still set. Uncoloured positions are written
// as they are; font name and size have no meaning in a terminal.

#include "FormatWriter.h"

namespace vantrel {

class AnsiFormatWriter : public FormatWriter {
  public:
    AnsiFormatWriter(FadeSink& sink, bool merge) : FormatWriter(sink, merge) {}

  protected:
    void Footer() override;
    void Open(ColorValue color) override;
    void Text(const unsigned char* bytes, std::size_t length) override;
    void Close() override {}
    void Break(unsigned char byte, bool afterCR, bool colored, ColorValue color) override;

  private:
    void Reset();

    bool active_ = false;  // a colour is set since the last reset
    ColorValue activeColor_ = 0;
};

}  // namespace vantrel
