#include "TextEffects.h"

#include "OutputFormat.h"

namespace vantrel {

std::optional<std::string_view> EffectNotShown(OutputFormat format, const TextEffects& effects) {
    switch (format) {
        case OutputFormat::Template:
            // The user's element has no place for an effect.
            if (effects.bold) {
                return "bold";
            }
            if (effects.italic) {
                return "italic";
            }
            if (effects.underline) {
                return "underline";
            }
            if (effects.strikethrough) {
                return "strikethrough";
            }
            return std::nullopt;
        case OutputFormat::Discord:
            // A Discord ansi block shows bold and underline only.
            if (effects.italic) {
                return "italic";
            }
            if (effects.strikethrough) {
                return "strikethrough";
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace vantrel
