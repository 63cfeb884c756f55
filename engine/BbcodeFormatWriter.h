#pragma once
// Forum BBCode: [color=#RRGGBB]...[/color] elements, inside [font=NAME] and [size=TEXT] only
// when BBCode's own font and size are given; those go in unchanged (forums differ in what sizes
// they take). BBCode has no escape, so the text is copied as it stands; line breaks are written
// as they are, outside any element.

#include "FadeEngine.h"
#include "FormatWriter.h"
#include "TextEffects.h"

namespace vantrel {

class BbcodeFormatWriter : public FormatWriter {
  public:
    BbcodeFormatWriter(const FadeOptions& options, const TextEffects& effects, SinkBuffer& out,
                       bool merge);

    void Begin();
    void End();
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && !IsBreak(bytes[0])) {
            if (char* next = PutSimple<kElementCopy>(cursor, bytes[0])) {
                return next;
            }
        }
        return ColoredOther(cursor, bytes, length);
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length) {
        return Put(CloseRun(cursor), bytes, length);
    }
    char* Before(char* cursor) { return m_merge ? OpenRun(cursor) : m_element.PutHead(cursor); }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        return Put(cursor, bytes, length);
    }
    char* After(char* cursor) { return m_merge ? cursor : m_element.PutTail(cursor); }

    static constexpr FastPaths kFastPaths{.preparedElements = true, .joinRuns = true};
    static constexpr std::size_t kElementCopy = 32;
    PreparedElement::Shape Render(ColorValue color, char* out) const {
        return m_element.Render<kElementCopy>(color, out);
    }
    bool Prepares() const { return !m_merge; }
    static bool JoinsRun(unsigned char byte) { return GoesOnAsItIs(byte, false); }
    static bool Plain(unsigned char byte) { return !IsBreak(byte); }
    void AfterPlain() {}

  private:
    char* ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length);

    FadeOptions m_options;
    std::string m_effectsOpen;   // [b][i][u][s], inside the font and size
    std::string m_effectsClose;  // [/s][/u][/i][/b]
};

}  // namespace vantrel
