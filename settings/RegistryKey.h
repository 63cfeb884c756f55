#pragma once
// A registry key: its values and sub-keys, each kept in the order they were created, because the
// colour list is read back in creation order and never by name.

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "settings/RegistryValue.h"

namespace vantrel {

class RegistryKey {
  public:
    struct NamedValue {
        std::string name;
        RegistryValue value;
        bool operator==(const NamedValue&) const = default;
    };

    explicit RegistryKey(std::string name = {}) : m_name(std::move(name)) {}
    RegistryKey(const RegistryKey& other);
    RegistryKey& operator=(const RegistryKey& other);
    RegistryKey(RegistryKey&&) noexcept = default;
    RegistryKey& operator=(RegistryKey&&) noexcept = default;

    const std::string& Name() const { return m_name; }

    const std::list<NamedValue>& Values() const { return m_values; }
    const RegistryValue* FindValue(std::string_view name) const;
    // An existing value keeps its place (and the spelling of its name); a new one goes last.
    void SetValue(std::string_view name, RegistryValue value);
    bool DeleteValue(std::string_view name);

    const std::list<RegistryKey>& SubKeys() const { return m_subKeys; }
    const RegistryKey* FindSubKey(std::string_view name) const;
    RegistryKey* FindSubKey(std::string_view name);
    RegistryKey& CreateSubKey(std::string_view name);
    bool DeleteSubKey(std::string_view name);

    // Paths are names joined by '\'; empty components are skipped. A pointer or reference to a
    // key or value stays valid until that key or value (or a key above it) is deleted.
    const RegistryKey* FindPath(std::string_view path) const;
    RegistryKey* FindPath(std::string_view path);
    RegistryKey& CreatePath(std::string_view path);
    // Removes the key at the path with everything below it; false when there was none.
    bool DeletePath(std::string_view path);

    bool operator==(const RegistryKey& other) const {
        return m_name == other.m_name && m_values == other.m_values && m_subKeys == other.m_subKeys;
    }

  private:
    void IndexAll();

    std::string m_name;
    // Lists, so that deleting one of a million values or keys does not move (and re-index) all
    // that follow it: a file of many deletions would otherwise take minutes to read.
    std::list<NamedValue> m_values;
    std::list<RegistryKey> m_subKeys;
    // Finding a name must not mean walking the whole key: the input text is stored one value per
    // line, so a key can hold a million values. Folded name -> element.
    std::unordered_map<std::string, std::list<NamedValue>::iterator> m_valueIndex;
    std::unordered_map<std::string, std::list<RegistryKey>::iterator> m_subKeyIndex;
};

}  // namespace vantrel
