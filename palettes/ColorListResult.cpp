#include "ColorListResult.h"

namespace vantrel {

std::string QuoteExcerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return "\"" + std::string(text) + "\"";
    }
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;  // a continuation byte: the sequence started before the cut
    }
    return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

}  // namespace vantrel
