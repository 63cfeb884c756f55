#include "settings/RegistryKey.h"

#include <algorithm>

#include "settings/RegistryNames.h"

namespace vantrel {

const RegistryValue* RegistryKey::FindValue(std::string_view name) const {
    const auto it = valueIndex_.find(FoldName(name));
    return it == valueIndex_.end() ? nullptr : &values_[it->second].value;
}

void RegistryKey::SetValue(std::string_view name, RegistryValue value) {
    const auto [it, added] = valueIndex_.try_emplace(FoldName(name), values_.size());
    if (added) {
        values_.push_back({std::string(name), std::move(value)});
    } else {
        values_[it->second].value = std::move(value);
    }
}

bool RegistryKey::DeleteValue(std::string_view name) {
    const auto it = valueIndex_.find(FoldName(name));
    if (it == valueIndex_.end()) {
        return false;
    }
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(it->second));
    RebuildValueIndex();
    return true;
}

const RegistryKey* RegistryKey::FindSubKey(std::string_view name) const {
    const auto it = subKeyIndex_.find(FoldName(name));
    return it == subKeyIndex_.end() ? nullptr : &subKeys_[it->second];
}

RegistryKey* RegistryKey::FindSubKey(std::string_view name) {
    return const_cast<RegistryKey*>(std::as_const(*this).FindSubKey(name));
}

RegistryKey& RegistryKey::CreateSubKey(std::string_view name) {
    const auto [it, added] = subKeyIndex_.try_emplace(FoldName(name), subKeys_.size());
    if (added) {
        subKeys_.emplace_back(std::string(name));
    }
    return subKeys_[it->second];
}

bool RegistryKey::DeleteSubKey(std::string_view name) {
    const auto it = subKeyIndex_.find(FoldName(name));
    if (it == subKeyIndex_.end()) {
        return false;
    }
    subKeys_.erase(subKeys_.begin() + static_cast<std::ptrdiff_t>(it->second));
    RebuildSubKeyIndex();
    return true;
}

void RegistryKey::RebuildValueIndex() {
    valueIndex_.clear();
    for (std::size_t i = 0; i < values_.size(); ++i) {
        valueIndex_.emplace(FoldName(values_[i].name), i);
    }
}

void RegistryKey::RebuildSubKeyIndex() {
    subKeyIndex_.clear();
    for (std::size_t i = 0; i < subKeys_.size(); ++i) {
        subKeyIndex_.emplace(FoldName(subKeys_[i].name_), i);
    }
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
