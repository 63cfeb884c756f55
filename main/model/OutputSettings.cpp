/*
 * Writes the Output choices into a settings section as text and reads them back. Format, switches
 * and colour space are written on each save, while effects, template texts and BBCode wrappers are
 * written when they differ from their defaults and deleted otherwise. Restoring starts from the
 * defaults and lays each readable value over them, so a deleted or unreadable one ends as its
 * default. Most values sit in tables that pair a stored name with its field, and saving and
 * restoring loop over the same rows.
 */
#include "OutputSettings.h"

#include <QString>
#include <optional>
#include <string>

#include "OutputChoice.h"
#include "WindowModel.h"
#include "settings/SettingsStore.h"
#include "settings/StorageSection.h"

namespace vantrel {

namespace {

// These names are the keys in the settings: after renaming one, a value stored under the old name
// is no longer read.
constexpr const char* kFormat = "OutputFormat";
constexpr const char* kMerge = "Merge";
constexpr const char* kPerLine = "PerLine";
constexpr const char* kSkipWhitespace = "SkipWhitespace";
constexpr const char* kColorSpace = "ColorSpace";
constexpr const char* kBbcodeFont = "BbcodeFont";
constexpr const char* kBbcodeSize = "BbcodeSize";
constexpr const char* kTemplateElement = "TemplateElement";
constexpr const char* kTemplateBegin = "TemplateBegin";
constexpr const char* kTemplateEnd = "TemplateEnd";

// The pointer to member lets one loop reach the right field: the kMerge row is written from
// output.merge and restored into it.
struct StoredSwitch {
    const char* name;
    bool FormatOptions::*on;
};
constexpr StoredSwitch kSwitches[] = {{kMerge, &FormatOptions::merge},
                                      {kPerLine, &FormatOptions::perLine},
                                      {kSkipWhitespace, &FormatOptions::skipWhitespace}};

// In the order of Effect.
constexpr const char* kEffectNames[] = {"Bold", "Italic", "Underline", "Strikethrough"};

struct StoredText {
    const char* name;
    std::string FormatOptions::*text;
};
constexpr StoredText kTemplateTexts[] = {{kTemplateElement, &FormatOptions::templateElement},
                                         {kTemplateBegin, &FormatOptions::templateBegin},
                                         {kTemplateEnd, &FormatOptions::templateEnd}};

// An empty value that exists comes back as an empty string, not as nothing, so a template text can
// be restored as empty. Catching everything keeps one bad value from ending the whole restore.
std::optional<QString> TextNamed(const StorageSection& section, const char* name) {
    try {
        if (section.HasValue(name)) {
            return QString::fromStdString(section.ReadString(name, {}));
        }
    } catch (...) {
        // A value of another type reads as none.
    }
    return std::nullopt;
}

// Other spellings, such as "1" or "yes", give nothing, and the caller then keeps the default.
std::optional<bool> SwitchNamed(QStringView text) {
    if (text.compare(u"True", Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(u"False", Qt::CaseInsensitive) == 0) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

// A format that is not on offer is stored as "font", the fallback of StoredFormatName.
void SaveOutputChoice(StorageSection& section, const FormatOptions& output) {
    section.WriteString(kFormat, StoredFormatName(output.format).toStdString());
    for (const StoredSwitch& stored : kSwitches) {
        section.WriteString(stored.name, output.*stored.on ? "True" : "False");
    }
    section.WriteString(kColorSpace, StoredSpaceName(output.space).toStdString());
}

void SaveOutputExtras(SettingsStore& store, StorageSection& section, const FormatOptions& output) {
    for (const Effect effect : kEffects) {
        const char* name = kEffectNames[std::size_t(effect)];
        if (EffectIn(output.effects, effect)) {
            section.WriteString(name, "True");
        } else {
            // Without the deletion an earlier "True" would stay and switch the effect on again at
            // the next restore.
            store.DeleteValue(section.Path(), name);
        }
    }
    // Because a default text is not stored, a user who kept the default element follows a later
    // change of kDefaultTemplateElement.
    const FormatOptions defaults = DefaultOutputChoice();
    for (const StoredText& stored : kTemplateTexts) {
        if (output.*stored.text == defaults.*stored.text) {
            store.DeleteValue(section.Path(), stored.name);
        } else {
            section.WriteString(stored.name, output.*stored.text);
        }
    }
}

FormatOptions RestoredOutputChoice(const StorageSection& section) {
    FormatOptions output = DefaultOutputChoice();
    if (const auto text = TextNamed(section, kFormat)) {
        // output.format still holds the default here, so an unknown name such as "pdf" leaves it
        // alone.
        output.format = FormatNamed(*text).value_or(output.format);
    }
    for (const StoredSwitch& stored : kSwitches) {
        if (const auto text = TextNamed(section, stored.name)) {
            output.*stored.on = SwitchNamed(*text).value_or(output.*stored.on);
        }
    }
    if (const auto text = TextNamed(section, kColorSpace)) {
        output.space = SpaceNamed(*text).value_or(output.space);
    }
    for (const Effect effect : kEffects) {
        if (const auto text = TextNamed(section, kEffectNames[std::size_t(effect)])) {
            // A reference into output.effects, so the assignment below changes the result itself.
            bool& on = EffectIn(output.effects, effect);
            on = SwitchNamed(*text).value_or(on);
        }
    }
    for (const StoredText& stored : kTemplateTexts) {
        if (const auto text = TextNamed(section, stored.name)) {
            // Taken as stored, even when the element does not parse; TemplateProblem is what
            // checks it.
            output.*stored.text = text->toStdString();
        }
    }
    return output;
}

void SaveBbcodeWrappers(SettingsStore& store, StorageSection& section,
                        const BbcodeWrappers& wrappers) {
    // Pointers spare a copy of the strings; `wrappers` outlives the loop.
    const std::pair<const char*, const QString*> values[] = {{kBbcodeFont, &wrappers.font},
                                                             {kBbcodeSize, &wrappers.size}};
    for (const auto& [name, text] : values) {
        // Deleting a cleared wrapper keeps its old text from coming back at the next restore.
        if (text->isEmpty()) {
            store.DeleteValue(section.Path(), name);
        } else {
            section.WriteString(name, text->toStdString());
        }
    }
}

// A missing value reads as empty, the very state that SaveBbcodeWrappers records by deleting, so
// both wrappers come back as they were saved.
BbcodeWrappers RestoredBbcodeWrappers(const StorageSection& section) {
    BbcodeWrappers wrappers;
    wrappers.font = TextNamed(section, kBbcodeFont).value_or(QString());
    wrappers.size = TextNamed(section, kBbcodeSize).value_or(QString());
    return wrappers;
}

}  // namespace vantrel
