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

constexpr const char* kFormat = "OutputFormat";
constexpr const char* kMerge = "Merge";
constexpr const char* kPerLine = "PerLine";
constexpr const char* kSkipWhitespace = "SkipWhitespace";
constexpr const char* kColorSpace = "ColorSpace";
constexpr const char* kBbcodeFont = "BbcodeFont";
constexpr const char* kBbcodeSize = "BbcodeSize";

struct StoredSwitch {
    const char* name;
    bool FormatOptions::*on;
};
constexpr StoredSwitch kSwitches[] = {{kMerge, &FormatOptions::merge},
                                      {kPerLine, &FormatOptions::perLine},
                                      {kSkipWhitespace, &FormatOptions::skipWhitespace}};

std::optional<QString> StoredText(const StorageSection& section, const char* name) {
    try {
        if (section.HasValue(name)) {
            return QString::fromStdString(section.ReadString(name, {}));
        }
    } catch (...) {
        // A value of another type reads as none.
    }
    return std::nullopt;
}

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

void SaveOutputChoice(StorageSection& section, const FormatOptions& output) {
    section.WriteString(kFormat, StoredFormatName(output.format).toStdString());
    for (const StoredSwitch& stored : kSwitches) {
        section.WriteString(stored.name, output.*stored.on ? "True" : "False");
    }
    section.WriteString(kColorSpace, StoredSpaceName(output.space).toStdString());
}

FormatOptions RestoredOutputChoice(const StorageSection& section) {
    FormatOptions output;
    if (const auto text = StoredText(section, kFormat)) {
        output.format = FormatNamed(*text).value_or(output.format);
    }
    for (const StoredSwitch& stored : kSwitches) {
        if (const auto text = StoredText(section, stored.name)) {
            output.*stored.on = SwitchNamed(*text).value_or(output.*stored.on);
        }
    }
    if (const auto text = StoredText(section, kColorSpace)) {
        output.space = SpaceNamed(*text).value_or(output.space);
    }
    return output;
}

void SaveBbcodeWrappers(SettingsStore& store, StorageSection& section,
                        const BbcodeWrappers& wrappers) {
    const std::pair<const char*, const QString*> values[] = {{kBbcodeFont, &wrappers.font},
                                                             {kBbcodeSize, &wrappers.size}};
    for (const auto& [name, text] : values) {
        if (text->isEmpty()) {
            store.DeleteValue(section.Path(), name);
        } else {
            section.WriteString(name, text->toStdString());
        }
    }
}

BbcodeWrappers RestoredBbcodeWrappers(const StorageSection& section) {
    BbcodeWrappers wrappers;
    wrappers.font = StoredText(section, kBbcodeFont).value_or(QString());
    wrappers.size = StoredText(section, kBbcodeSize).value_or(QString());
    return wrappers;
}

}  // namespace vantrel
