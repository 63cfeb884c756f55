// The window's persisted settings: the form storage that keeps the placement, and the handlers
// that hand the rest to the model's typed mapping; what only the view holds comes from here.

#include <QFrame>
#include <QScreen>

#include "ColorTextView.h"
#include "FormStorage.h"
#include "OutOfMemoryMessages.h"
#include "StoredFont.h"
#include "TfmMain.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"

void TfmMain::createFormStorage() {
    const std::filesystem::path file = vantrel::DefaultSettingsFile();
    m_settings = std::make_unique<vantrel::SettingsStore>(file);
    const std::string problem = m_settings->Load();
    vantrel::StoredView& view = *this;
    m_storedValues = std::make_unique<vantrel::WindowSettings>(m_model, view, *m_settings, file);
    FormStorage1 = new vantrel::FormStorage(this, *m_settings);
    FormStorage1->setObjectName(QStringLiteral("FormStorage1"));
    FormStorage1->setIniSection(vantrel::WindowSettings::Section);
    FormStorage1->setMinTrackSize(QSize(281, 316));
    FormStorage1->RestoreStoredValues = [this](const vantrel::StorageSection& section) {
        return m_storedValues->RestoreProperties(section);
    };
    FormStorage1->SaveStoredValues = [this](vantrel::StorageSection& section) {
        return m_storedValues->SaveProperties(section);
    };
    FormStorage1->OnRestorePlacement = [this] {
        return FormStorage1RestorePlacement(FormStorage1);
    };
    FormStorage1->OnSavePlacement = [this] { return FormStorage1SavePlacement(FormStorage1); };
    FormStorage1->OnFailure = [this](const vantrel::Outcome& outcome) { showFailure(outcome); };
    if (!problem.empty()) {
        // Nothing can show a message while the window is being built; the storage tells it
        // once the window is first shown.
        FormStorage1->deferFailure(vantrel::Outcome::Failed(QString::fromStdString(problem)));
    }
}

vantrel::Outcome TfmMain::LoadCustomColors(const QString& key) {
    return m_storedValues->LoadColors(key);
}

vantrel::Outcome TfmMain::SaveCustomColors(const QString& key) {
    return m_storedValues->SaveColors(key);
}

vantrel::Outcome TfmMain::FormStorage1RestorePlacement(QObject* /*Sender*/) {
    // Each value is applied or reported on its own, so what the controls show is in effect
    // even when another value could not be read.
    vantrel::Outcome outcome = m_storedValues->RestoreEventValues(FormStorage1->section());
    outcome += vantrel::Outcome::Of([this] { UpdateStayOnTop(); }, vantrel::RestoreOutOfMemory);
    return outcome;
}

vantrel::Outcome TfmMain::FormStorage1SavePlacement(QObject* /*Sender*/) {
    return m_storedValues->SaveEventValues(FormStorage1->section());
}

vantrel::Outcome TfmMain::FormDestroy(QObject* /*Sender*/) {
    const vantrel::Outcome outcome = SaveCustomColors(vantrel::WindowSettings::ColorsKey);
    const std::size_t count = m_model.Colors().size();
    for (std::size_t i = 0; i < count; ++i) {
        RemoveColor();
    }
    FColorButtons.clear();
    return outcome;
}

vantrel::Outcome TfmMain::WindowDestroying() {
    if (std::exchange(m_destroying, true)) {
        return {};
    }
    // Both run, whatever the other does: the colour key must not be lost to a failed save of
    // the window's other values. Both write the one settings file, so a file that cannot be
    // written fails both alike: the message says it once.
    vantrel::Outcome outcome = FormStorage1->WindowDestroying();
    outcome += FormDestroy(this);
    return outcome;
}

int TfmMain::PreviewPaneHeight() const {
    return pnlPreview->height();
}

void TfmMain::RestorePreviewPaneHeight(std::int32_t height) {
    // A height beyond the screen would force the whole window to grow past it.
    const QScreen* screen = pnlPreview->screen();
    if (screen && height > screen->availableGeometry().height()) {
        return;
    }
    pnlPreview->setFixedHeight(height);
}

void TfmMain::SavePreviewFont(vantrel::StorageSection& section, const std::string& prefix) const {
    vantrel::SaveStoredFont(*rePreview, prefix, section);
}

void TfmMain::RestorePreviewFont(const vantrel::StorageSection& section,
                                 const std::string& prefix) {
    vantrel::RestoreStoredFont(*rePreview, prefix, section);
}
