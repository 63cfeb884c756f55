#pragma once
// Minecraft's JSON text: {"text":"","extra":[ ... ]} with one component {"text":"…",
// "color":"#rrggbb"} per element (with merging, per run of equal colour within a line). Always
// valid JSON (RFC 8259): quotes and backslashes escaped, other control characters as \uXXXX, a
// byte that is not part of valid UTF-8 as \ufffd. A line break is a component of its own without
// colour: "\n" for an LF or a CR LF pair, "\u000d" for a lone CR; an uncoloured (skipped) blank
// is one too. Effects are members of every component that holds text ("bold":true, …), as a
// component's own members are what every reader of the format takes.
// Without merging, a plain ASCII character's component is a prepared element, copied whole with
// the character put in (the comma that separates it from the one before included).

#include <cstddef>
#include <string>

#include "ColorValue.h"
#include "FormatWriter.h"
#include "SinkBuffer.h"
#include "TextEffects.h"
#include "WriterContract.h"

namespace vantrel {

class JsonFormatWriter {
  public:
    static constexpr FastPaths kFastPaths{.preparedElements = true};
    static constexpr std::size_t kElementCopy = 32;

    JsonFormatWriter(const TextEffects& effects, SinkBuffer& out, bool merge);

    void Begin();
    void End();
    void SetColor(ColorValue color, bool lasting);
    char* Colored(char* cursor, const unsigned char* bytes, std::size_t length) {
        if (length == 1 && Plain(bytes[0]) && ElementReady()) {
            return m_element.Put<kElementCopy>(cursor, bytes[0]);
        }
        return ColoredOther(cursor, bytes, length);
    }
    char* Uncolored(char* cursor, const unsigned char* bytes, std::size_t length);
    char* Before(char* cursor);
    char* Text(char* cursor, const unsigned char* bytes, std::size_t length);
    char* After(char* cursor);

    // The fast paths: a component of its own for each plain character, after the one before.
    PreparedElement::Shape Render(ColorValue color, char* out) const;
    bool Prepares() const { return !m_merge && m_effects.empty() && Clean(); }
    static bool Plain(unsigned char byte) {
        return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\';
    }
    bool ElementReady() const { return m_lasting && Clean(); }
    template <std::size_t kCopy>
    char* PutPlain(char* cursor, const unsigned char* bytes, std::size_t count) const {
        return m_element.PutEach<kCopy>(cursor, bytes, count);
    }
    void AfterPlain() {}

  private:
    static constexpr std::string_view kElementHead = ",{\"text\":\"";
    // A component was written before (so the next begins with a comma) and none is open, nor a
    // CR or a character still to come.
    bool Clean() const { return m_any && !m_open && !m_pendingCR && m_need == 0; }
    char* ColoredOther(char* cursor, const unsigned char* bytes, std::size_t length);
    // `","color":"#rrggbb"}` and the effects: the end of a coloured component.
    char* PutColoredEnd(char* cursor, ColorValue color) const;

    char* Break(char* cursor, unsigned char byte);
    char* PendingCR(char* cursor);
    char* OpenComponent(char* cursor);
    char* Close(char* cursor);
    // A byte that is no part of a complete sequence, and any begun sequence, as U+FFFD.
    char* FlushSequence(char* cursor);

    SinkBuffer& m_out;
    const bool m_merge;
    std::string m_effects;      // ,"bold":true,… after a component's text
    PreparedElement m_element;  // the current colour's component, when it lasts
    bool m_lasting = false;     // m_element is the current colour's
    ColorValue m_color = 0;
    bool m_any = false;          // a component was written (the next needs a comma)
    bool m_open = false;         // a coloured component is open
    ColorValue m_openColor = 0;  // its colour
    bool m_pendingCR = false;    // a CR whose LF may follow
    // A UTF-8 sequence begun and not yet complete (a long position comes in pieces).
    unsigned char m_sequence[4] = {};
    std::size_t m_have = 0;
    std::size_t m_need = 0;
};

}  // namespace vantrel
