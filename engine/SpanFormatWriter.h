#pragma once
// HTML5: <span style="color:#RRGGBB"> elements, the text always escaped (&amp; &lt; &gt;
// &quot;), one <br> per line break (CR LF, a lone CR or a lone LF) written before the break
// characters themselves, which stay outside any element, and, when the font name or size is
// included, one wrapping <span> with the CSS font family and size.

#include <string>

#include "FadeEngine.h"
#include "FormatWriter.h"

namespace vantrel {

class SpanFormatWriter : public FormatWriter {
  public:
    SpanFormatWriter(const FadeOptions& options, SinkBuffer& out, bool merge);

    // The style of the wrapping span, e.g. "font-family:'Arial';font-size:x-small"; empty
    // when nothing is included (or the size text sets no size).
    static std::string WrapperStyle(const FadeOptions& options);

    void Begin();
    void End();
    void SetColor(ColorValue color) {
        color_ = color;
        PutHex(element_.Head() + kDigitsAt, color);
    }
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1) {
            const unsigned char byte = bytes[0];
            if (IsBreak(byte)) {
                return Break(cursor, byte);
            }
            if (!merge_ && !NeedsEscape(byte)) {
                afterCR_ = false;
                return element_.Put<48>(cursor, byte);
            }
        }
        return After(Text(Before(cursor), bytes, length));
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && IsBreak(bytes[0])) {
            return Break(cursor, bytes[0]);
        }
        afterCR_ = false;
        return Put(CloseRun(cursor), bytes, length);
    }
    char* Before(char* cursor) {
        afterCR_ = false;
        return merge_ ? OpenRun(cursor) : element_.PutHead(cursor);
    }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        return PutEscaped(cursor, bytes, length);
    }
    char* After(char* cursor) { return merge_ ? cursor : element_.PutTail(cursor); }

  private:
    static constexpr std::size_t kDigitsAt = 20;  // in <span style="color:#RRGGBB">

    // The LF of a CR LF pair already has its <br>; the break characters keep the HTML's
    // lines and render as nothing after a <br>.
    char* Break(char* cursor, unsigned char byte) {
        cursor = CloseRun(cursor);
        if (!(byte == '\n' && afterCR_)) {
            cursor = Put(cursor, "<br>");
        }
        afterCR_ = byte == '\r';
        *cursor = static_cast<char>(byte);
        return cursor + 1;
    }

    std::string wrapperStyle_;
};

}  // namespace vantrel
