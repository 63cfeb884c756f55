#include "MessageText.h"

#include "HexDigits.h"
#include "PositionScanner.h"

namespace vantrel::cli {

namespace {

void AppendEscaped(std::string& shown, std::string_view bytes) {
    for (const char c : bytes) {
        char pair[2];
        WriteHexPair(pair, static_cast<std::uint8_t>(c));
        shown += "\\x";
        shown.append(pair, 2);
    }
}

}  // namespace

std::string OneLineText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Sequence sequence = DecodeUtf8(bytes + at, text.size() - at);
        const std::string_view piece = text.substr(at, sequence.length);
        at += sequence.length;
        const std::uint32_t code = sequence.codePoint;
        if (sequence.kind != Utf8Sequence::Valid) {
            // A byte outside UTF-8 (such as 0x9B, an 8-bit terminal's CSI) is shown, not sent.
            AppendEscaped(shown, piece);
        } else if (code == '\n') {
            shown += "\\n";
        } else if (code == '\t') {
            shown += "\\t";
        } else if (code == '\r') {
            shown += "\\r";
        } else if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            // C0, DEL and C1 (U+0080..U+009F: CSI, NEL, ...) each drive a terminal.
            AppendEscaped(shown, piece);
        } else {
            shown += piece;
        }
    }
    return shown;
}

}  // namespace vantrel::cli
