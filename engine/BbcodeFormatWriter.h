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
    BbcodeFormatWriter(const FadeOptions& options, SinkBuffer& out, bool merge);

    void Begin();
    void End();
    void SetColor(ColorValue color) {
        color_ = color;
        PutHex(element_.Head() + kDigitsAt, color);
    }
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1) {
            if (IsBreak(bytes[0])) {
                return Uncolored(cursor, bytes, length);
            }
            if (!merge_) {
                return element_.Put<32>(cursor, bytes[0]);
            }
        }
        return After(Text(Before(cursor), bytes, length));
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
        return Put(CloseRun(cursor), bytes, length);
    }
    char* Before(char* cursor) { return merge_ ? OpenRun(cursor) : element_.PutHead(cursor); }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        return Put(cursor, bytes, length);
    }
    char* After(char* cursor) { return merge_ ? cursor : element_.PutTail(cursor); }

  private:
    static constexpr std::size_t kDigitsAt = 8;  // in [color=#RRGGBB]

    FadeOptions options_;
};

}  // namespace vantrel
