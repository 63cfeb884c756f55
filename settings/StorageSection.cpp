/*
 * Reads and writes named values under one key path, going through a store that several sections
 * can share. A section holds only a pointer to the store and the path text, so the store must
 * outlive it, and a section can exist before its key does. Reads look the key up afresh, and
 * integers travel as text through ReadString and WriteString. Writes change the store's tree in
 * memory; SettingsStore::Save puts them on disk.
 */
#include "settings/StorageSection.h"

#include <algorithm>
#include <charconv>

#include "settings/Registry.h"
#include "settings/RegistryNames.h"
#include "settings/SettingsError.h"
#include "settings/StoredInteger.h"

namespace vantrel {

StorageSection::StorageSection(SettingsStore& store, std::string_view section)
    : m_store(&store), m_path(Registry::kRootKey) {
    for (const auto part : SplitKeyPath(section)) {
        m_path += '\\';
        m_path += part;
    }
}

std::string StorageSection::SubKeyPath(std::string_view name) const {
    return m_path + '\\' + std::string(name);
}

bool StorageSection::HasValue(std::string_view name) const {
    const RegistryKey* key = m_store->FindKey(m_path);
    return key != nullptr && key->FindValue(name) != nullptr;
}

StorageSection StorageSection::Below(std::string_view name) const {
    // The empty section is a placeholder: the path it yields is replaced at once by this section's
    // path plus the name.
    StorageSection sub(*m_store, {});
    sub.m_path = SubKeyPath(name);
    return sub;
}

bool StorageSection::Exists() const {
    return m_store->FindKey(m_path) != nullptr;
}

std::string StorageSection::ReadString(std::string_view name, std::string_view fallback) const {
    const RegistryKey* key = m_store->FindKey(m_path);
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
    const RegistryKey* key = m_store->FindKey(m_path);
    if (key == nullptr || key->FindValue(name) == nullptr) {
        return fallback;
    }
    // The value is known to exist here, so the empty default goes unused. ReadString still throws
    // for a value that is not text, while text that does not parse, such as "12abc", gives the
    // fallback.
    return ParseStoredInteger(ReadString(name, {})).value_or(fallback);
}

void StorageSection::WriteString(std::string_view name, std::string_view value) {
    // Checked before the store is touched, so a refused name leaves the tree unchanged.
    if (!IsValidValueName(name)) {
        throw SettingsError("Failed to set data for '" + std::string(name) + "'");
    }
    m_store->SetValue(m_path, name, RegistryValue::String(std::string(value)));
}

void StorageSection::WriteInteger(std::string_view name, std::int32_t value) {
    WriteString(name, FormatStoredInteger(value));
}

namespace {

constexpr std::string_view kItemPrefix = "ITEM";

// N for a value name "ItemN" (any case, N in decimal as written for the list: no sign, no
// leading zero), or -1.
std::int64_t ItemIndex(std::string_view name) {
    // The name must be longer than the prefix, so a bare "Item" is no item.
    if (name.size() <= kItemPrefix.size() ||
        FoldName(name.substr(0, kItemPrefix.size())) != kItemPrefix) {
        return -1;
    }
    const std::string_view digits = name.substr(kItemPrefix.size());
    // "Item01" is refused because ReadItemList rebuilds names from the number and would ask for
    // "Item1".
    if (digits.size() > 1 && digits.front() == '0') {
        return -1;
    }
    std::int64_t index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Digits must run to the end of the name: "item12" gives 12, "Item1x" gives -1, and so does a
    // number too large for 64 bits.
    return error == std::errc() && end == digits.data() + digits.size() ? index : -1;
}

}  // namespace

StorageSection::ItemList StorageSection::ReadItemList() const {
    ItemList list;
    const RegistryKey* key = m_store->FindKey(m_path);
    if (key == nullptr) {
        return list;
    }
    // A missing or unreadable count becomes 0; with that or a negative count no index passes the
    // test below and the list is empty.
    list.claimed = ReadInteger("Count", 0);
    // One walk over what is stored, so the count alone never decides how much is read.
    std::int64_t stored = 0;
    for (const auto& value : key->Values()) {
        const std::int64_t index = ItemIndex(value.name);
        if (index >= 0 && index < list.claimed) {
            // Ends up one past the highest index below the count. With Count "5" and Item0, Item2
            // and Item7 stored, it is 3: the list is Item0, "", Item2, and Item7 is ignored.
            stored = std::max(stored, index + 1);
        }
    }
    list.items.reserve(static_cast<std::size_t>(stored));
    for (std::int64_t i = 0; i < stored; ++i) {
        list.items.push_back(ReadString("Item" + std::to_string(i), {}));
    }
    return list;
}

}  // namespace vantrel
