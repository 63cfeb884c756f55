#include "FormStorage.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>

#include "OutOfMemoryMessages.h"
#include "WindowPlacement.h"
#include "settings/SettingsStore.h"

namespace vantrel {

FormStorage::FormStorage(QWidget* window, SettingsStore& store)
    : QObject(window), m_window(window), m_store(store), m_section(store, {}) {
    m_window->installEventFilter(this);
}

void FormStorage::setIniSection(const QString& section) {
    m_section = StorageSection(m_store, section.toStdString());
}

void FormStorage::setMinTrackSize(const QSize& size) {
    m_window->setMinimumSize(size);
}

void FormStorage::deferFailure(const Outcome& failure) {
    m_deferred += failure;
}

Outcome FormStorage::RestoreFormPlacement() {
    m_saved = false;
    // Even a restore that fails part way has read the section, so a save may follow it.
    m_restored = true;
    // Failures from building the window come first: they happened first. Each step runs
    // whatever the one before it did, so the window never shows half a restore.
    Outcome outcome = std::exchange(m_deferred, {});
    outcome +=
        Outcome::Of([this] { RestoreWindowPlacement(*m_window, m_section); }, RestoreOutOfMemory);
    if (RestoreStoredValues) {
        outcome += RestoreStoredValues(m_section);
    }
    if (OnRestorePlacement) {
        outcome += OnRestorePlacement();
    }
    return outcome;
}

Outcome FormStorage::SaveFormPlacement() {
    Outcome outcome =
        Outcome::Of([this] { SaveWindowPlacement(*m_window, m_section); }, SaveOutOfMemory);
    if (outcome.ok() && SaveStoredValues) {
        outcome += SaveStoredValues(m_section);
    }
    if (outcome.ok() && OnSavePlacement) {
        outcome += OnSavePlacement();
    }
    if (!outcome.ok()) {
        return outcome;
    }
    std::string notice;
    outcome = Outcome::Of([&] { notice = m_store.Save(); }, SaveOutOfMemory);
    if (outcome.ok()) {
        m_saved = true;
        if (!notice.empty()) {
            outcome = Outcome::Failed(QString::fromStdString(notice));
        }
    }
    return outcome;
}

Outcome FormStorage::WindowDestroying() {
    if (m_restored && !m_saved) {
        return SaveFormPlacement();
    }
    return {};
}

bool FormStorage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) {
        return false;
    }
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        const Outcome outcome = RestoreFormPlacement();
        if (!outcome.ok() && OnFailure) {
            OnFailure(outcome);
        }
    } else if (event->type() == QEvent::Close) {
        // The window's own close handler decides first; only a granted close saves.
        static_cast<QObject*>(m_window)->event(event);
        if (event->isAccepted() && m_restored) {
            const Outcome outcome = SaveFormPlacement();
            // Not saved: WindowDestroying tries again and tells how that went, once. Saved,
            // with a notice to read: now.
            if (!outcome.ok() && m_saved && OnFailure) {
                OnFailure(outcome);
            }
        }
        return true;
    }
    return false;
}

}  // namespace vantrel
