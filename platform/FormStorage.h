#pragma once
// Keeps a window's placement and a list of its controls' properties in the settings store, and
// gives the window two events to keep values of its own:
//   restore, each time the window is shown (before it becomes visible): placement, the stored
//     properties in list order, then OnRestorePlacement;
//   save, when a close is granted and only after a restore: placement, the stored properties,
//     OnSavePlacement, then the settings file is written; the storage then counts as saved. A
//     save at close that fails is not reported there, since it is tried again;
//   WindowDestroying(), which the window calls as its destruction begins: saves once more if
//     the last save did not complete, and throws if that fails too.
// It also keeps the window from being sized below the minimum tracking size.
//
// Failures (a value of the wrong type, a settings file that cannot be written) are thrown to
// the caller: from the show and close events they reach the application's error handler.

#include <QObject>
#include <QSize>
#include <QStringList>
#include <functional>
#include <string>

#include "settings/StorageSection.h"

class QWidget;

namespace vantrel {

class SettingsStore;

class FormStorage : public QObject {
    Q_OBJECT
  public:
    // Watches the window's show and close events from now on.
    FormStorage(QWidget* window, SettingsStore& store);

    // A key path below HKEY_CURRENT_USER, such as "\Software\Kestrova\Vantrel\".
    void setIniSection(const QString& section);
    void setStoredProps(const QStringList& entries) { m_storedProps = entries; }
    void setMinTrackSize(const QSize& size);

    std::function<void()> OnRestorePlacement;
    std::function<void()> OnSavePlacement;

    // The section's own values, for the two events.
    QString ReadString(const QString& name, const QString& fallback) const;
    int ReadInteger(const QString& name, int fallback) const;
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);

    void RestoreFormPlacement();
    void SaveFormPlacement();
    void WindowDestroying();
    bool saved() const { return m_saved; }
    bool restored() const { return m_restored; }

    // A failure met while the window was being built, before anything could show it: raised
    // (with any others) at the end of the first restore, when the event loop can report it.
    void deferFailure(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_window;
    SettingsStore& m_store;
    StorageSection m_section;
    QStringList m_storedProps;
    QStringList m_deferred;
    bool m_restored = false;
    bool m_saved = false;
};

}  // namespace vantrel
