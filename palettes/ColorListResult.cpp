#include "ColorListResult.h"

#include <algorithm>

namespace vantrel {

std::string QuoteExcerpt(std::string_view text, std::size_t limit) {
    std::size_t cut = std::min(text.size(), limit);
    while (cut < text.size() && cut > 0 &&
           (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;  // a continuation byte: the sequence started before the cut
    }
    std::string excerpt(text.substr(0, cut));
    // A binary file's first line must not put control characters into a message box.
    std::ranges::replace_if(
        excerpt, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, '?');
    return "\"" + excerpt + (cut < text.size() ? "...\"" : "\"");
}

}  // namespace vantrel
