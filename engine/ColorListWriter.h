#pragma once
// The colour of every position, six upper-case hex digits and LF a line; a position without
// colour (skipped whitespace) is the line "-", so line n always belongs to position n.

#include "FormatWriter.h"

namespace vantrel {

class ColorListWriter : public FormatWriter {
  public:
    explicit ColorListWriter(FadeSink& sink) : FormatWriter(sink, false) {}

  protected:
    void Open(ColorValue color) override {
        PutHex(color);
        Put("\n");
    }
    void Text(const unsigned char*, std::size_t) override {}
    void Close() override {}
    void Break(unsigned char, bool, bool colored, ColorValue color) override {
        if (colored) {
            Open(color);
        } else {
            Put("-\n");
        }
    }
    void Plain(const unsigned char*, std::size_t) override { Put("-\n"); }
};

}  // namespace vantrel
