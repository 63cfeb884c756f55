/*
 * Remembers the open key as a full path and looks it up in the store on each use, so it holds no
 * pointer into a tree that may change. FullPath resolves the argument of OpenKey, KeyExists and
 * DeleteKey, while the value methods work on the path OpenKey left in m_current. If that key has
 * since gone from the store, reads find nothing and writes throw.
 */
#include "settings/Registry.h"

#include "settings/RegistryNames.h"
#include "settings/SettingsError.h"

namespace vantrel {

// With HKEY_CURRENT_USER\Software open, "Kestrova" gives HKEY_CURRENT_USER\Software\Kestrova and
// "\Kestrova" gives HKEY_CURRENT_USER\Kestrova. An empty argument gives the open key itself.
std::optional<std::string> Registry::FullPath(std::string_view key) const {
    std::string path =
        (key.starts_with('\\') || m_current.empty()) ? std::string(kRootKey) : m_current;
    for (const auto part : SplitKeyPath(key)) {
        if (!IsValidKeyName(part)) {
            return std::nullopt;
        }
        path += '\\';
        path += part;
    }
    return path;
}

bool Registry::OpenKey(std::string_view key, bool canCreate) {
    const auto path = FullPath(key);
    if (!path) {
        return false;
    }
    // CreateKey goes through the store's change journal, so it is called just for a key that is
    // not there yet.
    if (m_store.FindKey(*path) == nullptr) {
        if (!canCreate) {
            return false;
        }
        m_store.CreateKey(*path);
    }
    m_current = *path;
    return true;
}

bool Registry::KeyExists(std::string_view key) const {
    const auto path = FullPath(key);
    return path && m_store.FindKey(*path) != nullptr;
}

bool Registry::DeleteKey(std::string_view key) {
    const auto path = FullPath(key);
    if (!path || SplitKeyPath(*path).size() < 2) {
        return false;  // never the root key itself
    }
    const bool existed = m_store.DeleteKey(*path);
    // The deleted key may have been the open one or one above it; looking the open path up again
    // covers both.
    if (!m_current.empty() && m_store.FindKey(m_current) == nullptr) {
        m_current.clear();
    }
    return existed;
}

std::vector<std::string> Registry::GetValueNames() const {
    std::vector<std::string> names;
    if (const RegistryKey* key = m_current.empty() ? nullptr : m_store.FindKey(m_current)) {
        for (const auto& value : key->Values()) {
            names.push_back(value.name);
        }
    }
    return names;
}

const RegistryValue* Registry::FindValue(std::string_view name) const {
    const RegistryKey* key = m_current.empty() ? nullptr : m_store.FindKey(m_current);
    return key == nullptr ? nullptr : key->FindValue(name);
}

std::string Registry::ReadString(std::string_view name) const {
    const RegistryValue* value = FindValue(name);
    if (value == nullptr) {
        return {};
    }
    if (!value->IsText()) {
        throw SettingsError("Invalid data type for '" + std::string(name) + "'");
    }
    // A string read from the registry ends at its first NUL, as the registry's own API gives it.
    return value->data.substr(0, value->data.find('\0'));
}

void Registry::WriteString(std::string_view name, std::string_view value) {
    if (m_current.empty() || m_store.FindKey(m_current) == nullptr || !IsValidValueName(name)) {
        throw SettingsError("Failed to set data for '" + std::string(name) + "'");
    }
    m_store.SetValue(m_current, name, RegistryValue::String(std::string(value)));
}

}  // namespace vantrel
