#pragma once
// The FONT-tag HTML. Without merging it is the classic output byte for byte (the characters
// unescaped, "<BR>" before every CR, line breaks in elements of their own); merged elements
// escape &, <, >, " in every element, so a run like "a<b" can never open a tag and a merged
// output is valid HTML throughout.

#include <string>

#include "FadeEngine.h"
#include "FormatWriter.h"
#include "TextEffects.h"

namespace vantrel {

class FontFormatWriter : public FormatWriter {
  public:
    FontFormatWriter(const FadeOptions& options, const TextEffects& effects, SinkBuffer& out,
                     bool merge);

    void Begin();
    void End();
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1) {
            const unsigned char byte = bytes[0];
            if (!m_merge) {
                if (byte == '\r') {
                    cursor = Put(cursor, kBreakTag);
                }
                return m_element.Put<kElementCopy>(cursor, byte);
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
            cursor = Put(cursor, kBreakTag);
        }
        return Put(cursor, bytes, length);
    }
    char* Before(char* cursor) { return m_merge ? OpenRun(cursor) : m_element.PutHead(cursor); }
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length) {
        return m_merge ? PutEscaped(cursor, bytes, length) : Put(cursor, bytes, length);
    }
    char* After(char* cursor) { return m_merge ? cursor : m_element.PutTail(cursor); }

    static constexpr FastPaths kFastPaths{
        .preparedElements = true, .chooseBlanks = true, .preparedBreaks = true, .joinRuns = true};
    static constexpr std::size_t kElementCopy = 32;
    static constexpr std::string_view kBreakTag = "<BR>";  // before every CR
    PreparedElement::Shape Render(ColorValue color, char* out) const {
        return m_element.Render<kElementCopy>(color, out);
    }
    bool Prepares() const { return !m_merge; }
    static bool JoinsRun(unsigned char byte) { return GoesOnAsItIs(byte, true); }
    char* ColoredOrBlank(char* cursor, unsigned char byte, bool blank) {
        return m_element.PutOrBlank<kElementCopy>(cursor, byte, blank);
    }
    char* ColoredOrBlankEach(char* cursor, const unsigned char* bytes, std::size_t count,
                             std::size_t& elements) {
        return m_element.PutOrBlankEach<kElementCopy>(cursor, bytes, count, elements);
    }
    bool ChoosesBlanks() const { return !m_merge; }
    static bool Plain(unsigned char byte) { return byte != '\r'; }
    // A CR is "<BR>" and then its element, as Colored writes it.
    static bool BreakIsPrepared(unsigned char byte) { return byte == '\r'; }
    static char* PutBeforeBreak(char* cursor, unsigned char /*byte*/) {
        return Put(cursor, kBreakTag);
    }
    void AfterPlain() {}

  private:
    char* ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length);

    TInfoHTML m_info;
    // The effects' tags, once inside the font's tag and around every coloured element.
    std::string m_effectsOpen;
    std::string m_effectsClose;
};

}  // namespace vantrel
