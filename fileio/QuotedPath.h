#pragma once
// A path as the messages about files show it: in double quotes.

#include <filesystem>
#include <string>

namespace vantrel {

inline std::string QuotedPath(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace vantrel
