#pragma once
// The FONT-tag HTML. Without merging it is the classic output byte for byte (the characters
// unescaped, "<BR>" before every CR, line breaks in elements of their own); merged elements
// escape &, <, >, " in every element, so a run like "a<b" can never open a tag and a merged
// output is valid HTML throughout.

#include "FadeEngine.h"
#include "FormatWriter.h"

namespace vantrel {

class FontFormatWriter : public FormatWriter {
  public:
    FontFormatWriter(const FadeOptions& options, SinkBuffer& out, bool merge);

    void Begin() { out_.Write(OpeningTag(info_)); }
    void End();
    void SetColor(ColorValue color) {
        color_ = color;
        PutHex(element_.Head() + digitsAt_, color);
    }
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1) {
            const unsigned char byte = bytes[0];
            if (!merge_ || IsBreak(byte)) {
                if (merge_) {
                    cursor = CloseRun(cursor);
                }
                if (byte == '\r') {
                    cursor = Put(cursor, "<BR>");
                }
                return element_.Put<32>(cursor, byte);
            }
        }
        return After(Text(Before(cursor), bytes, length));
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
        cursor = CloseRun(cursor);
        if (length == 1 && bytes[0] == '\r') {
            cursor = Put(cursor, "<BR>");
        }
        return Put(cursor, bytes, length);
    }
    char* Before(char* cursor) { return merge_ ? OpenRun(cursor) : element_.PutHead(cursor); }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        return merge_ ? PutEscaped(cursor, bytes, length) : Put(cursor, bytes, length);
    }
    char* After(char* cursor) { return merge_ ? cursor : element_.PutTail(cursor); }

  private:
    TInfoHTML info_;
    std::size_t digitsAt_;
};

}  // namespace vantrel
