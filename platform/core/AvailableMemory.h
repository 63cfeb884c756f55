#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

// Memory the system can give this process without swapping: "MemAvailable" of /proc/meminfo.
// Empty when the system does not say.
std::optional<std::uint64_t> AvailableMemoryBytes();

// The same figure read from the text of a meminfo file.
std::optional<std::uint64_t> AvailableMemoryFromMeminfo(std::string_view meminfo);

}  // namespace vantrel
