#pragma once
// One typed registry value, as the settings file stores it.

#include <cstdint>
#include <string>
#include <utility>

namespace vantrel {

// Value types keep their Windows numbers so an imported export round-trips; numbers this program
// does not interpret are kept as raw bytes and written back as hex(N).
using RegistryType = std::uint32_t;
inline constexpr RegistryType kRegSz = 1;
inline constexpr RegistryType kRegExpandSz = 2;
inline constexpr RegistryType kRegBinary = 3;
inline constexpr RegistryType kRegDword = 4;
inline constexpr RegistryType kRegMultiSz = 7;

// REG_SZ and REG_EXPAND_SZ hold UTF-8 text without a terminator; REG_MULTI_SZ holds UTF-8 strings
// with their NUL separators; REG_DWORD holds four little-endian bytes; any other type raw bytes.
struct RegistryValue {
    RegistryType type = kRegSz;
    std::string data;

    static RegistryValue String(std::string text) { return {kRegSz, std::move(text)}; }
    static RegistryValue ExpandString(std::string text) { return {kRegExpandSz, std::move(text)}; }
    static RegistryValue Dword(std::uint32_t number) {
        std::string bytes(4, '\0');
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFFu);
        }
        return {kRegDword, std::move(bytes)};
    }

    bool IsText() const { return type == kRegSz || type == kRegExpandSz; }
    bool operator==(const RegistryValue&) const = default;
};

}  // namespace vantrel
