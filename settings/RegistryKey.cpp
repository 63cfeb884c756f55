#include "settings/RegistryKey.h"

#include <algorithm>

#include "settings/RegistryNames.h"

namespace vantrel {

const RegistryValue* RegistryKey::FindValue(std::string_view name) const {
    const auto it = std::find_if(values_.begin(), values_.end(),
                                 [&](const NamedValue& v) { return NamesEqual(v.name, name); });
    return it == values_.end() ? nullptr : &it->value;
}

void RegistryKey::SetValue(std::string_view name, RegistryValue value) {
    const auto it = std::find_if(values_.begin(), values_.end(),
                                 [&](const NamedValue& v) { return NamesEqual(v.name, name); });
    if (it != values_.end()) {
        it->value = std::move(value);
    } else {
        values_.push_back({std::string(name), std::move(value)});
    }
}

bool RegistryKey::DeleteValue(std::string_view name) {
    return std::erase_if(values_, [&](const NamedValue& v) { return NamesEqual(v.name, name); }) >
           0;
}

const RegistryKey* RegistryKey::FindSubKey(std::string_view name) const {
    const auto it = std::find_if(subKeys_.begin(), subKeys_.end(),
                                 [&](const RegistryKey& k) { return NamesEqual(k.name_, name); });
    return it == subKeys_.end() ? nullptr : &*it;
}

RegistryKey* RegistryKey::FindSubKey(std::string_view name) {
    return const_cast<RegistryKey*>(std::as_const(*this).FindSubKey(name));
}

RegistryKey& RegistryKey::CreateSubKey(std::string_view name) {
    if (RegistryKey* existing = FindSubKey(name)) {
        return *existing;
    }
    return subKeys_.emplace_back(std::string(name));
}

bool RegistryKey::DeleteSubKey(std::string_view name) {
    return std::erase_if(subKeys_,
                         [&](const RegistryKey& k) { return NamesEqual(k.name_, name); }) > 0;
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
