/*
 * Maps the chosen output format to a concrete writer type and hands `build` a function that
 * constructs it. Each writer is a type of its own, so `build` is compiled once per type and the
 * code it builds needs no virtual calls to reach the writer. Formats that differ only in their
 * colour codes share ColorCodeWriter and pass a different codes object.
 */
#pragma once
// The writer of each output format, in one place: the fade's runs and the writing of given
// colours (GivenColors.h) build theirs from the same choice. `build(make)` receives a function
// that makes the writer on a SinkBuffer and returns what the caller builds around it.

#include <string>

#include "AnsiFormatWriter.h"
#include "BbcodeFormatWriter.h"
#include "ColorCodeWriter.h"
#include "ColorCodes.h"
#include "ColorListWriter.h"
#include "ElementTemplate.h"
#include "FadeEngine.h"
#include "FontFormatWriter.h"
#include "JsonFormatWriter.h"
#include "OutputFormat.h"
#include "SpanFormatWriter.h"
#include "TemplateFormatWriter.h"

namespace vantrel::detail {

// The user's element; callers check it first (a broken one here writes the characters alone).
inline ElementTemplate TemplateOf(const FormatOptions& format) {
    // Parse needs somewhere to put its message, which is dropped here; a caller that wants to
    // report it has to parse the element itself.
    std::string problem;
    if (auto element = ElementTemplate::Parse(format.templateElement, problem)) {
        return *element;
    }
    // Dereferenced without a check, so "{text}" must remain an element that Parse accepts.
    return *ElementTemplate::Parse("{text}", problem);
}

template <class Build, class Codes>
auto BuildCodeWriter(Build& build, bool merge, Codes codes) {
    // Captured by value, so this maker does not refer to the parameters of this function.
    return build(
        [merge, codes](SinkBuffer& out) { return ColorCodeWriter<Codes>(out, merge, codes); });
}

// The return type is deduced, so `build` must return the same type for every writer, such as a
// pointer to a common base.
template <class Build>
auto BuildFormatWriter(const FormatOptions& format, const FadeOptions& options, Build build) {
    const bool merge = format.merge;
    const TextEffects& effects = format.effects;
    switch (format.format) {
        case OutputFormat::Span:
            // Makers that capture by reference use the local `merge` and the caller's options, so
            // `build` has to call them before it returns.
            return build(
                [&](SinkBuffer& out) { return SpanFormatWriter(options, effects, out, merge); });
        case OutputFormat::Bbcode:
            return build(
                [&](SinkBuffer& out) { return BbcodeFormatWriter(options, effects, out, merge); });
        case OutputFormat::Ansi:
            return build([&](SinkBuffer& out) { return AnsiFormatWriter(effects, out, merge); });
        case OutputFormat::ColorList:
            // Neither merging nor effects reach this writer.
            return build([](SinkBuffer& out) { return ColorListWriter(out); });
        case OutputFormat::Minecraft:
            return BuildCodeWriter(build, merge, codes::Minecraft(effects));
        case OutputFormat::MinecraftAmp:
            return BuildCodeWriter(build, merge, codes::MinecraftAmp(effects));
        case OutputFormat::MiniMessage:
            return BuildCodeWriter(build, merge, codes::MiniMessage(effects));
        case OutputFormat::Irc:
            return BuildCodeWriter(build, merge, codes::Irc(effects));
        case OutputFormat::Ansi256:
            return BuildCodeWriter(build, merge, codes::Ansi256(effects));
        case OutputFormat::Ansi16:
            return BuildCodeWriter(build, merge, codes::Ansi16(effects));
        case OutputFormat::Discord:
            return BuildCodeWriter(build, merge, codes::Discord(effects));
        case OutputFormat::Plain:
            return BuildCodeWriter(build, merge, codes::NoColor());
        case OutputFormat::MinecraftJson:
            return build([&](SinkBuffer& out) { return JsonFormatWriter(effects, out, merge); });
        case OutputFormat::Template:
            // The element is parsed when the maker runs, so other formats never pay for it.
            return build([&](SinkBuffer& out) {
                return TemplateFormatWriter(out, merge, TemplateOf(format), format.templateBegin,
                                            format.templateEnd);
            });
        case OutputFormat::Font:
            break;
    }
    // Font leaves the switch to get here, which also gives a value outside the enumerators a
    // writer.
    return build([&](SinkBuffer& out) { return FontFormatWriter(options, effects, out, merge); });
}

}  // namespace vantrel::detail
