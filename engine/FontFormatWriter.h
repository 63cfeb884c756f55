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
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1) {
            const unsigned char byte = bytes[0];
            if (!merge_) {
                if (byte == '\r') {
                    cursor = Put(cursor, "<BR>");
                }
                return element_.Put<kElementCopy>(cursor, byte);
            }
            if (GoesOn(byte, true)) {
                *cursor = static_cast<char>(byte);
                return cursor + 1;
            }
        }
        return ColoredOther(cursor, bytes, length);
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

    static constexpr std::size_t kElementCopy = 32;
    PreparedElement::Shape Render(ColorValue color, char* out) const {
        return element_.Render<kElementCopy>(color, out);
    }
    bool Prepares() const { return !merge_; }
    static bool Plain(unsigned char byte) { return byte != '\r'; }
    void AfterPlain() {}

  private:
    char* ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length);

    TInfoHTML info_;
};

}  // namespace vantrel
