#pragma once
// A registry key: its values and sub-keys, each kept in the order they were created, because the
// colour list is read back in creation order and never by name.

#include <string>
#include <string_view>
#include <vector>

#include "settings/RegistryValue.h"

namespace vantrel {

class RegistryKey {
  public:
    struct NamedValue {
        std::string name;
        RegistryValue value;
        bool operator==(const NamedValue&) const = default;
    };

    explicit RegistryKey(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    const std::vector<NamedValue>& Values() const { return values_; }
    const RegistryValue* FindValue(std::string_view name) const;
    // An existing value keeps its place (and the spelling of its name); a new one goes last.
    void SetValue(std::string_view name, RegistryValue value);
    bool DeleteValue(std::string_view name);

    const std::vector<RegistryKey>& SubKeys() const { return subKeys_; }
    const RegistryKey* FindSubKey(std::string_view name) const;
    RegistryKey* FindSubKey(std::string_view name);
    RegistryKey& CreateSubKey(std::string_view name);
    bool DeleteSubKey(std::string_view name);

    // Paths are names joined by '\'; empty components are skipped. Pointers and references stay
    // valid only until the next change of the tree.
    const RegistryKey* FindPath(std::string_view path) const;
    RegistryKey* FindPath(std::string_view path);
    RegistryKey& CreatePath(std::string_view path);
    // Removes the key at the path with everything below it; false when there was none.
    bool DeletePath(std::string_view path);

    bool operator==(const RegistryKey&) const = default;

  private:
    std::string name_;
    std::vector<NamedValue> values_;
    std::vector<RegistryKey> subKeys_;
};

}  // namespace vantrel
