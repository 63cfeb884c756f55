/*
 * Treats names as bytes: those from 0x80 up are neither folded nor taken for control characters,
 * so UTF-8 passes unchanged, and letters beyond ASCII that differ in case make different names.
 */
#include "settings/RegistryNames.h"

#include <algorithm>

namespace vantrel {

namespace {
char FoldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
}
}  // namespace

std::string FoldName(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
    return folded;
}

// The parts are views into the caller's text, which must outlive them. "\A\\B\" gives A and B.
std::vector<std::string_view> SplitKeyPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto cut = path.find('\\');
        const auto part = path.substr(0, cut);
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (cut == std::string_view::npos) {
            break;
        }
        path.remove_prefix(cut + 1);
    }
    return parts;
}

bool IsValidKeyName(std::string_view name) {
    return !name.empty() &&
           std::none_of(name.begin(), name.end(), [](char c) { return c == '\\' || IsControl(c); });
}

bool IsValidValueName(std::string_view name) {
    return std::none_of(name.begin(), name.end(), IsControl);
}

}  // namespace vantrel
