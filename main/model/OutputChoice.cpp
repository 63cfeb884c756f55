/*
 * Maps the Output choices between engine values, stored names and the words the user reads, and
 * fits them to what a format can do. Constant tables drive it: a value without a row takes the
 * names of the first row, while an unknown name gives nothing. Effects go through EffectIn, which
 * picks a member of TextEffects by the Effect's number. Shows builds on that, and both the hint
 * and PassChoice rest on Shows, so they agree on what a format can display.
 */
#include "OutputChoice.h"

#include <array>
#include <string>
#include <utility>

#include "ElementTemplate.h"

namespace vantrel {

namespace {

struct OfferedFormat {
    OutputFormat format;
    const char16_t* stored;  // vantrel-fade's name for it
    const char16_t* listed;  // what the Format list shows
};
// In the Format list's order: the web and forums, terminals, chat, the game, the user's own.
constexpr std::array<OfferedFormat, 13> kOffered = {{
    {OutputFormat::Font, u"font", u"FONT tags"},
    {OutputFormat::Span, u"span", u"HTML5 spans"},
    {OutputFormat::Bbcode, u"bbcode", u"BBCode"},
    {OutputFormat::Ansi, u"ansi", u"ANSI (terminal)"},
    {OutputFormat::Ansi256, u"ansi256", u"ANSI 256 colors"},
    {OutputFormat::Ansi16, u"ansi16", u"ANSI 16 colors"},
    {OutputFormat::Discord, u"discord", u"Discord"},
    {OutputFormat::Irc, u"irc", u"IRC"},
    {OutputFormat::Minecraft, u"minecraft", u"Minecraft (\u00A7x codes)"},
    {OutputFormat::MinecraftAmp, u"minecraft-amp", u"Minecraft (&# codes)"},
    {OutputFormat::MiniMessage, u"minimessage", u"MiniMessage"},
    {OutputFormat::MinecraftJson, u"minecraft-json", u"Minecraft JSON"},
    {OutputFormat::Template, u"template", u"Template"},
}};
// The formats alone, taken out of kOffered at compile time: OfferedFormats returns a span, which
// needs them side by side in storage that outlives the call.
constexpr std::array<OutputFormat, kOffered.size()> kOfferedFormats = [] {
    std::array<OutputFormat, kOffered.size()> formats{};
    for (std::size_t i = 0; i < kOffered.size(); ++i) {
        formats[i] = kOffered[i].format;
    }
    return formats;
}();

// The first row doubles as StoredSpaceName's fallback, so moving it changes that answer.
constexpr std::array<std::pair<ColorSpace, const char16_t*>, 3> kSpaceNames = {{
    {ColorSpace::Rgb, u"rgb"},
    {ColorSpace::Oklab, u"oklab"},
    {ColorSpace::Hsv, u"hsv"},
}};

// In the order of Effect.
constexpr std::array<bool TextEffects::*, 4> kEffectMembers = {
    &TextEffects::bold, &TextEffects::italic, &TextEffects::underline, &TextEffects::strikethrough};

const OfferedFormat& OfferedEntry(OutputFormat format) {
    for (const OfferedFormat& offered : kOffered) {
        if (offered.format == format) {
            return offered;
        }
    }
    // Such a format is named "FONT tags" in the list and "font" in the settings, after the first
    // row.
    return kOffered.front();  // the formats the window never writes
}

}  // namespace

// The fields not set here keep the defaults of FormatOptions. SaveOutputExtras compares with this
// result to decide which template texts to store.
FormatOptions DefaultOutputChoice() {
    FormatOptions output;
    output.templateElement = kDefaultTemplateElement;
    return output;
}

// Compares field by field, so a choice added to FormatOptions counts as a difference only once it
// is added here. colorsOf, which MakeFormattedCopy sets for its own run, takes no part.
bool SameOutputChoice(const FormatOptions& a, const FormatOptions& b) {
    return a.format == b.format && a.space == b.space && a.merge == b.merge &&
           a.perLine == b.perLine && a.skipWhitespace == b.skipWhitespace &&
           a.effects == b.effects && a.templateElement == b.templateElement &&
           a.templateBegin == b.templateBegin && a.templateEnd == b.templateEnd;
}

std::span<const OutputFormat> OfferedFormats() {
    return kOfferedFormats;
}

QString FormatListName(OutputFormat format) {
    return QString::fromUtf16(OfferedEntry(format).listed);
}

QString StoredFormatName(OutputFormat format) {
    return QString::fromUtf16(OfferedEntry(format).stored);
}

// Matches the stored names, not the listed ones: "ANSI256" gives Ansi256, but "FONT tags" gives
// nothing.
std::optional<OutputFormat> FormatNamed(QStringView name) {
    for (const OfferedFormat& offered : kOffered) {
        if (name.compare(QStringView(offered.stored), Qt::CaseInsensitive) == 0) {
            return offered.format;
        }
    }
    return std::nullopt;
}

QString StoredSpaceName(ColorSpace space) {
    for (const auto& [known, name] : kSpaceNames) {
        if (known == space) {
            return QString::fromUtf16(name);
        }
    }
    return QString::fromUtf16(kSpaceNames.front().second);
}

std::optional<ColorSpace> SpaceNamed(QStringView name) {
    for (const auto& [space, known] : kSpaceNames) {
        if (name.compare(QStringView(known), Qt::CaseInsensitive) == 0) {
            return space;
        }
    }
    return std::nullopt;
}

// Returns a reference so that callers can switch the effect in place. If kEffectMembers and Effect
// fell out of step, the wrong effect would be switched, and a value beyond the four would index
// past the table.
bool& EffectIn(TextEffects& effects, Effect effect) {
    return effects.*kEffectMembers[std::size_t(effect)];
}

bool EffectIn(const TextEffects& effects, Effect effect) {
    return effects.*kEffectMembers[std::size_t(effect)];
}

namespace {

// Asks about a set made for this one effect, so that the answer does not depend on what else the
// user has chosen.
bool Shows(OutputFormat format, Effect effect) {
    TextEffects alone;
    EffectIn(alone, effect) = true;
    return !EffectNotShown(format, alone).has_value();
}

}  // namespace

QString EffectNotShownHint(OutputFormat format, Effect effect) {
    if (Shows(format, effect)) {
        return {};
    }
    // Indexed by Effect as well, so a new effect needs its word here too.
    static constexpr std::array<const char16_t*, 4> kWords = {u"bold", u"italic", u"underlined",
                                                              u"struck-through"};
    return QStringLiteral("The %1 format cannot show %2 text.")
        .arg(FormatListName(format), QString::fromUtf16(kWords[std::size_t(effect)]));
}

// Works on a copy, so `chosen` keeps its effects: with bold and italic chosen and a format that
// lacks italic, the pass gets bold alone.
FormatOptions PassChoice(const FormatOptions& chosen) {
    FormatOptions pass = chosen;
    for (const Effect effect : kEffects) {
        if (!Shows(pass.format, effect)) {
            EffectIn(pass.effects, effect) = false;
        }
    }
    return pass;
}

QString TemplateProblem(const FormatOptions& output) {
    // An element that does not parse is no obstacle while another format is chosen, so it can stay
    // among the choices.
    if (output.format != OutputFormat::Template) {
        return {};
    }
    // Read only after a failed Parse. The element alone is parsed; templateBegin and templateEnd
    // are not checked.
    std::string problem;
    if (ElementTemplate::Parse(output.templateElement, problem)) {
        return {};
    }
    return QStringLiteral("The template cannot be used: %1.").arg(QString::fromStdString(problem));
}

}  // namespace vantrel
