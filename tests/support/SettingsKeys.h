#pragma once
// The keys of the settings file that tests write and look up, spelled out here rather than taken
// from the program, so a renamed key in the program shows as a failing test.

namespace vantrel::test {

inline constexpr const char* kVantrelKey = "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel";
inline constexpr const char* kInputLinesKey =
    "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\.memInput_Lines";
inline constexpr const char* kCustomColorsKey =
    "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom";

}  // namespace vantrel::test
