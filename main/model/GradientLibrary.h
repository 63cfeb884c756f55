#pragma once
// The gradients the window offers: the built-in ones and the user's own, kept in the settings
// store the window already uses. Every change is written to the settings file at once, so it
// survives a crash and reaches another running copy's next save; failures come back as values.

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "ColorValue.h"
#include "Outcome.h"

namespace vantrel {

class SettingsStore;

class GradientLibrary {
  public:
    explicit GradientLibrary(SettingsStore& store);

    static QStringList BuiltInNames();
    // The user's own, sorted as a menu shows them.
    QStringList UserNames() const;
    bool UserGradientExists(const QString& name) const;
    // Why `name` cannot name a gradient, for the user; empty when it can.
    static QString NameProblem(const QString& name);

    // The colours of a built-in gradient, else of the user's own of that name.
    Outcome Colors(const QString& name, std::vector<ColorValue>& colors) const;
    // Stores the list under the name, replacing a gradient of the same name.
    Outcome Save(const QString& name, std::span<const ColorValue> colors);
    Outcome Rename(const QString& from, const QString& to);
    Outcome Delete(const QString& name);

  private:
    // Runs one change of the store and writes the file; a failure is told in words.
    template <typename Change>
    Outcome Store(Change&& change);

    SettingsStore& m_store;
};

}  // namespace vantrel
