/*
 * Turns the bytes of a registry export into a tree of keys and values. The whole file is decoded
 * to UTF-8 first, then cut into lines, and the header is read before the rest because it decides
 * how text inside hex values is decoded. After that each line is either skipped, read as a key
 * line, which chooses the key that following values go to, or read as a value line. The methods
 * share the index of the current line, which a long hex value moves forward itself. The first line
 * that cannot be understood ends the reading with an exception, so no partial tree is returned.
 */
#include "settings/RegFileReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/HexDigits.h"
#include "settings/RegistryNames.h"
#include "settings/TextEncoding.h"

namespace vantrel {

namespace {

constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
// The Windows registry's own limit. Deeper trees never come from a real export, and the tree is
// walked recursively (writing, comparing, freeing), so a file nesting keys a hundred thousand
// levels deep would otherwise overflow the stack and crash the program at start-up.
constexpr std::size_t kMaxKeyDepth = 512;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// One to eight hex digits as a number, or nothing.
std::optional<std::uint32_t> HexNumber(std::string_view digits) {
    // Eight digits fill the 32 bits exactly, so the sum below cannot overflow. "1f" gives 1 * 16 +
    // 15 = 31.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        number = number * 16 + static_cast<std::uint32_t>(digit);
    }
    return number;
}

// Whole-file text as UTF-8, whatever the export's encoding was.
std::string DecodeFile(std::string_view bytes) {
    // FF FE is the byte order mark of little-endian UTF-16. It is cut off here, as the UTF-8 mark
    // is below, because the header comparison would fail with it in front.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        return Utf16LeToUtf8(bytes.substr(2));
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    return LegacyTextToUtf8(bytes);
}

// Holds views into the text it is given, so that text must outlive it. Good for one Run, which
// moves the tree out.
class Parser {
  public:
    explicit Parser(std::string_view text) {
        while (true) {
            const auto cut = text.find('\n');
            // Without a further '\n', cut is npos and the line is all that remains, so a last line
            // with no line break is kept and even an empty text gives one line.
            auto line = text.substr(0, cut);
            if (line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            m_lines.push_back(line);
            if (cut == std::string_view::npos) {
                break;
            }
            text.remove_prefix(cut + 1);
        }
    }

    RegistryKey Run() {
        ReadHeader();
        // A hex value that spans lines leaves m_index on its last line, so this increment goes to
        // the first line after it.
        for (; m_index < m_lines.size(); ++m_index) {
            const auto line = TrimLeft(m_lines[m_index]);
            if (line.empty() || line.front() == ';') {
                continue;
            }
            if (line.front() == '[') {
                ReadKeyLine(line);
            } else if (line.front() == '"' || line.front() == '@') {
                ReadValueLine(line);
            } else {
                Fail("this line is neither a key in brackets nor a \"name\"=value line");
            }
        }
        return std::move(m_root);
    }

  private:
    [[noreturn]] void Fail(const std::string& problem) const {
        // m_index counts from 0, the reported line from 1.
        throw RegFileParseError(static_cast<int>(m_index) + 1, problem);
    }

    void ReadHeader() {
        while (m_index < m_lines.size() && TrimRight(TrimLeft(m_lines[m_index])).empty()) {
            ++m_index;
        }
        const auto header =
            m_index < m_lines.size() ? TrimRight(TrimLeft(m_lines[m_index])) : std::string_view{};
        if (header == kHeader4) {
            m_wideHexText = false;
        } else if (header == kHeader5) {
            m_wideHexText = true;
        } else {
            if (m_index == m_lines.size()) {
                m_index = 0;
            }
            Fail(
                "the file does not begin with \"REGEDIT4\" or \"Windows Registry Editor Version "
                "5.00\"");
        }
        ++m_index;
    }

    void ReadKeyLine(std::string_view line) {
        // The last "]" closes the key, since a key name may hold one itself:
        // "[HKEY_CURRENT_USER\a]b]" names the key "a]b".
        const auto close = line.rfind(']');
        if (close == std::string_view::npos) {
            Fail("the key line has no closing \"]\"");
        }
        if (!TrimRight(line.substr(close + 1)).empty()) {
            Fail("unexpected text after the closing \"]\" of the key line");
        }
        auto path = line.substr(1, close - 1);
        const bool deleting = path.starts_with('-');
        if (deleting) {
            path.remove_prefix(1);
        }
        const auto parts = SplitKeyPath(path);
        if (parts.empty() || !parts.front().starts_with("HKEY_")) {
            Fail("the key \"" + std::string(path) +
                 "\" does not begin with a root key such as HKEY_CURRENT_USER");
        }
        // Checked before CreatePath, so that no tree deeper than the limit is ever built.
        if (parts.size() > kMaxKeyDepth) {
            Fail("the key is nested " + std::to_string(parts.size()) +
                 " levels deep; the registry allows at most " + std::to_string(kMaxKeyDepth));
        }
        if (deleting) {
            m_root.DeletePath(path);
            m_current = nullptr;
        } else {
            m_current = &m_root.CreatePath(path);
        }
        // Values after a deleted key belong to no key; an import skips them as well.
        m_skippingValues = deleting;
    }

    // Reads a quoted text starting at line[pos] == '"'; leaves pos after the closing quote.
    std::optional<std::string> ReadQuoted(std::string_view line, std::size_t& pos) const {
        std::string text;
        // The first step passes the opening quote. Running off the end of the line means the
        // closing quote is missing, and the caller words the error, as it knows whether a name or
        // a value was being read.
        for (++pos; pos < line.size(); ++pos) {
            const char c = line[pos];
            if (c == '"') {
                ++pos;
                return text;
            }
            if (c == '\\' && pos + 1 < line.size() &&
                (line[pos + 1] == '\\' || line[pos + 1] == '"')) {
                // Takes the escaped character and steps over it, so that an escaped quote does not
                // end the text: a\"b is read as a"b.
                text += line[++pos];
            } else {
                // Any other backslash stands for itself, as the registry editor reads it.
                text += c;
            }
        }
        return std::nullopt;
    }

    void ReadValueLine(std::string_view line) {
        // m_current is also null after a deleted key; m_skippingValues tells that case from a
        // value that comes before any key line.
        if (m_current == nullptr && !m_skippingValues) {
            Fail("a value must follow a key line in brackets");
        }
        std::size_t pos = 0;
        std::string name;
        // "@" stands for the key's default value, which has the empty name.
        if (line.front() == '@') {
            pos = 1;
        } else {
            auto quoted = ReadQuoted(line, pos);
            if (!quoted) {
                Fail("the value name has no closing quote");
            }
            name = std::move(*quoted);
        }
        auto rest = TrimLeft(line.substr(pos));
        if (!rest.starts_with('=')) {
            Fail("expected \"=\" after the value name");
        }
        rest = TrimLeft(rest.substr(1));
        // The data is read even when the value is to be skipped: this moves past its continuation
        // lines, which would otherwise be taken for lines of their own, and malformed data is
        // still reported.
        std::optional<RegistryValue> value = ReadData(rest);
        if (m_skippingValues) {
            return;
        }
        if (value) {
            m_current->SetValue(name, std::move(*value));
        } else {
            m_current->DeleteValue(name);
        }
    }

    // The data after "="; nullopt for "-" (delete the value).
    std::optional<RegistryValue> ReadData(std::string_view data) {
        if (data.starts_with('"')) {
            std::size_t pos = 0;
            auto text = ReadQuoted(data, pos);
            if (!text) {
                Fail("the text value has no closing quote");
            }
            if (!TrimRight(data.substr(pos)).empty()) {
                Fail("unexpected text after the closing quote of the value");
            }
            return RegistryValue::String(std::move(*text));
        }
        // A bare minus sign is the deletion mark; in quotes it was already returned above as
        // ordinary text.
        if (TrimRight(data) == "-") {
            return std::nullopt;
        }
        if (data.starts_with("dword:")) {
            const auto number = HexNumber(TrimRight(data.substr(6)));
            if (!number) {
                Fail("\"dword:\" must be followed by one to eight hexadecimal digits");
            }
            return RegistryValue::Dword(*number);
        }
        if (data.starts_with("hex:")) {
            return MakeHexValue(kRegBinary, ReadHexBytes(data.substr(4)));
        }
        if (data.starts_with("hex(")) {
            const auto close = data.find("):");
            // For "hex(2):" close is 5, so the type is the one character at 4 and the bytes start
            // at 7. Without a "):" the length is 0, HexNumber returns nothing and the error below
            // is raised, so close is a real position when it is used after that.
            const auto type =
                HexNumber(data.substr(4, close == std::string_view::npos ? 0 : close - 4));
            if (!type) {
                Fail("\"hex(\" must be followed by a hexadecimal type number and \"):\"");
            }
            return MakeHexValue(static_cast<RegistryType>(*type),
                                ReadHexBytes(data.substr(close + 2)));
        }
        Fail("unknown kind of value: expected a quoted text, \"dword:\", \"hex:\" or \"hex(N):\"");
    }

    // Comma-separated bytes; a line ending in "\" continues on the next one.
    std::string ReadHexBytes(std::string_view first) {
        // Kept because the loop below moves m_index, while an error about a byte should name the
        // line on which the value starts.
        const std::size_t startLine = m_index;
        std::string joined;
        auto part = TrimRight(first);
        while (part.ends_with('\\')) {
            // The comma put in place of the backslash keeps the bytes on both sides of the break
            // apart. "01,\" followed by "02" becomes "01,,02", and the empty piece between the
            // commas is passed over below.
            joined += part.substr(0, part.size() - 1);
            joined += ',';
            // A backslash on the file's last line has nothing to join, so the value ends with the
            // bytes gathered so far.
            if (m_index + 1 >= m_lines.size()) {
                part = {};
                break;
            }
            part = TrimRight(TrimLeft(m_lines[++m_index]));
        }
        joined += part;

        std::string bytes;
        std::string_view rest = joined;
        while (true) {
            const auto cut = rest.find(',');
            const auto token = TrimRight(TrimLeft(rest.substr(0, cut)));
            if (!token.empty()) {
                // At most two digits means at most 255, so the cast to a char loses nothing; "100"
                // is refused rather than cut short.
                const auto byte = token.size() <= 2 ? HexNumber(token) : std::nullopt;
                if (!byte) {
                    m_index = startLine;
                    Fail("\"" + std::string(token) + "\" is not a hexadecimal byte");
                }
                bytes += static_cast<char>(*byte);
            }
            if (cut == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(cut + 1);
        }
        return bytes;
    }

    RegistryValue MakeHexValue(RegistryType type, std::string bytes) const {
        // Values of other types keep their raw bytes; these three hold text and are stored as
        // UTF-8.
        if (type != kRegSz && type != kRegExpandSz && type != kRegMultiSz) {
            return {type, std::move(bytes)};
        }
        std::string text = m_wideHexText ? Utf16LeToUtf8(bytes) : LegacyTextToUtf8(bytes);
        // The one terminating null of a stored text is dropped, so that it equals the same text
        // written in quotes. A multi-string keeps its nulls, because they separate its parts.
        if (type != kRegMultiSz && text.ends_with('\0')) {
            text.pop_back();
        }
        return {type, std::move(text)};
    }

    std::vector<std::string_view> m_lines;
    std::size_t m_index = 0;
    bool m_wideHexText = false;
    RegistryKey m_root;
    // The key of the last key line; only a later deletion of a key can take it away, and every
    // deletion is a key line of its own, which sets this anew.
    RegistryKey* m_current = nullptr;
    bool m_skippingValues = false;
};

}  // namespace

RegistryKey ParseRegFile(std::string_view fileBytes) {
    // Needs a name of its own: the parser's lines point into this string until Run has returned.
    const std::string text = DecodeFile(fileBytes);
    return Parser(text).Run();
}

}  // namespace vantrel
