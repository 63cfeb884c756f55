#pragma once
// The conversions the settings file needs to take in exports from other systems.

#include <string>
#include <string_view>

namespace vantrel {

bool IsValidUtf8(std::string_view bytes);
// Old REGEDIT4 exports are in the Windows ANSI code page, which is not valid UTF-8 once it holds
// accented letters; Windows-1252 is the usual one.
std::string Windows1252ToUtf8(std::string_view bytes);
// UTF-8 as it is, otherwise read as Windows-1252.
std::string LegacyTextToUtf8(std::string_view bytes);
// Little-endian UTF-16 (no byte-order mark); unpaired surrogates become U+FFFD and an odd last
// byte is dropped, so an import never fails on its text alone.
std::string Utf16LeToUtf8(std::string_view bytes);

}  // namespace vantrel
