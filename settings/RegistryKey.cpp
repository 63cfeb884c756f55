#include "settings/RegistryKey.h"

#include <utility>

#include "settings/RegistryNames.h"

namespace vantrel {

RegistryKey::RegistryKey(const RegistryKey& other)
    : name_(other.name_), values_(other.values_), subKeys_(other.subKeys_) {
    IndexAll();
}

RegistryKey& RegistryKey::operator=(const RegistryKey& other) {
    if (this != &other) {
        *this = RegistryKey(other);
    }
    return *this;
}

void RegistryKey::IndexAll() {
    valueIndex_.clear();
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        valueIndex_.emplace(FoldName(it->name), it);
    }
    subKeyIndex_.clear();
    for (auto it = subKeys_.begin(); it != subKeys_.end(); ++it) {
        subKeyIndex_.emplace(FoldName(it->name_), it);
    }
}

const RegistryValue* RegistryKey::FindValue(std::string_view name) const {
    const auto it = valueIndex_.find(FoldName(name));
    return it == valueIndex_.end() ? nullptr : &it->second->value;
}

void RegistryKey::SetValue(std::string_view name, RegistryValue value) {
    const auto [it, added] = valueIndex_.try_emplace(FoldName(name));
    if (added) {
        try {
            it->second = values_.insert(values_.end(), {std::string(name), std::move(value)});
        } catch (...) {
            valueIndex_.erase(it);
            throw;
        }
    } else {
        it->second->value = std::move(value);
    }
}

bool RegistryKey::DeleteValue(std::string_view name) {
    const auto it = valueIndex_.find(FoldName(name));
    if (it == valueIndex_.end()) {
        return false;
    }
    values_.erase(it->second);
    valueIndex_.erase(it);
    return true;
}

const RegistryKey* RegistryKey::FindSubKey(std::string_view name) const {
    const auto it = subKeyIndex_.find(FoldName(name));
    return it == subKeyIndex_.end() ? nullptr : &*it->second;
}

RegistryKey* RegistryKey::FindSubKey(std::string_view name) {
    return const_cast<RegistryKey*>(std::as_const(*this).FindSubKey(name));
}

RegistryKey& RegistryKey::CreateSubKey(std::string_view name) {
    const auto [it, added] = subKeyIndex_.try_emplace(FoldName(name));
    if (added) {
        try {
            it->second = subKeys_.emplace(subKeys_.end(), std::string(name));
        } catch (...) {
            subKeyIndex_.erase(it);
            throw;
        }
    }
    return *it->second;
}

bool RegistryKey::DeleteSubKey(std::string_view name) {
    const auto it = subKeyIndex_.find(FoldName(name));
    if (it == subKeyIndex_.end()) {
        return false;
    }
    subKeys_.erase(it->second);
    subKeyIndex_.erase(it);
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

RegistryKey& RegistryKey::CreatePath(std::string_view path) {
    RegistryKey* key = this;
    for (const auto part : SplitKeyPath(path)) {
        key = &key->CreateSubKey(part);
    }
    return *key;
}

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
