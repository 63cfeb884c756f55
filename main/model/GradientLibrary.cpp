/*
 * Puts the settings store's gradient functions into the window's terms: names cross between
 * QString and UTF-8, and failures become return values. Reads go straight to UserGradients or
 * FindGradient, while Save, Rename and Delete hand a lambda to Store, which applies it and then
 * writes the file. Store turns SettingsError and std::bad_alloc into a failed Outcome, so a change
 * reports a failure by throwing one of them.
 */
#include "GradientLibrary.h"

#include <new>

#include "BuiltInGradients.h"
#include "OutOfMemoryMessages.h"
#include "settings/SettingsError.h"
#include "settings/SettingsStore.h"
#include "settings/UserGradients.h"

namespace vantrel {

namespace {

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

GradientLibrary::GradientLibrary(SettingsStore& store) : m_store(store) {}

QStringList GradientLibrary::BuiltInNames() {
    QStringList names;
    for (const BuiltInGradient& gradient : BuiltInGradients()) {
        names.append(FromUtf8(gradient.name));
    }
    return names;
}

QStringList GradientLibrary::UserNames() const {
    QStringList names;
    try {
        for (const std::string& name : UserGradients(m_store).Names()) {
            names.append(FromUtf8(name));
        }
    } catch (const std::exception&) {
        // A list that cannot be read offers none of the user's gradients; applying one says why.
    }
    return names;
}

// False also covers a list that cannot be read, so it does not prove that the name is free.
bool GradientLibrary::UserGradientExists(const QString& name) const {
    try {
        return UserGradients(m_store).Exists(Utf8(name));
    } catch (const std::exception&) {
        return false;
    }
}

QString GradientLibrary::NameProblem(const QString& name) {
    return FromUtf8(GradientNameProblem(Utf8(name)));
}

// When FindGradient throws, the assignment is never reached and `colors` keeps what it held.
Outcome GradientLibrary::Colors(const QString& name, std::vector<ColorValue>& colors) const {
    try {
        colors = FindGradient(m_store, Utf8(name));
    } catch (const SettingsError& error) {
        return Outcome::Failed(QString::fromStdString(error.what()));
    } catch (const std::bad_alloc&) {
        return Outcome::Failed(RestoreOutOfMemory);
    }
    return {};
}

// A change that throws skips the save, so the file is not written for it.
template <typename Change>
Outcome GradientLibrary::Store(Change&& change) {
    try {
        UserGradients gradients(m_store);
        change(gradients);
        // A non-empty notice counts as a failure and reaches the user as it stands.
        if (const std::string notice = m_store.Save(); !notice.empty()) {
            return Outcome::Failed(FromUtf8(notice));
        }
    } catch (const SettingsError& error) {
        return Outcome::Failed(QString::fromStdString(error.what()));
    } catch (const std::bad_alloc&) {
        return Outcome::Failed(SaveOutOfMemory);
    }
    return {};
}

Outcome GradientLibrary::Save(const QString& name, std::span<const ColorValue> colors) {
    return Store([&](UserGradients& gradients) { gradients.Save(Utf8(name), colors); });
}

Outcome GradientLibrary::Rename(const QString& from, const QString& to) {
    return Store([&](UserGradients& gradients) { gradients.Rename(Utf8(from), Utf8(to)); });
}

Outcome GradientLibrary::Delete(const QString& name) {
    return Store([&](UserGradients& gradients) {
        // An unknown name comes back as false; throwing turns that into a message and keeps Store
        // from saving when nothing was deleted.
        if (!gradients.Delete(Utf8(name))) {
            throw SettingsError("There is no gradient called \"" + Utf8(name) + "\".");
        }
    });
}

}  // namespace vantrel
