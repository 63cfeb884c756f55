#pragma once
// Keeps a window's placement and its stored values in the settings store, and gives the window
// two events to keep values of its own:
//   restore, each time the window is shown (before it becomes visible): placement, the stored
//     values (RestoreStoredValues), then OnRestorePlacement;
//   save, when a close is granted and only after a restore: placement, the stored values
//     (SaveStoredValues), OnSavePlacement, then the settings file is written; the storage then
//     counts as saved. A save at close that fails before the file is written is not reported
//     there, since it is tried again;
//   WindowDestroying(), which the window calls as its destruction begins: saves once more if
//     the last save did not complete, and says how that went.
// It also keeps the window from being sized below the minimum tracking size.
//
// Failures come back as outcomes. Those met while handling the window's show and close events,
// where nobody can take a return value, go to OnFailure for the window to show.

#include <QObject>
#include <QSize>
#include <functional>

#include "Outcome.h"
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
    StorageSection& section() { return m_section; }
    const StorageSection& section() const { return m_section; }
    void setMinTrackSize(const QSize& size);

    // The window's stored values, after the placement. Restoring them never stops: a value that
    // cannot be read keeps what it stands for as it was, and damage found on the way is told.
    std::function<Outcome(const StorageSection&)> RestoreStoredValues;
    std::function<Outcome(StorageSection&)> SaveStoredValues;
    std::function<Outcome()> OnRestorePlacement;
    std::function<Outcome()> OnSavePlacement;
    std::function<void(const Outcome&)> OnFailure;

    Outcome RestoreFormPlacement();
    Outcome SaveFormPlacement();
    Outcome WindowDestroying();
    bool saved() const { return m_saved; }
    bool restored() const { return m_restored; }

    // A failure met while the window was being built, before anything could show it: told
    // (before any others) at the end of the first restore, when the window can show it.
    void deferFailure(const Outcome& failure);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_window;
    SettingsStore& m_store;
    StorageSection m_section;
    Outcome m_deferred;
    bool m_restored = false;
    bool m_saved = false;
};

}  // namespace vantrel
