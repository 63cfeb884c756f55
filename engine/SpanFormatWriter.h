#pragma once
// HTML5: <span style="color:#RRGGBB"> elements, the text always escaped (&amp; &lt; &gt;
// &quot;), one <br> per line break (CR LF, a lone CR or a lone LF) written before the break
// characters themselves, which stay outside any element, and, when the font name or size is
// included, one wrapping <span> with the CSS font family and size.

#include <string>

#include "FadeEngine.h"
#include "FormatWriter.h"
#include "TextEffects.h"

namespace vantrel {

class SpanFormatWriter : public FormatWriter {
  public:
    SpanFormatWriter(const FadeOptions& options, const TextEffects& effects, SinkBuffer& out,
                     bool merge);

    // The style of the wrapping span, e.g. "font-family:'Arial';font-size:x-small"; empty
    // when nothing is included (or the size text sets no size).
    static std::string WrapperStyle(const FadeOptions& options);
    // The effects as CSS, e.g. "font-weight:bold;text-decoration:underline line-through".
    static std::string EffectsStyle(const TextEffects& effects);

    void Begin();
    void End();
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1) {
            if (IsBreak(bytes[0])) {
                return Break(cursor, bytes[0]);  // here, as every line has one or two
            }
            if (!NeedsEscape(bytes[0])) {
                m_afterCR = false;
                if (char* next = PutSimple<kElementCopy>(cursor, bytes[0])) {
                    return next;
                }
            }
        }
        return ColoredOther(cursor, bytes, length);
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && IsBreak(bytes[0])) {
            return Break(cursor, bytes[0]);
        }
        m_afterCR = false;
        return Put(CloseRun(cursor), bytes, length);
    }
    char* Before(char* cursor) {
        m_afterCR = false;
        return m_merge ? OpenRun(cursor) : m_element.PutHead(cursor);
    }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        return PutEscaped(cursor, bytes, length);
    }
    char* After(char* cursor) { return m_merge ? cursor : m_element.PutTail(cursor); }

    static constexpr FastPaths kFastPaths{.preparedElements = true, .joinRuns = true};
    static constexpr std::size_t kElementCopy = 40;
    PreparedElement::Shape Render(ColorValue color, char* out) const {
        return m_element.Render<kElementCopy>(color, out);
    }
    bool Prepares() const { return !m_merge; }
    static bool JoinsRun(unsigned char byte) { return GoesOnAsItIs(byte, true); }
    static bool Plain(unsigned char byte) { return !IsSpecial(byte); }
    void AfterPlain() { m_afterCR = false; }

  private:
    // A byte that is a line break or needs an escape.
    static bool IsSpecial(unsigned char byte) { return kSpecial[byte]; }
    static constexpr std::array<bool, 256> kSpecial = [] {
        std::array<bool, 256> special{};
        special['\r'] = special['\n'] = special['&'] = special['<'] = special['>'] = special['"'] =
            true;
        return special;
    }();

    char* ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length);

    // The LF of a CR LF pair already has its <br>; the break characters keep the HTML's
    // lines and render as nothing after a <br>.
    char* Break(char* cursor, unsigned char byte) {
        cursor = CloseRun(cursor);
        if (!(byte == '\n' && m_afterCR)) {
            cursor = Put(cursor, "<br>");
        }
        m_afterCR = byte == '\r';
        *cursor = static_cast<char>(byte);
        return cursor + 1;
    }

    std::string m_wrapperStyle;
};

}  // namespace vantrel
