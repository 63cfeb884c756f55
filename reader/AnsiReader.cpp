// Terminal text: SGR colours (ESC[3Xm, ESC[9Xm, ESC[38;5;Nm, ESC[38;2;R;G;Bm, with ';' or ':'
// between the numbers) give the colour; every other CSI, OSC and escape sequence is taken out
// and takes no place. A sequence that does not end stays in the text.

#include <string>
#include <vector>

#include "ColorNames.h"
#include "ColorPalettes.h"
#include "ColoredTextBuilder.h"
#include "Readers.h"

namespace vantrel {

namespace {

constexpr char kEscape = '\x1b';

// Where the sequence at input[at] (ESC) ends, or 0 when it does not end.
std::size_t SequenceEnd(std::string_view input, std::size_t at) {
    if (at + 1 >= input.size()) {
        return 0;
    }
    const char kind = input[at + 1];
    if (kind == '[') {
        for (std::size_t i = at + 2; i < input.size(); ++i) {
            const auto c = static_cast<unsigned char>(input[i]);
            if (c >= 0x40 && c <= 0x7E) {
                return i + 1;
            }
            if (c < 0x20 || c > 0x3F) {
                return 0;  // not a CSI after all
            }
        }
        return 0;
    }
    if (kind == ']' || kind == 'P' || kind == 'X' || kind == '^' || kind == '_') {
        // Ends at BEL (OSC) or at ST, ESC backslash.
        for (std::size_t i = at + 2; i < input.size(); ++i) {
            if (input[i] == '\a' && kind == ']') {
                return i + 1;
            }
            if (input[i] == kEscape) {
                return i + 1 < input.size() && input[i + 1] == '\\' ? i + 2 : 0;
            }
        }
        return 0;
    }
    // ESC, intermediates, a final byte (ESC ( B, ESC 7, ESC =, ...).
    for (std::size_t i = at + 1; i < input.size(); ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        if (c >= 0x30 && c <= 0x7E) {
            return i + 1;
        }
        if (c < 0x20 || c > 0x2F) {
            return 0;
        }
    }
    return 0;
}

// The numbers of an SGR's parameters; each group of ':' sub-parameters stays together.
std::vector<std::vector<unsigned>> SgrParameters(std::string_view text) {
    std::vector<std::vector<unsigned>> groups(1, std::vector<unsigned>(1, 0));
    for (const char c : text) {
        if (c == ';') {
            groups.emplace_back(1, 0);
        } else if (c == ':') {
            groups.back().push_back(0);
        } else if (c >= '0' && c <= '9') {
            unsigned& value = groups.back().back();
            value = std::min(value * 10 + static_cast<unsigned>(c - '0'), 100000u);
        }
    }
    return groups;
}

class SgrColors {
  public:
    explicit SgrColors(bool discord) : m_discord(discord) {}

    // The colour after the SGR whose parameters are `text`.
    OptionalColor Apply(std::string_view text, OptionalColor color) const {
        const std::vector<std::vector<unsigned>> groups = SgrParameters(text);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const std::vector<unsigned>& group = groups[g];
            const unsigned code = group[0];
            if (code == 0 || code == 39) {
                color = std::nullopt;
            } else if (code >= 30 && code <= 37) {
                color = Basic(code - 30);
            } else if (code >= 90 && code <= 97 && !m_discord) {
                color = XtermColor(code - 90 + 8);
            } else if (code == 38 || code == 48 || code == 58) {
                // Extended colours: in sub-parameters (38:2::R:G:B, 38:5:N) or in the
                // parameters that follow (38;2;R;G;B, 38;5;N), which are then passed over.
                std::vector<unsigned> arguments(group.begin() + 1, group.end());
                if (arguments.empty()) {
                    for (std::size_t k = g + 1; k < groups.size() && arguments.size() < 4; ++k) {
                        arguments.push_back(groups[k][0]);
                        const bool done = (arguments[0] == 5 && arguments.size() == 2) ||
                                          (arguments[0] == 2 && arguments.size() == 4) ||
                                          (arguments[0] != 5 && arguments[0] != 2);
                        g = k;
                        if (done) {
                            break;
                        }
                    }
                } else if (arguments.size() == 5 && arguments[0] == 2) {
                    arguments.erase(arguments.begin() + 1);  // 38:2:<colour space>:R:G:B
                }
                const OptionalColor extended = Extended(arguments);
                if (code == 38 && extended) {
                    color = extended;
                }
            }
        }
        return color;
    }

  private:
    ColorValue Basic(unsigned index) const {
        if (m_discord) {
            return PaletteOf(OutputFormat::Discord)->colors[index];
        }
        return XtermColor(index);
    }
    static OptionalColor Extended(const std::vector<unsigned>& arguments) {
        if (arguments.size() >= 2 && arguments[0] == 5 && arguments[1] <= 255) {
            return XtermColor(arguments[1]);
        }
        if (arguments.size() >= 4 && arguments[0] == 2 && arguments[1] <= 255 &&
            arguments[2] <= 255 && arguments[3] <= 255) {
            return PackColor(arguments[1], arguments[2], arguments[3]);
        }
        return std::nullopt;
    }

    bool m_discord;
};

// A Discord block's inside: the text between "```ansi" and "```" (each fence on a line of
// its own), or the whole when it is not such a block.
std::string_view InsideDiscordBlock(std::string_view input) {
    const std::size_t start = input.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || input.substr(start, 7) != "```ansi") {
        return input;
    }
    std::string_view inside = input.substr(start + 7);
    // The fence lines end as the first one does: LF, or CR LF as pasted from Windows.
    const std::string_view lineEnd = inside.starts_with("\r\n") ? "\r\n" : "\n";
    if (!inside.starts_with(lineEnd)) {
        return input;
    }
    inside.remove_prefix(lineEnd.size());
    const std::size_t end = inside.find_last_not_of(" \t\r\n");
    if (end != std::string_view::npos && end >= 2 && inside.substr(end - 2, 3) == "```") {
        inside = inside.substr(0, end - 2);
        if (inside.ends_with(lineEnd)) {
            inside.remove_suffix(lineEnd.size());
        }
    }
    return inside;
}

}  // namespace

ColoredText ReadAnsi(std::string_view input, bool discord) {
    if (discord) {
        input = InsideDiscordBlock(input);
    }
    const SgrColors sgr(discord);
    ColoredTextBuilder out;
    std::size_t i = 0;
    while (i < input.size()) {
        if (input[i] != kEscape) {
            const std::size_t next = std::min(input.find(kEscape, i), input.size());
            out.Append(input.substr(i, next - i));
            i = next;
            continue;
        }
        const std::size_t end = SequenceEnd(input, i);
        if (end == 0) {
            out.Append(kEscape);  // no sequence: the byte stays
            ++i;
            continue;
        }
        if (input[i + 1] == '[' && input[end - 1] == 'm') {
            const std::string_view parameters = input.substr(i + 2, end - i - 3);
            // A private SGR (ESC[>4;1m and the like) sets no colour.
            if (parameters.empty() || parameters[0] < '<') {
                out.SetColor(sgr.Apply(parameters, out.Color()));
            }
        }
        i = end;
    }
    return out.Take();
}

}  // namespace vantrel
