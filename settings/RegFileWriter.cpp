/*
 * Turns a key tree into registry export text in one depth-first walk that appends to a single
 * string. FormatRegFile starts the walk at each top-level key, AppendKey writes a key's section
 * and values before it descends, and AppendValue chooses the notation by the value's type. Data
 * without a plainer notation goes to AppendHex, which wraps long lines.
 */
#include "settings/RegFileWriter.h"

#include <algorithm>
#include <cstdio>

#include "HexDigits.h"

namespace vantrel {

namespace {

constexpr std::size_t kHexLineWidth = 78;

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

// Bytes from 0x80 up pass, so UTF-8 text stays quoted; without the cast a signed char would make
// them negative and thus less than 0x20.
bool FitsOnALine(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7F;
    });
}

void AppendHex(std::string& out, std::string prefix, std::string_view bytes) {
    std::string line = std::move(prefix);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        std::string token(kLowerHexPairs[byte].data(), 2);
        if (i + 1 < bytes.size()) {
            token += ',';
        }
        // The extra 1 keeps room for the backslash. A continuation line takes 25 bytes: 2 + 25 * 3
        // = 77 characters, and the backslash makes 78. Only a prefix that is itself too long
        // exceeds the width.
        if (line.size() + token.size() + 1 > kHexLineWidth) {
            out += line;
            out += "\\\n";
            line = "  ";
        }
        line += token;
    }
    out += line;
    out += '\n';
}

void AppendValue(std::string& out, const RegistryKey::NamedValue& named) {
    const std::string name = named.name.empty() ? std::string("@") : Quote(named.name);
    const RegistryValue& value = named.value;
    switch (value.type) {
        case kRegSz:
            if (FitsOnALine(value.data)) {
                out += name + '=' + Quote(value.data) + '\n';
            } else {
                AppendHex(out, name + "=hex(1):", value.data + '\0');
            }
            return;
        case kRegExpandSz:
            // Hex even for plain text, because the quoted form stands for REG_SZ and would lose
            // the type.
            AppendHex(out, name + "=hex(2):", value.data + '\0');
            return;
        case kRegBinary:
            AppendHex(out, name + "=hex:", value.data);
            return;
        case kRegDword:
            if (value.data.size() == 4) {
                std::uint32_t number = 0;
                // The lowest byte is stored first, so the loop runs from the last: 10 02 00 00
                // becomes dword:00000210.
                for (std::size_t i = 4; i-- > 0;) {
                    number = (number << 8) | static_cast<unsigned char>(value.data[i]);
                }
                char digits[9];
                std::snprintf(digits, sizeof digits, "%08x", number);
                out += name + "=dword:" + digits + '\n';
                return;
            }
            // A dword that is not four bytes long has no number to print and is kept as hex(4)
            // below.
            break;
        default:
            break;
    }
    char type[24];
    std::snprintf(type, sizeof type, "=hex(%x):", static_cast<unsigned>(value.type));
    AppendHex(out, name + type, value.data);
}

// One path buffer for the whole walk: a copy per level would hold depth x path length bytes at
// once, gigabytes for a deep tree of long names.
void AppendKey(std::string& out, const RegistryKey& key, std::string& path) {
    if (!key.Values().empty() || key.SubKeys().empty()) {
        out += "\n[" + path + "]\n";
        for (const auto& value : key.Values()) {
            AppendValue(out, value);
        }
    }
    for (const auto& sub : key.SubKeys()) {
        const std::size_t length = path.size();
        path += '\\';
        path += sub.Name();
        AppendKey(out, sub, path);
        // Cuts the child's name off again, so that the next sibling starts from this key's path.
        path.resize(length);
    }
}

}  // namespace

std::string FormatRegFile(const RegistryKey& root) {
    std::string out = "REGEDIT4\n";
    for (const auto& rootKey : root.SubKeys()) {
        std::string path = rootKey.Name();
        AppendKey(out, rootKey, path);
    }
    out += '\n';
    return out;
}

}  // namespace vantrel
