#include "settings/UserGradients.h"

#include <algorithm>
#include <optional>

#include "BuiltInGradients.h"
#include "settings/Registry.h"
#include "settings/RegistryNames.h"
#include "settings/SettingsError.h"
#include "settings/TextEncoding.h"

namespace vantrel {

namespace {

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// The gradient's key below HKEY_CURRENT_USER; nullopt for a name no key can have, which must
// never be joined into a path: "a\b" would reach a key below "a", "" the gradients' key itself.
std::optional<std::string> KeyOf(std::string_view name) {
    if (!IsValidKeyName(name)) {
        return std::nullopt;
    }
    return std::string(UserGradients::kKey) + "\\" + std::string(name);
}

std::size_t CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// C0 controls, DEL, and C1 controls (U+0080 to U+009F, "\xC2\x80" to "\xC2\x9F" in UTF-8).
bool HoldsControl(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F ||
            (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string GradientNameProblem(std::string_view name) {
    if (name.empty()) {
        return "A gradient needs a name.";
    }
    if (!IsValidUtf8(name)) {
        return "A gradient's name must be UTF-8 text.";
    }
    if (HoldsControl(name)) {
        return "A gradient's name cannot hold line breaks, tabs or other control characters.";
    }
    if (name.find('\\') != std::string_view::npos) {
        return "A gradient's name cannot hold a backslash (\\).";
    }
    if (name.front() == ' ' || name.back() == ' ') {
        return "A gradient's name cannot begin or end with a space.";
    }
    if (CharacterCount(name) > kMaxGradientNameLength) {
        return "A gradient's name can be at most " + std::to_string(kMaxGradientNameLength) +
               " characters long.";
    }
    if (const BuiltInGradient* builtIn = FindBuiltInGradient(name)) {
        return Quoted(builtIn->name) + " is the name of a built-in gradient.";
    }
    return {};
}

std::vector<std::string> UserGradients::Names() const {
    std::vector<std::string> names;
    const RegistryKey* key = m_store.FindKey(std::string(Registry::kRootKey) + std::string(kKey));
    if (key == nullptr) {
        return names;
    }
    for (const RegistryKey& gradient : key->SubKeys()) {
        // Only what can be applied and deleted by the name shown: a name that no UTF-8 text
        // spells, or that holds a control character, cannot be typed, shown or passed on as it
        // is stored; a key that only leads to keys below it is no gradient.
        const std::string& name = gradient.Name();
        const bool onlyOnTheWay = gradient.Values().empty() && !gradient.SubKeys().empty();
        if (FindBuiltInGradient(name) == nullptr && IsValidUtf8(name) && !HoldsControl(name) &&
            !onlyOnTheWay && Exists(name)) {
            names.push_back(name);
        }
    }
    std::ranges::sort(names, [](const std::string& a, const std::string& b) {
        const std::string foldedA = FoldName(a);
        const std::string foldedB = FoldName(b);
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    return names;
}

bool UserGradients::Exists(std::string_view name) const {
    const auto key = KeyOf(name);
    return key && FindBuiltInGradient(name) == nullptr && Registry(m_store).KeyExists(*key);
}

std::vector<ColorValue> UserGradients::Load(std::string_view name) const {
    if (!Exists(name)) {
        throw SettingsError("There is no gradient named " + Quoted(name) + ".");
    }
    Registry registry(m_store);
    registry.OpenKey(*KeyOf(name), false);
    std::vector<ColorValue> colors;
    // Creation order is list order, as for the colour list: the names are not looked at.
    for (const std::string& valueName : registry.GetValueNames()) {
        try {
            colors.push_back(HexToColor(registry.ReadString(valueName)));
        } catch (const std::runtime_error& e) {  // SettingsError or ConversionError
            throw SettingsError("The gradient " + Quoted(name) + " in the settings file " +
                                Quoted(m_store.FilePath().string()) +
                                " holds a value that is not a colour: " + valueName + " (" +
                                e.what() + ").");
        }
    }
    if (colors.empty()) {
        throw SettingsError("The gradient " + Quoted(name) + " holds no colours.");
    }
    return colors;
}

void UserGradients::Save(std::string_view name, std::span<const ColorValue> colors) {
    if (const std::string problem = GradientNameProblem(name); !problem.empty()) {
        throw SettingsError(problem);
    }
    if (colors.size() < 2) {
        throw SettingsError("A gradient needs at least two colours.");
    }
    // Deleted and built anew, so that a longer list saved by another running copy leaves no
    // colours of its own behind when the files are merged.
    Registry registry(m_store);
    const std::string key = *KeyOf(name);
    registry.DeleteKey(key);
    registry.OpenKey(key, true);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        registry.WriteString("Color" + std::to_string(i), ColorToHex(colors[i]));
    }
}

void UserGradients::Rename(std::string_view from, std::string_view to) {
    const std::vector<ColorValue> colors = Load(from);
    if (const std::string problem = GradientNameProblem(to); !problem.empty()) {
        throw SettingsError(problem);
    }
    if (FoldName(from) != FoldName(to) && Exists(to)) {
        throw SettingsError("There is a gradient named " + Quoted(to) + " already.");
    }
    Delete(from);
    Save(to, colors);
}

bool UserGradients::Delete(std::string_view name) {
    if (!Exists(name)) {
        return false;
    }
    return Registry(m_store).DeleteKey(*KeyOf(name));
}

std::vector<ColorValue> FindGradient(SettingsStore& store, std::string_view name) {
    if (const BuiltInGradient* builtIn = FindBuiltInGradient(name)) {
        return {builtIn->colors.begin(), builtIn->colors.end()};
    }
    return UserGradients(store).Load(name);
}

std::vector<std::string> AllGradientNames(SettingsStore& store) {
    std::vector<std::string> names;
    for (const BuiltInGradient& builtIn : BuiltInGradients()) {
        names.emplace_back(builtIn.name);
    }
    const std::vector<std::string> own = UserGradients(store).Names();
    names.insert(names.end(), own.begin(), own.end());
    return names;
}

}  // namespace vantrel
