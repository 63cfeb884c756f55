/*
 * Keeps values and sub-keys in lists for their order and in hash maps from folded name to list
 * iterator for look-up. List and map must change together, so the methods that add or delete
 * update both in one call. The path methods go down one component at a time through the single-key
 * methods, at the cost of one hash look-up per level.
 */
#include "settings/RegistryKey.h"

#include <utility>

#include "settings/RegistryNames.h"

namespace vantrel {

// The maps are rebuilt, not copied, because copied iterators would point into the other key's
// lists. Copying m_subKeys runs this constructor for each sub-key, so every level indexes itself.
RegistryKey::RegistryKey(const RegistryKey& other)
    : m_name(other.m_name), m_values(other.m_values), m_subKeys(other.m_subKeys) {
    IndexAll();
}

// The copy is complete before the old content goes, so a failed copy changes nothing and a key can
// be assigned one of its own descendants. Moving the lists keeps the iterators in the maps valid.
RegistryKey& RegistryKey::operator=(const RegistryKey& other) {
    if (this != &other) {
        *this = RegistryKey(other);
    }
    return *this;
}

void RegistryKey::IndexAll() {
    m_valueIndex.clear();
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        m_valueIndex.emplace(FoldName(it->name), it);
    }
    m_subKeyIndex.clear();
    for (auto it = m_subKeys.begin(); it != m_subKeys.end(); ++it) {
        m_subKeyIndex.emplace(FoldName(it->m_name), it);
    }
}

const RegistryValue* RegistryKey::FindValue(std::string_view name) const {
    const auto it = m_valueIndex.find(FoldName(name));
    return it == m_valueIndex.end() ? nullptr : &it->second->value;
}

void RegistryKey::SetValue(std::string_view name, RegistryValue value) {
    // One search serves both cases; a new entry has no usable iterator until the insertion below
    // succeeds.
    const auto [it, added] = m_valueIndex.try_emplace(FoldName(name));
    if (added) {
        try {
            it->second = m_values.insert(m_values.end(), {std::string(name), std::move(value)});
        } catch (...) {
            // Left in place, the entry would send later look-ups through an iterator that refers
            // to no element.
            m_valueIndex.erase(it);
            throw;
        }
    } else {
        it->second->value = std::move(value);
    }
}

bool RegistryKey::DeleteValue(std::string_view name) {
    const auto it = m_valueIndex.find(FoldName(name));
    if (it == m_valueIndex.end()) {
        return false;
    }
    // The list element goes first, as its iterator is stored in the map entry. The name may be a
    // view of that element's own name, so it must not be read after this.
    m_values.erase(it->second);
    m_valueIndex.erase(it);
    return true;
}

const RegistryKey* RegistryKey::FindSubKey(std::string_view name) const {
    const auto it = m_subKeyIndex.find(FoldName(name));
    return it == m_subKeyIndex.end() ? nullptr : &*it->second;
}

RegistryKey* RegistryKey::FindSubKey(std::string_view name) {
    // Without as_const the call would choose this same overload and recurse without end.
    return const_cast<RegistryKey*>(std::as_const(*this).FindSubKey(name));
}

RegistryKey& RegistryKey::CreateSubKey(std::string_view name) {
    const auto [it, added] = m_subKeyIndex.try_emplace(FoldName(name));
    if (added) {
        try {
            it->second = m_subKeys.emplace(m_subKeys.end(), std::string(name));
        } catch (...) {
            m_subKeyIndex.erase(it);
            throw;
        }
    }
    return *it->second;
}

bool RegistryKey::DeleteSubKey(std::string_view name) {
    const auto it = m_subKeyIndex.find(FoldName(name));
    if (it == m_subKeyIndex.end()) {
        return false;
    }
    m_subKeys.erase(it->second);
    m_subKeyIndex.erase(it);
    return true;
}

const RegistryKey* RegistryKey::FindPath(std::string_view path) const {
    const RegistryKey* key = this;
    for (const auto part : SplitKeyPath(path)) {
        key = key->FindSubKey(part);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

RegistryKey* RegistryKey::FindPath(std::string_view path) {
    return const_cast<RegistryKey*>(std::as_const(*this).FindPath(path));
}

// Names are not checked here; Registry::FullPath does that for paths that come through Registry.
RegistryKey& RegistryKey::CreatePath(std::string_view path) {
    RegistryKey* key = this;
    for (const auto part : SplitKeyPath(path)) {
        key = &key->CreateSubKey(part);
    }
    return *key;
}

// For "A\B\C" the loop walks to B, which then deletes C. A path without components names this key,
// which cannot remove itself.
bool RegistryKey::DeletePath(std::string_view path) {
    const auto parts = SplitKeyPath(path);
    if (parts.empty()) {
        return false;
    }
    RegistryKey* parent = this;
    for (std::size_t i = 0; i + 1 < parts.size() && parent != nullptr; ++i) {
        parent = parent->FindSubKey(parts[i]);
    }
    return parent != nullptr && parent->DeleteSubKey(parts.back());
}

}  // namespace vantrel
