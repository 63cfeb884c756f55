// The game's chat codes after a marker (the section sign, or '&' as chat plugins take it):
// x followed by six marker-digit pairs and # followed by six hex digits (hex colours), 0-9
// and a-f (the 16 named colours), k-o (formatting, no colour), r (back to no colour). A
// marker before anything else stays in the text.

#include "ColorNames.h"
#include "ColoredTextBuilder.h"
#include "Readers.h"

namespace vantrel {

namespace {

constexpr std::string_view kSection = "\xC2\xA7";

class GameCodeReader {
  public:
    GameCodeReader(std::string_view input, std::string_view marker)
        : m_input(input), m_marker(marker) {}

    ColoredText Read() {
        std::size_t i = 0;
        while (i < m_input.size()) {
            const std::size_t next = std::min(m_input.find(m_marker, i), m_input.size());
            m_out.Append(m_input.substr(i, next - i));
            i = next;
            if (i < m_input.size()) {
                i = Code(i);
            }
        }
        return m_out.Take();
    }

  private:
    // At a marker: the code's effect; returns where the text goes on.
    std::size_t Code(std::size_t at) {
        const std::size_t code = at + m_marker.size();
        const char c = code < m_input.size() ? m_input[code] : '\0';
        if (c == 'x' || c == 'X') {
            std::string digits;
            std::size_t i = code + 1;
            while (digits.size() < 6 && m_input.substr(i, m_marker.size()) == m_marker &&
                   i + m_marker.size() < m_input.size() &&
                   HexValue(m_input[i + m_marker.size()]) >= 0) {
                digits += m_input[i + m_marker.size()];
                i += m_marker.size() + 1;
            }
            if (const OptionalColor color = SixHexDigits(digits)) {
                m_out.SetColor(color);
                return i;
            }
        } else if (c == '#') {
            if (const OptionalColor color = SixHexDigits(m_input.substr(code + 1, 6))) {
                m_out.SetColor(color);
                return code + 7;
            }
        } else if (const OptionalColor named = GameColorOfCode(c)) {
            m_out.SetColor(named);
            return code + 1;
        } else if ((c >= 'k' && c <= 'o') || (c >= 'K' && c <= 'O')) {
            return code + 1;
        } else if (c == 'r' || c == 'R') {
            m_out.SetColor(std::nullopt);
            return code + 1;
        }
        m_out.Append(m_marker);  // no code: the marker is text
        return code;
    }

    std::string_view m_input;
    std::string_view m_marker;
    ColoredTextBuilder m_out;
};

}  // namespace

ColoredText ReadGameCodes(std::string_view input, char marker) {
    const std::string_view markerText = marker == '&' ? std::string_view("&") : kSection;
    return GameCodeReader(input, markerText).Read();
}

}  // namespace vantrel
