/*
 * Saves and restores one property of one control, named by an entry such as "Memo.Lines". Resolve
 * splits the entry and finds the control; both public functions then branch on the property name
 * in the same order: Lines, Font, Height, and otherwise Qt's property system through TextOf and
 * FromText. ValueName builds the stored name for both directions, so a change there cuts off
 * values already saved. A control that is not found is skipped silently. Restoring swallows
 * exceptions, while saving lets them reach the caller.
 */
#include "StoredProperties.h"

#include <QAction>
#include <QColor>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "ExactTextEdit.h"
#include "StoredFont.h"
#include "settings/SettingsStore.h"
#include "settings/StorageSection.h"
#include "settings/StoredInteger.h"

namespace vantrel {

namespace {

struct Entry {
    QObject* control = nullptr;
    QString controlName;
    QString property;
};

Entry Resolve(const QWidget& window, const QString& entry) {
    // The first dot splits: "Memo.Lines" gives "Memo" and "Lines". With no dot, or one at the very
    // start, no lookup is made and control stays null, which the callers test first.
    const qsizetype dot = entry.indexOf(u'.');
    Entry resolved;
    resolved.controlName = entry.left(dot);
    resolved.property = entry.mid(dot + 1);
    if (dot > 0) {
        resolved.control = window.findChild<QObject*>(resolved.controlName);
    }
    return resolved;
}

// "Memo.Lines" becomes "Memo_Lines"; Lines puts a dot in front of it to name its sub-key, and Font
// appends its own suffixes.
std::string ValueName(const Entry& entry) {
    return QString(entry.controlName + u'_' + entry.property).toStdString();
}

// Qt's property names begin in lower case where the stored names begin in upper case.
QByteArray QtPropertyName(const QString& property) {
    QString name = property;
    if (!name.isEmpty()) {
        name[0] = name[0].toLower();
    }
    return name.toLatin1();
}

// Empty text gives no lines, while a lone line break gives one empty line, so the two stay
// distinct in storage. "a\nb\n" and "a\nb" both give "a" and "b".
QStringList LinesOf(const QObject* control) {
    QString text;
    if (const auto* exact = qobject_cast<const ExactTextEdit*>(control)) {
        // The exact text, whose long lines the edit shows cut into blocks, not the blocks; every
        // kind of line break, and a line separator, ends a line.
        text = exact->exactText();
        // Pairs go first; otherwise the loop below would turn the \r of each pair into a second
        // line break and add an empty line.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const char16_t separator : {u'\r', char16_t(0x2029), char16_t(0x2028)}) {
            text.replace(QChar(separator), u'\n');
        }
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) {
        text = plain->toPlainText();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(control)) {
        text = rich->toPlainText();
    } else {
        throw std::invalid_argument("not a text control");
    }
    if (text.isEmpty()) {
        return {};
    }
    // A last line break ends the last line rather than starting an empty one.
    if (text.endsWith(u'\n')) {
        text.chop(1);
    }
    return text.split(u'\n');
}

// Ends every line with a break, of which LinesOf takes the last off again: "a" and an empty line
// become "a\n\n", which reads back as the same two lines.
void SetLines(QObject* control, const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line + u'\n';
    }
    if (auto* exact = qobject_cast<ExactTextEdit*>(control)) {
        exact->setExactText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        rich->setPlainText(text);
    }
}

// Red sits in the low byte and blue in the third: pure blue becomes 255 * 65536 = 16711680, within
// the 0xFFFFFF limit that FromText checks.
std::int32_t PackColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

std::string TextOf(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Bool:
            return value.toBool() ? "True" : "False";
        case QMetaType::QColor:
            return FormatStoredInteger(PackColor(value.value<QColor>()));
        case QMetaType::QString:
            return value.toString().trimmed().toStdString();
        default:
            if (value.canConvert<int>()) {
                return FormatStoredInteger(value.toInt());
            }
            throw std::invalid_argument("no text form for this property");
    }
}

// The property's declared type picks the reading, not the look of the text: "1" is refused for a
// bool but accepted for an int. An empty result tells the caller to leave the property alone.
std::optional<QVariant> FromText(const std::string& text, QMetaType type) {
    switch (type.id()) {
        case QMetaType::Bool:
            if (QString::fromStdString(text).compare(u"True", Qt::CaseInsensitive) == 0) {
                return QVariant(true);
            }
            if (QString::fromStdString(text).compare(u"False", Qt::CaseInsensitive) == 0) {
                return QVariant(false);
            }
            return std::nullopt;
        case QMetaType::QColor: {
            // Negative values are the toolkit's system colours, which have no fixed value here.
            const auto number = ParseStoredInteger(text);
            if (!number || *number < 0 || *number > 0xFFFFFF) {
                return std::nullopt;
            }
            return QVariant(QColor(*number & 0xFF, (*number >> 8) & 0xFF, (*number >> 16) & 0xFF));
        }
        case QMetaType::QString:
            return QVariant(QString::fromStdString(text));
        default:
            if (const auto number = ParseStoredInteger(text)) {
                return QVariant(*number);
            }
            return std::nullopt;
    }
}

void SaveLines(const Entry& entry, SettingsStore& store, StorageSection& section) {
    // Read before the delete: LinesOf throws for a control that holds no text, and the old key is
    // then still whole.
    const QStringList lines = LinesOf(entry.control);
    const std::string key = section.SubKeyPath("." + ValueName(entry));
    // Old items have to go first: when five lines shrink to two, Item2 to Item4 would otherwise
    // stay behind.
    store.DeleteKey(key);
    // With no key stored, RestoreLines leaves the control's text as it is.
    if (lines.isEmpty()) {
        return;
    }
    StorageSection sub = section.Below("." + ValueName(entry));
    sub.WriteInteger("Count", static_cast<std::int32_t>(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        sub.WriteString("Item" + std::to_string(i), lines[i].toStdString());
    }
}

// A "Count" beyond the stored items is damage: the lines that are there are restored all the
// same (the next save writes the right count), and the returned message says so.
QString RestoreLines(const Entry& entry, const StorageSection& section) {
    const StorageSection sub = section.Below("." + ValueName(entry));
    if (!sub.Exists()) {
        return {};
    }
    const StorageSection::ItemList list = sub.ReadItemList();
    QStringList lines;
    for (const std::string& item : list.items) {
        lines.append(QString::fromStdString(item));
    }
    SetLines(entry.control, lines);
    if (!list.CountBeyondItems()) {
        return {};
    }
    return QStringLiteral("The settings give \"%1\" a \"Count\" of %2, but hold only %3 of its "
                          "lines: those were restored.")
        .arg(QString::fromStdString(sub.Path()))
        .arg(list.claimed)
        .arg(list.items.size());
}

void RestoreHeight(QWidget& widget, const std::string& text) {
    const auto height = ParseStoredInteger(text);
    // A height beyond the screen would force the whole window to grow past it.
    const QScreen* screen = widget.screen();
    if (!height || *height < 0 || (screen && *height > screen->availableGeometry().height())) {
        return;
    }
    // Equal limits mean a fixed height: resize would be held to the old value, so both limits have
    // to move together.
    if (widget.minimumHeight() == widget.maximumHeight()) {
        widget.setFixedHeight(*height);
    } else {
        widget.resize(widget.width(), *height);
    }
}

}  // namespace

void SaveStoredProperty(const QWidget& window, const QString& entryText, SettingsStore& store,
                        StorageSection& section) {
    const Entry entry = Resolve(window, entryText);
    if (entry.control == nullptr) {
        return;
    }
    if (entry.property == u"Lines") {
        SaveLines(entry, store, section);
    } else if (entry.property == u"Font" && entry.control->isWidgetType()) {
        // The isWidgetType test in the condition is what makes this cast from QObject valid.
        SaveStoredFont(*static_cast<QWidget*>(entry.control), ValueName(entry), section);
    } else if (entry.property == u"Height" && entry.control->isWidgetType()) {
        // QWidget's own height property is read-only, so Height has its own branch here and goes
        // through RestoreHeight on the way back.
        section.WriteInteger(ValueName(entry), static_cast<QWidget*>(entry.control)->height());
    } else {
        const QVariant value = entry.control->property(QtPropertyName(entry.property));
        // An unknown property name gives an invalid value, and then nothing is written.
        if (value.isValid()) {
            section.WriteString(ValueName(entry), TextOf(value));
        }
    }
}

QString RestoreStoredProperty(QWidget& window, const QString& entryText,
                              const StorageSection& section) {
    try {
        const Entry entry = Resolve(window, entryText);
        if (entry.control == nullptr) {
            return {};
        }
        if (entry.property == u"Lines") {
            return RestoreLines(entry, section);
        } else if (entry.property == u"Font" && entry.control->isWidgetType()) {
            RestoreStoredFont(*static_cast<QWidget*>(entry.control), ValueName(entry), section);
        } else if (!section.HasValue(ValueName(entry))) {
            // Tested only after Lines and Font, because those have no value under the plain name:
            // Lines lives in a sub-key and Font under suffixed names.
            return {};
        } else if (entry.property == u"Height" && entry.control->isWidgetType()) {
            RestoreHeight(*static_cast<QWidget*>(entry.control),
                          section.ReadString(ValueName(entry), {}));
        } else {
            const QMetaObject* meta = entry.control->metaObject();
            const int index = meta->indexOfProperty(QtPropertyName(entry.property));
            if (index < 0) {
                return {};
            }
            const QMetaProperty property = meta->property(index);
            if (const auto value =
                    FromText(section.ReadString(ValueName(entry), {}), property.metaType())) {
                // Qt converts the value to the property's type where it can; a write it refuses
                // leaves the old value.
                property.write(entry.control, *value);
            }
        }
    } catch (...) {
        // The property keeps the value it had.
    }
    return {};
}

}  // namespace vantrel
