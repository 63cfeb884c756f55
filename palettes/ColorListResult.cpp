#include "ColorListResult.h"

#include <algorithm>

namespace vantrel {

std::string QuoteExcerpt(std::string_view text, std::size_t limit) {
    std::size_t cut = std::min(text.size(), limit);
    while (cut < text.size() && cut > 0 &&
           (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;  // a continuation byte: the sequence started before the cut
    }
    // Control characters would not show in a message box (nor should a binary file's put
    // them there): each is written as its escape, a tab as \t, so the user sees what is there.
    std::string excerpt;
    for (const char c : text.substr(0, cut)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            excerpt += "\\t";
        } else if (c == '\r') {
            excerpt += "\\r";
        } else if (c == '\n') {
            excerpt += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            constexpr char kHex[] = "0123456789ABCDEF";
            excerpt += "\\x";
            excerpt += kHex[byte >> 4];
            excerpt += kHex[byte & 0xFu];
        } else {
            excerpt += c;
        }
    }
    return "\"" + excerpt + (cut < text.size() ? "...\"" : "\"");
}

}  // namespace vantrel
