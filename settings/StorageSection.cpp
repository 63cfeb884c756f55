#include "settings/StorageSection.h"

#include "settings/Registry.h"
#include "settings/RegistryNames.h"
#include "settings/SettingsError.h"
#include "settings/StoredInteger.h"

namespace vantrel {

StorageSection::StorageSection(SettingsStore& store, std::string_view section)
    : store_(&store), path_(Registry::kRootKey) {
    for (const auto part : SplitKeyPath(section)) {
        path_ += '\\';
        path_ += part;
    }
}

std::string StorageSection::SubKeyPath(std::string_view name) const {
    return path_ + '\\' + std::string(name);
}

bool StorageSection::HasValue(std::string_view name) const {
    const RegistryKey* key = store_->FindKey(path_);
    return key != nullptr && key->FindValue(name) != nullptr;
}

StorageSection StorageSection::Below(std::string_view name) const {
    StorageSection sub(*store_, {});
    sub.path_ = SubKeyPath(name);
    return sub;
}

bool StorageSection::Exists() const {
    return store_->FindKey(path_) != nullptr;
}

std::string StorageSection::ReadString(std::string_view name, std::string_view fallback) const {
    const RegistryKey* key = store_->FindKey(path_);
    const RegistryValue* value = key == nullptr ? nullptr : key->FindValue(name);
    if (value == nullptr) {
        return std::string(fallback);
    }
    if (!value->IsText()) {
        throw SettingsError("Invalid data type for '" + std::string(name) + "'");
    }
    return value->data;
}

std::int32_t StorageSection::ReadInteger(std::string_view name, std::int32_t fallback) const {
    const RegistryKey* key = store_->FindKey(path_);
    if (key == nullptr || key->FindValue(name) == nullptr) {
        return fallback;
    }
    return ParseStoredInteger(ReadString(name, {})).value_or(fallback);
}

void StorageSection::WriteString(std::string_view name, std::string_view value) {
    if (!IsValidValueName(name)) {
        throw SettingsError("Failed to set data for '" + std::string(name) + "'");
    }
    store_->SetValue(path_, name, RegistryValue::String(std::string(value)));
}

void StorageSection::WriteInteger(std::string_view name, std::int32_t value) {
    WriteString(name, FormatStoredInteger(value));
}

}  // namespace vantrel
