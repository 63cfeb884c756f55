#pragma once
// Rules for key and value names, shared by the tree, the file format and the access classes.

#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Registry names compare without regard to (ASCII) case, as on Windows: two names are the same
// name when they fold to the same text (for look-up tables).
std::string FoldName(std::string_view name);

// The non-empty components of a key path such as "\Software\Kestrova\Vantrel\".
std::vector<std::string_view> SplitKeyPath(std::string_view path);

// A key name must not be empty nor hold '\' or a control character; a value name (which may be
// empty: the default value) must not hold a control character. Both end up on one line of the file.
bool IsValidKeyName(std::string_view name);
bool IsValidValueName(std::string_view name);

}  // namespace vantrel
