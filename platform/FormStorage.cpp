#include "FormStorage.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>
#include <stdexcept>

#include "StepFailures.h"
#include "StoredProperties.h"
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

QString FormStorage::ReadString(const QString& name, const QString& fallback) const {
    return QString::fromStdString(m_section.ReadString(name.toStdString(), fallback.toStdString()));
}

int FormStorage::ReadInteger(const QString& name, int fallback) const {
    return m_section.ReadInteger(name.toStdString(), fallback);
}

void FormStorage::WriteString(const QString& name, const QString& value) {
    m_section.WriteString(name.toStdString(), value.toStdString());
}

void FormStorage::WriteInteger(const QString& name, int value) {
    m_section.WriteInteger(name.toStdString(), value);
}

void FormStorage::deferFailure(const QString& message) {
    m_deferred.append(message);
}

void FormStorage::RestoreFormPlacement() {
    m_saved = false;
    // Even a restore that fails part way has read the section, so a save may follow it.
    m_restored = true;
    // Failures from building the window come first: they happened first. Each step runs
    // whatever the one before it did, so the window never shows half a restore.
    QStringList messages = std::exchange(m_deferred, {});
    RunStep(messages, [this] { RestoreWindowPlacement(*m_window, m_section); });
    for (const QString& entry : std::as_const(m_storedProps)) {
        const QString damage = RestoreStoredProperty(*m_window, entry, m_section);
        if (!damage.isEmpty()) {
            messages.append(damage);
        }
    }
    RunStep(messages, [this] {
        if (OnRestorePlacement) {
            OnRestorePlacement();
        }
    });
    if (!messages.isEmpty()) {
        throw std::runtime_error(messages.join(QStringLiteral("\n\n")).toStdString());
    }
}

void FormStorage::SaveFormPlacement() {
    SaveWindowPlacement(*m_window, m_section);
    for (const QString& entry : std::as_const(m_storedProps)) {
        SaveStoredProperty(*m_window, entry, m_store, m_section);
    }
    if (OnSavePlacement) {
        OnSavePlacement();
    }
    const std::string notice = m_store.Save();
    m_saved = true;
    if (!notice.empty()) {
        throw std::runtime_error(notice);
    }
}

void FormStorage::WindowDestroying() {
    if (m_restored && !m_saved) {
        SaveFormPlacement();
    }
}

bool FormStorage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window) {
        return false;
    }
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        RestoreFormPlacement();
    } else if (event->type() == QEvent::Close) {
        // The window's own close handler decides first; only a granted close saves.
        static_cast<QObject*>(m_window)->event(event);
        if (event->isAccepted() && m_restored) {
            try {
                SaveFormPlacement();
            } catch (...) {
                if (m_saved) {
                    throw;  // saved, with a notice to read now
                }
                // Not saved: WindowDestroying tries again and reports how that went, once.
            }
        }
        return true;
    }
    return false;
}

}  // namespace vantrel
