#pragma once
// The user's own gradients: named colour lists in the settings, one key each under
// "\Software\Kestrova\Vantrel\Gradients\<name>", holding "Color0", "Color1", ... in list order
// as six-digit hex text, just as the colour list's own key does.
//
// Names are registry key names, so they compare without regard to ASCII case ("Sea" and "SEA"
// are one gradient), and the built-in gradients' names are taken. Changes go into the store;
// the caller saves the store as it does for any other setting. Failures throw SettingsError
// with a sentence for the user.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ColorValue.h"
#include "settings/SettingsStore.h"

namespace vantrel {

// Why `name` cannot name a new gradient, as a sentence for the user; empty when it can. A name
// is 1 to kMaxGradientNameLength characters of UTF-8 text, neither beginning nor ending with a
// space, without a backslash (it separates keys) or a control character (line breaks, tabs), and
// not a built-in gradient's name.
std::string GradientNameProblem(std::string_view name);
inline constexpr std::size_t kMaxGradientNameLength = 255;

class UserGradients {
  public:
    static constexpr std::string_view kKey = "\\Software\\Kestrova\\Vantrel\\Gradients";

    explicit UserGradients(SettingsStore& store) : m_store(store) {}

    // Sorted for a menu (ignoring case); names that a built-in gradient hides are left out, and
    // so are keys that could not be used or deleted by their name (a control character, bytes
    // that are no UTF-8, a key only on the way to another).
    std::vector<std::string> Names() const;
    bool Exists(std::string_view name) const;
    // The gradient's colours in order. Throws when there is none of that name, or it holds no
    // colours, or a value that is not a colour (naming the value).
    std::vector<ColorValue> Load(std::string_view name) const;
    // Stores the list under the name, replacing a gradient of that name (the window asks first).
    // Throws for a name GradientNameProblem refuses and for fewer than two colours.
    void Save(std::string_view name, std::span<const ColorValue> colors);
    // Throws when `from` does not exist, `to` is refused, or another gradient is called `to`.
    // A new spelling of the same name ("sea" to "Sea") is a rename.
    void Rename(std::string_view from, std::string_view to);
    // False when there was no such gradient.
    bool Delete(std::string_view name);

  private:
    SettingsStore& m_store;
};

// A built-in gradient or else the user's own of that name; throws SettingsError when there is
// neither (or the user's cannot be read).
std::vector<ColorValue> FindGradient(SettingsStore& store, std::string_view name);
// The built-in gradients' names in their order, then the user's own.
std::vector<std::string> AllGradientNames(SettingsStore& store);

}  // namespace vantrel
