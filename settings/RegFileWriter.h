#pragma once
// Writes a tree (top-level keys are root keys) as a "REGEDIT4" file in UTF-8, LF line ends.
//
// Strings are written quoted with \\ and \" escaped. A string holding a character that a line
// cannot carry (a control character other than tab: CR, LF, NUL, ...) is written instead as
// hex(1): its UTF-8 bytes followed by one 00 byte, the form the registry editor itself uses for a
// string it cannot quote; the reader turns it back into the same string. REG_DWORD is written as
// dword:, REG_BINARY as hex:, REG_EXPAND_SZ as hex(2): (UTF-8 bytes and 00), any other type as
// hex(N): with its bytes. Long hex data is wrapped with "\" continuations.
//
// A key gets a section when it has values or no sub-keys, so empty keys survive and ancestors
// are implied by their first descendant; keys and values appear in creation order.

#include <string>

#include "settings/RegistryKey.h"

namespace vantrel {

std::string FormatRegFile(const RegistryKey& root);

}  // namespace vantrel
