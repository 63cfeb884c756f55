#pragma once
// The form storage's own key ("\Software\Kestrova\Vantrel\"): text and integer values with
// defaults, all stored as strings.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/SettingsStore.h"

namespace vantrel {

class StorageSection {
  public:
    // section: a key path below HKEY_CURRENT_USER, such as "\Software\Kestrova\Vantrel\".
    StorageSection(SettingsStore& store, std::string_view section);

    const std::string& Path() const { return m_path; }
    // The full path of a sub-key of the section, and the sub-key as a section of its own.
    std::string SubKeyPath(std::string_view name) const;
    StorageSection Below(std::string_view name) const;
    bool Exists() const;

    bool HasValue(std::string_view name) const;
    // A missing value gives the fallback; a present one, even empty, is returned as stored.
    // Throws SettingsError "Invalid data type for '<name>'" for a value that is not text.
    std::string ReadString(std::string_view name, std::string_view fallback) const;
    // A missing value or a text that is not a number gives the fallback; a value that is not
    // text throws as ReadString does.
    std::int32_t ReadInteger(std::string_view name, std::int32_t fallback) const;
    // Throws SettingsError "Failed to set data for '<name>'" for a name that cannot be stored.
    void WriteString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, std::int32_t value);

    // A list stored as "Count" and "Item0", "Item1", ...: the items below the count, up to the
    // last one stored (one missing in between reads as ""). A count beyond the last stored item
    // is damage, not a size: only what is stored is read, and `claimed` tells the count.
    struct ItemList {
        std::vector<std::string> items;
        std::int32_t claimed = 0;
        bool CountBeyondItems() const { return claimed > static_cast<std::int64_t>(items.size()); }
    };
    // Throws SettingsError "Invalid data type for '<name>'" for an item that is not text.
    ItemList ReadItemList() const;

  private:
    SettingsStore* m_store;
    std::string m_path;
};

}  // namespace vantrel
