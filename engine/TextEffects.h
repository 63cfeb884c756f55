#pragma once
// Bold, italic, underline and strikethrough over the whole text, written in each format's own
// way. Not every target can show every effect: EffectNotShown names the first one a format
// cannot, so that a caller refuses it before anything is written.

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

enum class OutputFormat;

struct TextEffects {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool Any() const { return bold || italic || underline || strikethrough; }
    bool operator==(const TextEffects&) const = default;
};

// The effects as nested tags, opened in the order bold, italic, underline, strikethrough and
// closed the other way round: `names` holds each one's tag name in that order, `brackets` the
// tag's two delimiters ("<>" gives "<B><U>" and "</U></B>").
struct EffectTags {
    std::string open;
    std::string close;
};
EffectTags NestedEffectTags(const TextEffects& effects, const std::string_view (&names)[4],
                            std::string_view brackets);

// The option name of the first chosen effect `format` cannot show ("italic"), or nothing when
// it can show them all. The colour list and the text without colour show none and refuse none:
// they ignore them.
std::optional<std::string_view> EffectNotShown(OutputFormat format, const TextEffects& effects);

}  // namespace vantrel
