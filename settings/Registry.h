#pragma once
// Registry access with the root key HKEY_CURRENT_USER, over the settings store: the operations
// the colour list needs (open or create a key, list its value names in creation order, read and
// write strings, delete a key with everything below it).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/SettingsStore.h"

namespace vantrel {

class Registry {
  public:
    static constexpr std::string_view kRootKey = "HKEY_CURRENT_USER";

    explicit Registry(SettingsStore& store) : m_store(store) {}

    // A path beginning with '\' starts at the root key; any other is below the open key (or the
    // root key when none is open). False when the key is missing and may not be created, or a
    // name in the path cannot be a key name; the open key is then unchanged.
    bool OpenKey(std::string_view key, bool canCreate);
    void CloseKey() { m_current.clear(); }
    bool HasCurrentKey() const { return !m_current.empty(); }

    bool KeyExists(std::string_view key) const;
    // Deletes the key and every key below it; false when there was none.
    bool DeleteKey(std::string_view key);

    // The open key's value names in creation order; empty when no key is open.
    std::vector<std::string> GetValueNames() const;
    // A missing value reads as "". Throws SettingsError "Invalid data type for '<name>'" when the
    // value is neither a string nor an expandable string.
    std::string ReadString(std::string_view name) const;
    // Throws SettingsError "Failed to set data for '<name>'" when no key is open or the name
    // cannot be stored.
    void WriteString(std::string_view name, std::string_view value);

  private:
    std::optional<std::string> FullPath(std::string_view key) const;
    const RegistryValue* FindValue(std::string_view name) const;

    SettingsStore& m_store;
    std::string m_current;  // the open key's full path; empty when none is open
};

}  // namespace vantrel
