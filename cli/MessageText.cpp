#include "MessageText.h"

#include "HexDigits.h"

namespace vantrel::cli {

std::string OneLineText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else {
            shown += "\\x";
            shown.append(kHexPairs[byte].data(), 2);
        }
    }
    return shown;
}

}  // namespace vantrel::cli
