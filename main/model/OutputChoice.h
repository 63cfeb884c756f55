#pragma once
// The Output pop-up's choices (format, colour space, compact, per line, uncoloured whitespace,
// effects and the template's texts) as the engine takes them, with the names they are listed
// and stored under. The defaults are the classic FONT-tag output with the exact fade.

#include <QString>
#include <QStringView>
#include <optional>
#include <span>

#include "OutputFormat.h"

namespace vantrel {

// The element the template format writes until the user gives another: it shows the
// placeholders at work.
inline constexpr const char* kDefaultTemplateElement = "<color=#{hex}>{text}</color>";

// The window's choices before the user makes any: the classic output, and the template above.
FormatOptions DefaultOutputChoice();

bool SameOutputChoice(const FormatOptions& a, const FormatOptions& b);

// The formats the Format list offers, in its order, and the name it shows for each
// ("FONT tags", "Minecraft (§x codes)", ...).
std::span<const OutputFormat> OfferedFormats();
QString FormatListName(OutputFormat format);

// The stored names: vantrel-fade's format names ("font", "minecraft-amp", ...) and "rgb",
// "oklab", "hsv". A name is read without regard to case; an unknown one gives nothing.
QString StoredFormatName(OutputFormat format);
std::optional<OutputFormat> FormatNamed(QStringView name);
QString StoredSpaceName(ColorSpace space);
std::optional<ColorSpace> SpaceNamed(QStringView name);

// The four effects in the order the pop-up shows them.
enum class Effect { Bold, Italic, Underline, Strikethrough };
inline constexpr Effect kEffects[] = {Effect::Bold, Effect::Italic, Effect::Underline,
                                      Effect::Strikethrough};
bool& EffectIn(TextEffects& effects, Effect effect);
bool EffectIn(const TextEffects& effects, Effect effect);
// Why `format` cannot show the effect ("The Discord format cannot show italic text."), or
// empty when it can.
QString EffectNotShownHint(OutputFormat format, Effect effect);

// What a pass writes for the user's choices: the effects the format cannot show are left out,
// so that the choice comes back with a format that shows them.
FormatOptions PassChoice(const FormatOptions& chosen);

// Why the template format cannot run with these choices (the element is not a template), or
// empty when it can or another format is chosen.
QString TemplateProblem(const FormatOptions& output);

}  // namespace vantrel
