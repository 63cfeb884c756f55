/*
 * Finds the MemAvailable line in the text of /proc/meminfo and turns its figure into bytes; a
 * missing file, line or number gives an empty result.
 */
#include "AvailableMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace vantrel {

std::optional<std::uint64_t> AvailableMemoryFromMeminfo(std::string_view meminfo) {
    constexpr std::string_view kName = "MemAvailable:";
    std::size_t at = meminfo.find(kName);
    // Only at the start of a line.
    while (at != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n') {
        at = meminfo.find(kName, at + 1);
    }
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = meminfo.substr(at + kName.size());
    // When only blanks are left the search gives npos, and min cuts that to the length
    // remove_prefix allows.
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    std::uint64_t kibibytes = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kibibytes);
    // The limit keeps the multiplication from overflowing; "2048 kB" parses as 2048 and gives
    // 2097152.
    if (error != std::errc() || end == rest.data() || kibibytes > UINT64_MAX / 1024) {
        return std::nullopt;
    }
    return kibibytes * 1024;
}

std::optional<std::uint64_t> AvailableMemoryBytes() {
    std::ifstream file("/proc/meminfo");
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return AvailableMemoryFromMeminfo(text.str());
}

}  // namespace vantrel
