/*
 * Carries the window's state between the model, the view and the settings store. The section
 * methods write and read one value per property, while LoadColors and SaveColors handle the colour
 * list under a key of its own. Restoring is forgiving: a bad value leaves its property as it was,
 * and what has to be told to the user comes back in the Outcome. LoadColors adds to the list the
 * model already holds, so it belongs before RestoreEventValues, which supplies starting colours
 * only to an empty list. SaveColors also calls the store's Save, so section values meant for that
 * same write have to be in place first.
 */
#include "WindowSettings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "ColorValue.h"
#include "OutOfMemoryMessages.h"
#include "OutputSettings.h"
#include "WindowModel.h"
#include "settings/Registry.h"
#include "settings/SettingsError.h"
#include "settings/SettingsStore.h"
#include "settings/StorageSection.h"
#include "settings/StoredInteger.h"

namespace vantrel {

const QString WindowSettings::Section = QStringLiteral("\\Software\\Kestrova\\Vantrel\\");
const QString WindowSettings::ColorsKey =
    QStringLiteral("\\Software\\Kestrova\\Vantrel\\Colors\\Custom");

namespace {

constexpr const char* kLinesKey = ".memInput_Lines";
constexpr const char* kPreviewHeight = "pnlPreview_Height";
constexpr const char* kStayOnTop = "mitStayOnTop_Checked";
constexpr const char* kIncludeName = "ckbIncName_Checked";
constexpr const char* kIncludeSize = "ckbIncSize_Checked";
constexpr const char* kIncludeQuote = "ckbIncludeQuote_Checked";
constexpr const char* kAutoColorize = "ckbAutoColorize_Checked";
constexpr const char* kSizeText = "edSize_Text";
constexpr const char* kBackground = "btnBack_Color";
constexpr const char* kPreviewFont = "rePreview_Font";
constexpr const char* kFontName = "FontName";
constexpr const char* kPreviewSize = "PreviewSize";

// The option flags in the order they are stored.
struct StoredFlag {
    const char* name;
    bool OutputOptions::*flag;
};
// Save and restore both walk this table, so a flag's stored name and its member cannot drift apart
// between the two. A new option needs one row here.
constexpr StoredFlag kOptionFlags[] = {{kIncludeName, &OutputOptions::includeName},
                                       {kIncludeSize, &OutputOptions::includeSize},
                                       {kIncludeQuote, &OutputOptions::quote},
                                       {kAutoColorize, &OutputOptions::autoColorize}};

std::string FlagText(bool on) {
    return on ? "True" : "False";
}

// A missing value and an unknown word such as "1" both give nullopt, so the caller can leave the
// option alone instead of taking either for false.
std::optional<bool> ReadFlag(const StorageSection& section, const char* name) {
    if (!section.HasValue(name)) {
        return std::nullopt;
    }
    const QString text = QString::fromStdString(section.ReadString(name, {}));
    if (text.compare(u"True", Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(u"False", Qt::CaseInsensitive) == 0) {
        return false;
    }
    return std::nullopt;
}

std::optional<std::int32_t> ReadNumber(const StorageSection& section, const char* name) {
    if (!section.HasValue(name)) {
        return std::nullopt;
    }
    return ParseStoredInteger(section.ReadString(name, {}));
}

// Each stored property on its own: one that cannot be read costs no other.
template <typename Step>
void Quietly(Step&& step) {
    // Everything thrown is caught here, so the step after this one still runs. A step therefore
    // has to read its value before it touches the model or the view.
    try {
        step();
    } catch (...) {
        // What it stands for keeps the value it had.
    }
}

// The input's lines: every kind of line break ends a line, and a last line break ends the last
// line rather than starting an empty one.
QStringList LinesOf(QString text) {
    if (text.isEmpty()) {
        return {};
    }
    // CR LF has to go first: were the lone CR replaced before it, each CR LF would become two
    // breaks and add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const char16_t separator : {u'\r', char16_t(0x2029), char16_t(0x2028)}) {
        text.replace(QChar(separator), u'\n');
    }
    // Just one break is dropped. "a\r\nb\r\n" gives "a" and "b", while a text of a single line
    // break still gives one empty line, unlike an empty text, which gives none.
    if (text.endsWith(u'\n')) {
        text.chop(1);
    }
    return text.split(u'\n');
}

void SaveLines(const QString& text, SettingsStore& store, StorageSection& section) {
    const QStringList lines = LinesOf(text);
    // The old sub-key goes even when there is nothing to write. Otherwise a shorter input would
    // leave earlier items behind, and an emptied one would come back at the next restore.
    store.DeleteKey(section.SubKeyPath(kLinesKey));
    if (lines.isEmpty()) {
        return;
    }
    StorageSection sub = section.Below(kLinesKey);
    sub.WriteInteger("Count", static_cast<std::int32_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        sub.WriteString("Item" + std::to_string(i), lines[i].toStdString());
    }
}

// The stored lines, each ended by CR LF as the input pane ends them; nothing when none are
// stored. A "Count" beyond the stored items is damage, not a size: the lines that are there
// come back (the next save writes the right count), and `damage` says so.
std::optional<QString> RestoredLines(const StorageSection& section, Outcome& damage) {
    const StorageSection sub = section.Below(kLinesKey);
    // No sub-key means no stored lines, and nullopt then leaves the input as it is instead of
    // emptying it.
    if (!sub.Exists()) {
        return std::nullopt;
    }
    const StorageSection::ItemList list = sub.ReadItemList();
    QString text;
    for (const std::string& item : list.items) {
        text += QString::fromStdString(item) + QStringLiteral("\r\n");
    }
    // With a "Count" of 5 and three items, the text already holds the three lines, and the notice
    // gives both numbers. It is added to `damage`, not thrown, because a throw would lose the
    // lines too.
    if (list.CountBeyondItems()) {
        damage += Outcome::Failed(
            QStringLiteral("The settings give \"%1\" a \"Count\" of %2, but hold only %3 of its "
                           "lines: those were restored.")
                .arg(QString::fromStdString(sub.Path()))
                .arg(list.claimed)
                .arg(list.items.size()));
    }
    return text;
}

// Copies the settings file beside itself under a new name, as a damaged one is kept, before a
// save can drop what could not be read from it. The copy's name, or why there is none.
QString KeepCopyAside(const QString& file) {
    const QFileInfo info(file);
    // The time stamp goes between the base name and the last suffix, so "a.b.ini" is copied to
    // "a.b-damaged-<stamp>.ini" and keeps its file type.
    const QString base = info.path() + u'/' + info.completeBaseName() +
                         QStringLiteral("-damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The first try has no number; if that name is taken, as by a second copy within the same
    // second, "-2", "-3" and so on up to "-999" follow. Only a taken name leads to another try: a
    // copy that fails ends the search with its reason.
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

WindowSettings::WindowSettings(WindowModel& model, StoredView& view, SettingsStore& store,
                               std::filesystem::path file)
    : m_model(model), m_view(view), m_store(store), m_file(std::move(file)) {}

Outcome WindowSettings::SaveProperties(StorageSection& section) const {
    return Outcome::Of(
        [&] {
            // The lines need the store as well as the section, because their old sub-key is
            // deleted through the store by its full path.
            SaveLines(m_model.Input().Text(), m_store, section);
            section.WriteInteger(kPreviewHeight, m_view.PreviewPaneHeight());
            section.WriteString(kStayOnTop, FlagText(m_model.StayOnTop()));
            for (const StoredFlag& option : kOptionFlags) {
                section.WriteString(option.name, FlagText(m_model.Options().*option.flag));
            }
            SaveOutputChoice(section, m_model.Output());
            SaveBbcodeWrappers(m_store, section, m_model.Bbcode());
            SaveOutputExtras(m_store, section, m_model.Output());
            section.WriteString(kSizeText, m_model.SizeText().trimmed().toStdString());
            // The colour value's decimal, taken as a signed number.
            section.WriteInteger(kBackground, static_cast<std::int32_t>(m_model.Background()));
            m_view.SavePreviewFont(section, kPreviewFont);
        },
        SaveOutOfMemory);
}

Outcome WindowSettings::RestoreProperties(const StorageSection& section) {
    Outcome damage;
    // `damage` lives outside the step, so a notice about the lines survives even if setting the
    // input then throws.
    Quietly([&] {
        if (const std::optional<QString> lines = RestoredLines(section, damage)) {
            m_model.SetInput(*lines);
        }
    });
    Quietly([&] {
        // A missing or unreadable height and a negative one are both passed over, which keeps the
        // promise StoredView makes to the view that the height is not negative.
        if (const auto height = ReadNumber(section, kPreviewHeight); height && *height >= 0) {
            m_view.RestorePreviewPaneHeight(*height);
        }
    });
    Quietly([&] {
        if (const auto on = ReadFlag(section, kStayOnTop)) {
            m_model.SetStayOnTop(*on);
        }
    });
    for (const StoredFlag& option : kOptionFlags) {
        Quietly([&] {
            if (const auto on = ReadFlag(section, option.name)) {
                // Starts from the options as they now stand and changes one member, so a flag that
                // is missing or unreadable keeps its value and those restored in earlier rounds
                // are not undone.
                OutputOptions options = m_model.Options();
                options.*option.flag = *on;
                m_model.SetOptions(options);
            }
        });
    }
    Quietly([&] { m_model.SetOutput(RestoredOutputChoice(section)); });
    Quietly([&] { m_model.SetBbcode(RestoredBbcodeWrappers(section)); });
    Quietly([&] {
        if (section.HasValue(kSizeText)) {
            m_model.SetSizeText(QString::fromStdString(section.ReadString(kSizeText, {})));
        }
    });
    Quietly([&] {
        // Negative values are the toolkit's system colours, which have no fixed value here.
        if (const auto color = ReadNumber(section, kBackground);
            color && *color >= 0 && *color <= 0xFFFFFF) {
            m_model.SetBackground(static_cast<ColorValue>(*color));
        }
    });
    Quietly([&] { m_view.RestorePreviewFont(section, kPreviewFont); });
    return damage;
}

Outcome WindowSettings::RestoreEventValues(const StorageSection& section) {
    Outcome outcome = Outcome::Of(
        [&] {
            // Red, green, blue and black are given only to an empty list. Run before LoadColors,
            // this would put the four in front of the stored colours.
            if (m_model.Colors().empty()) {
                for (const char* hex : {"FF0000", "00FF00", "0000FF", "000000"}) {
                    m_model.AddColor(HexToColor(hex));
                }
            }
        },
        RestoreOutOfMemory);
    outcome += Outcome::Of(
        [&] { m_view.SetPreviewSize(section.ReadInteger(kPreviewSize, DesignedPreviewSize)); },
        RestoreOutOfMemory);
    outcome += Outcome::Of(
        [&] {
            // The font names have to be listed before this runs: with an empty list the stored
            // name is not looked up at all, and SetFontNames later leaves nothing chosen.
            if (!m_model.FontNames().isEmpty()) {
                m_model.ChooseFontNamed(QString::fromStdString(
                    section.ReadString(kFontName, WindowModel::FallbackFontName.toStdString())));
            }
        },
        RestoreOutOfMemory);
    return outcome;
}

Outcome WindowSettings::SaveEventValues(StorageSection& section) const {
    return Outcome::Of(
        [&] {
            // FontName gives the fallback name when no font is chosen, so a name is written in
            // that case too.
            section.WriteString(kFontName, m_model.FontName().toStdString());
            section.WriteInteger(kPreviewSize, m_view.PreviewSize());
        },
        SaveOutOfMemory);
}

Outcome WindowSettings::LoadColors(const QString& key) {
    QStringList unreadable;
    std::size_t stored = 0;
    std::size_t leftOut = 0;
    Outcome outcome = Outcome::Of(
        [&] {
            Registry registry(m_store);
            // A key that cannot be opened ends the load without an error, and the colour list
            // stays as it is.
            if (!registry.OpenKey(key.toStdString(), false)) {
                return;
            }
            // Creation order is list order: the names themselves are never looked at.
            const std::vector<std::string> names = registry.GetValueNames();
            stored = names.size();
            for (const std::string& name : names) {
                // The limit is checked against the model, not against the names read, so an
                // unreadable colour uses up no place. With 1200 readable colours and an empty list
                // at the start, 1000 are taken and 200 counted as left out.
                if (m_model.Colors().size() >= WindowModel::MostColors) {
                    ++leftOut;
                    continue;
                }
                // Each colour has an Outcome of its own inside the outer one, so a single bad
                // value is noted and the loop goes on to the next name.
                const Outcome read =
                    Outcome::Of([&] { m_model.AddColor(HexToColor(registry.ReadString(name))); },
                                RestoreOutOfMemory);
                if (!read.ok()) {
                    // Both texts go in through one arg call, so a stored name that happens to
                    // contain "%2" is not taken for a place to fill.
                    unreadable.append(QStringLiteral("%1 (%2)").arg(QString::fromStdString(name),
                                                                    read.message()));
                }
            }
            registry.CloseKey();
        },
        RestoreOutOfMemory);
    const QString file = QString::fromStdString(m_file.string());
    // One copy aside serves both messages.
    QString keptCopy;
    // The file is copied only when there is something to report, and at most once: a failed copy
    // also leaves a sentence in `keptCopy`, so the second message repeats it instead of trying
    // again.
    const auto copyAside = [&] {
        if (keptCopy.isEmpty()) {
            keptCopy = KeepCopyAside(file);
        }
        return keptCopy;
    };
    if (leftOut > 0) {
        outcome += Outcome::Failed(
            QStringLiteral("The settings file \"%1\" holds a colour list of %2 colours; the "
                           "window takes the first %3 and leaves the other %4 out. The next "
                           "save writes the list without them. %5")
                .arg(file)
                .arg(stored)
                .arg(WindowModel::MostColors)
                .arg(leftOut)
                .arg(copyAside()));
    }
    if (unreadable.isEmpty()) {
        return outcome;
    }
    return outcome += Outcome::Failed(
               QStringLiteral("The settings file \"%1\" holds colours that could not be "
                              "read, and the colour list leaves them out: %2. The next "
                              "save writes the list without them. %3")
                   .arg(file, unreadable.join(QStringLiteral("; ")), copyAside()));
}

Outcome WindowSettings::SaveColors(const QString& key) {
    return Outcome::Of(
        [&] {
            Registry registry(m_store);
            // Deleting the key first removes the higher numbers of a longer old list. It also
            // makes the values anew in list order, which LoadColors depends on because it reads by
            // creation order and not by number.
            registry.DeleteKey(key.toStdString());
            registry.OpenKey(key.toStdString(), true);
            const std::vector<ColorValue>& colors = m_model.Colors();
            for (std::size_t i = 0; i < colors.size(); ++i) {
                registry.WriteString("Color" + std::to_string(i), ColorToHex(colors[i]));
            }
            registry.CloseKey();
            // Save reports trouble as text, not by throwing. Throwing it here takes it out through
            // Outcome::Of like other failures, so the caller has one place to look.
            if (const std::string notice = m_store.Save(); !notice.empty()) {
                throw SettingsError(notice);
            }
        },
        SaveOutOfMemory);
}

}  // namespace vantrel
