// The window's persisted settings: the form storage that keeps placement and control values,
// the colour list key, and the handlers that read and write the window's own values.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTextEdit>
#include <stdexcept>

#include "ColorButton.h"
#include "ColorValue.h"
#include "FormStorage.h"
#include "StepFailures.h"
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

// Copies the settings file beside itself under a new name, as a damaged one is kept, before a
// save can drop what could not be read from it. The copy's name, or why there is none.
QString KeepCopyAside(const QString& file) {
    const QFileInfo info(file);
    const QString base = info.path() + u'/' + info.completeBaseName() +
                         QStringLiteral("-damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString copy = base + (attempt == 1 ? QString() : u'-' + QString::number(attempt)) +
                             u'.' + info.suffix();
        if (QFileInfo::exists(copy)) {
            continue;
        }
        QFile source(file);
        if (source.copy(copy)) {
            return QStringLiteral("A copy of the file as it was is kept as \"%1\".").arg(copy);
        }
        return QStringLiteral(
                   "A copy of the file could not be kept (%1), so keep one yourself "
                   "before Vantrel closes.")
            .arg(source.errorString());
    }
    return QStringLiteral(
        "A copy of the file could not be kept, so keep one yourself before "
        "Vantrel closes.");
}

}  // namespace

const QString TfmMain::SettingsSection = QStringLiteral("\\Software\\Kestrova\\Vantrel\\");
const QString TfmMain::CustomColorsKey =
    QStringLiteral("\\Software\\Kestrova\\Vantrel\\Colors\\Custom");
const QString TfmMain::SaveOutOfMemory = QStringLiteral(
    "There is not enough free memory to save the settings. The settings file keeps what was "
    "saved last.");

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
    QStringList failures;
    vantrel::RunStep(failures, [this] { LoadCustomColors(CustomColorsKey); });
    // The message waits for the first show, when it can be seen.
    for (const QString& failure : std::as_const(failures)) {
        FormStorage1->deferFailure(failure);
    }
}

void TfmMain::LoadCustomColors(const QString& key) {
    vantrel::Registry registry(*FSettings);
    if (!registry.OpenKey(key.toStdString(), false)) {
        return;
    }
    // Creation order is list order: the names themselves are never looked at. A value that
    // cannot be read is left out and the ones after it are read all the same.
    QStringList unreadable;
    for (const std::string& name : registry.GetValueNames()) {
        QStringList failure;
        vantrel::RunStep(failure, [&] {
            AddColorValue(ToQColor(vantrel::HexToColor(registry.ReadString(name))));
        });
        if (!failure.isEmpty()) {
            unreadable.append(
                QStringLiteral("%1 (%2)").arg(QString::fromStdString(name), failure.first()));
        }
    }
    registry.CloseKey();
    if (unreadable.isEmpty()) {
        return;
    }
    const QString file = QString::fromStdString(FSettings->FilePath().string());
    throw vantrel::SettingsError(
        QStringLiteral("The settings file \"%1\" holds colours that could not be read, and "
                       "the colour list leaves them out: %2. The next save writes the list "
                       "without them. %3")
            .arg(file, unreadable.join(QStringLiteral("; ")), KeepCopyAside(file))
            .toStdString());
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
    // Each value is applied or reported on its own, so what the controls show is in effect
    // even when another value could not be read.
    QStringList failures;
    vantrel::RunStep(failures, [this] {
        if (FColorButtons.isEmpty()) {
            for (const char* hex : {"FF0000", "00FF00", "0000FF", "000000"}) {
                AddColorValue(ToQColor(vantrel::HexToColor(hex)));
            }
        }
    });
    vantrel::RunStep(failures, [this] {
        SetPreviewSize(
            FormStorage1->ReadInteger(QStringLiteral("PreviewSize"), DefaultPreviewSize));
    });
    vantrel::RunStep(failures, [this] {
        if (ltbFonts->count() > 0) {
            SelectFontName(
                FormStorage1->ReadString(QStringLiteral("FontName"), QStringLiteral("Arial")));
        }
    });
    vantrel::RunStep(failures, [this] { UpdateStayOnTop(); });
    if (!failures.isEmpty()) {
        throw vantrel::SettingsError(failures.join(QStringLiteral("\n\n")).toStdString());
    }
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
    // the window's other values. Their failures are reported together, each once: both write
    // the one settings file, so a file that cannot be written fails both alike.
    QStringList failures;
    vantrel::RunStep(
        failures, [this] { FormStorage1->WindowDestroying(); }, SaveOutOfMemory);
    vantrel::RunStep(
        failures, [this] { FormDestroy(this); }, SaveOutOfMemory);
    failures.removeDuplicates();
    if (!failures.isEmpty()) {
        throw std::runtime_error(failures.join(QStringLiteral("\n\n")).toStdString());
    }
}
