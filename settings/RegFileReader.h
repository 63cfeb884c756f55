#pragma once
// Reads the registry export text format into a tree whose top-level keys are the root keys
// ("HKEY_CURRENT_USER", ...).
//
// Accepted: "REGEDIT4" files in UTF-8 (or, failing that, Windows-1252, as old exports are), and
// "Windows Registry Editor Version 5.00" files in UTF-16LE with a byte-order mark (or UTF-8).
// Quoted strings take the escapes \\ and \"; hex data may continue over lines ending in "\".
// In a 5.00 file hex(1), hex(2) and hex(7) data are UTF-16LE, in a REGEDIT4 file 8-bit text.
// "[-key]" and "name"=- delete, as they do on import. Comment lines (";") are skipped.

#include <string_view>

#include "settings/RegFileParseError.h"
#include "settings/RegistryKey.h"

namespace vantrel {

// Throws RegFileParseError naming the line and the problem.
RegistryKey ParseRegFile(std::string_view fileBytes);

}  // namespace vantrel
