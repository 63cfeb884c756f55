#pragma once
// Writes the faded text in one output format. It receives the positions in order, each with
// its colour or none, and decides where elements open and close: one element per position,
// or with merging one per run of equal colour that never crosses a line break nor an
// uncoloured position. Line-break positions (a lone CR or LF byte) never join an element;
// each format writes them its own way. The output goes to the sink in pieces.

#include <cstddef>
#include <string>
#include <string_view>

#include "ColorValue.h"
#include "FadeEngine.h"

namespace vantrel {

class FormatWriter {
  public:
    FormatWriter(FadeSink& sink, bool merge);
    virtual ~FormatWriter() = default;
    FormatWriter(const FormatWriter&) = delete;
    FormatWriter& operator=(const FormatWriter&) = delete;

    void Begin();
    void Position(const unsigned char* bytes, std::size_t length, bool colored, ColorValue color);
    // Closes what is open, writes the end of the output and hands everything over.
    void End();

  protected:
    virtual void Header() {}
    virtual void Footer() {}
    virtual void Open(ColorValue color) = 0;
    virtual void Text(const unsigned char* bytes, std::size_t length) = 0;
    virtual void Close() = 0;
    // A CR or LF position; `afterCR` tells that an LF completes a CR LF pair.
    virtual void Break(unsigned char byte, bool afterCR, bool colored, ColorValue color) = 0;
    // A position without colour that is no line break.
    virtual void Plain(const unsigned char* bytes, std::size_t length) { Raw(bytes, length); }

    void Put(std::string_view text);
    void Raw(const unsigned char* bytes, std::size_t length) {
        Put(std::string_view(reinterpret_cast<const char*>(bytes), length));
    }
    void PutHex(ColorValue color);  // RRGGBB
    // The text with &, <, > and " as entities.
    void PutEscaped(const unsigned char* bytes, std::size_t length);

    bool merging() const { return merge_; }

  private:
    void CloseRun();
    void Flush();

    FadeSink& sink_;
    std::string buffer_;
    bool merge_;
    bool open_ = false;
    ColorValue openColor_ = 0;
    bool afterCR_ = false;
};

}  // namespace vantrel
