// The window's persisted settings: the form storage that keeps placement and control values,
// the colour list key, and the handlers that read and write the window's own values.

#include <QDebug>
#include <QListWidget>
#include <QTextEdit>
#include <stdexcept>

#include "ColorButton.h"
#include "ColorValue.h"
#include "FormStorage.h"
#include "TfmMain.h"
#include "settings/Registry.h"
#include "settings/SettingsError.h"
#include "settings/SettingsLocation.h"
#include "settings/SettingsStore.h"

namespace {

QColor ToQColor(vantrel::ColorValue value) {
    return QColor(vantrel::RedOf(value), vantrel::GreenOf(value), vantrel::BlueOf(value));
}

vantrel::ColorValue FromQColor(const QColor& color) {
    return vantrel::PackColor(color.red(), color.green(), color.blue());
}

}  // namespace

const QString TfmMain::SettingsSection = QStringLiteral("\\Software\\Kestrova\\Vantrel\\");
const QString TfmMain::CustomColorsKey =
    QStringLiteral("\\Software\\Kestrova\\Vantrel\\Colors\\Custom");

void TfmMain::createFormStorage() {
    FSettings = std::make_unique<vantrel::SettingsStore>(vantrel::DefaultSettingsFile());
    const std::string problem = FSettings->Load();
    FormStorage1 = new vantrel::FormStorage(this, *FSettings);
    FormStorage1->setObjectName(QStringLiteral("FormStorage1"));
    FormStorage1->setIniSection(SettingsSection);
    FormStorage1->setMinTrackSize(QSize(281, 316));
    FormStorage1->setStoredProps(
        {QStringLiteral("memInput.Lines"), QStringLiteral("pnlPreview.Height"),
         QStringLiteral("mitStayOnTop.Checked"), QStringLiteral("ckbIncName.Checked"),
         QStringLiteral("ckbIncSize.Checked"), QStringLiteral("ckbIncludeQuote.Checked"),
         QStringLiteral("ckbAutoColorize.Checked"), QStringLiteral("edSize.Text"),
         QStringLiteral("btnBack.Color"), QStringLiteral("rePreview.Font")});
    FormStorage1->OnRestorePlacement = [this] { FormStorage1RestorePlacement(FormStorage1); };
    FormStorage1->OnSavePlacement = [this] { FormStorage1SavePlacement(FormStorage1); };
    if (!problem.empty()) {
        // Nothing can show a message while the window is being built; the storage raises it
        // once the window is first shown.
        FormStorage1->deferFailure(QString::fromStdString(problem));
    }
}

void TfmMain::loadStoredColors() {
    try {
        LoadCustomColors(CustomColorsKey);
    } catch (const std::exception& failure) {
        // The colours read before the failing one stay; the message waits for the first show.
        FormStorage1->deferFailure(QString::fromUtf8(failure.what()));
    }
}

void TfmMain::LoadCustomColors(const QString& key) {
    vantrel::Registry registry(*FSettings);
    if (!registry.OpenKey(key.toStdString(), false)) {
        return;
    }
    // Creation order is list order: the names themselves are never looked at.
    for (const std::string& name : registry.GetValueNames()) {
        AddColorValue(ToQColor(vantrel::HexToColor(registry.ReadString(name))));
    }
    registry.CloseKey();
}

void TfmMain::SaveCustomColors(const QString& key) {
    vantrel::Registry registry(*FSettings);
    registry.DeleteKey(key.toStdString());
    registry.OpenKey(key.toStdString(), true);
    for (qsizetype i = 0; i < FColorButtons.size(); ++i) {
        registry.WriteString("Color" + std::to_string(i),
                             vantrel::ColorToHex(FromQColor(FColorButtons[i]->color())));
    }
    registry.CloseKey();
    const std::string notice = FSettings->Save();
    if (!notice.empty()) {
        throw vantrel::SettingsError(notice);
    }
}

void TfmMain::FormStorage1RestorePlacement(QObject* /*Sender*/) {
    if (FColorButtons.isEmpty()) {
        for (const char* hex : {"FF0000", "00FF00", "0000FF", "000000"}) {
            AddColorValue(ToQColor(vantrel::HexToColor(hex)));
        }
    }
    SetPreviewSize(FormStorage1->ReadInteger(QStringLiteral("PreviewSize"), DefaultPreviewSize));
    if (ltbFonts->count() > 0) {
        const QString name =
            FormStorage1->ReadString(QStringLiteral("FontName"), QStringLiteral("Arial"));
        const auto matches = ltbFonts->findItems(name, Qt::MatchFixedString);
        if (matches.isEmpty()) {
            ltbFonts->setCurrentRow(-1);
            ltbFonts->clearSelection();
        } else {
            ltbFonts->setCurrentItem(matches.first());
        }
    }
    UpdateStayOnTop();
}

void TfmMain::FormStorage1SavePlacement(QObject* /*Sender*/) {
    const auto selected = ltbFonts->selectedItems();
    FormStorage1->WriteString(QStringLiteral("FontName"), selected.isEmpty()
                                                              ? QStringLiteral("Arial")
                                                              : selected.first()->text());
    // The size at the preview's selection, in whole points.
    FormStorage1->WriteInteger(QStringLiteral("PreviewSize"), PreviewSize());
}

void TfmMain::FormDestroy(QObject* /*Sender*/) {
    SaveCustomColors(CustomColorsKey);
    const qsizetype count = FColorButtons.size();
    try {
        for (qsizetype i = 0; i < count; ++i) {
            RemoveColor();
        }
    } catch (...) {
        FColorButtons.clear();
        throw;
    }
    FColorButtons.clear();
}

void TfmMain::WindowDestroying() {
    if (std::exchange(m_destroying, true)) {
        return;
    }
    // Both run, whatever the other does: the colour key must not be lost to a failed save of
    // the window's other values. Their failures are reported together.
    QStringList failures;
    try {
        FormStorage1->WindowDestroying();
    } catch (const std::exception& failure) {
        failures.append(QString::fromUtf8(failure.what()));
    }
    try {
        FormDestroy(this);
    } catch (const std::exception& failure) {
        failures.append(QString::fromUtf8(failure.what()));
    }
    if (!failures.isEmpty()) {
        throw std::runtime_error(failures.join(QStringLiteral("\n\n")).toStdString());
    }
}
