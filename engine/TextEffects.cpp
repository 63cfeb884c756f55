/*
 * Turns the four effect flags into nested tags and finds the first flag a format has to refuse.
 * Both functions work from their arguments alone and keep no state, so neither depends on the
 * other having run.
 */
#include "TextEffects.h"

#include "OutputFormat.h"

namespace vantrel {

EffectTags NestedEffectTags(const TextEffects& effects, const std::string_view (&names)[4],
                            std::string_view brackets) {
    // The order here must match that of `names`, as one index picks both.
    const bool chosen[4] = {effects.bold, effects.italic, effects.underline, effects.strikethrough};
    EffectTags tags;
    for (int i = 0; i < 4; ++i) {
        if (chosen[i]) {
            tags.open += brackets[0] + std::string(names[i]) + brackets[1];
            // Inserting at the front mirrors the opening order: italic and strikethrough with
            // names "I" and "S" and brackets "[]" give "[I][S]" and "[/S][/I]". The inner
            // parentheses matter, since a char plus a literal would be pointer arithmetic.
            tags.close.insert(0, brackets[0] + ("/" + std::string(names[i])) + brackets[1]);
        }
    }
    return tags;
}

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
