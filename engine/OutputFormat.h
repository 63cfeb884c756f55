#pragma once
// What the fade writes, and how it fades. The defaults are the FONT-tag HTML with the exact
// rgb fade.

#include <cstdint>
#include <string>

#include "ColorSpace.h"
#include "TextEffects.h"

namespace vantrel {

enum class OutputFormat {
    Font,       // <FONT COLOR=...> per element, as the window writes it
    Span,       // HTML5 <span style="color:#RRGGBB">, text escaped, <br> per line break
    Bbcode,     // [color=#RRGGBB]...[/color] for forums
    Ansi,       // 24-bit terminal colours, ESC[38;2;R;G;Bm, reset at each line end
    ColorList,  // each position's colour, RRGGBB or "-" (no colour), one a line
    // Colour codes that stay in force until the next one:
    Minecraft,      // §x§r§r§g§g§b§b, the game's own hex form
    MinecraftAmp,   // &#RRGGBB, the form chat plugins read
    MiniMessage,    // <#rrggbb>, the text escaped as MiniMessage reads it
    Irc,            // \x03NN, the nearest of mIRC's 99 colours
    Ansi256,        // ESC[38;5;Nm, the nearest of xterm's 240 (16 to 255)
    Ansi16,         // ESC[3Xm and ESC[9Xm, the nearest of xterm's default 16
    Discord,        // ESC[3Xm of Discord's eight, inside a ```ansi code block
    MinecraftJson,  // {"text":"","extra":[{"text":"…","color":"#rrggbb"},…]}
    Template,       // the user's element text with placeholders
    Plain,          // the text alone, without any colour (a terminal that asks for none)
};

struct FormatOptions {
    OutputFormat format = OutputFormat::Font;
    ColorSpace space = ColorSpace::Rgb;
    bool merge = false;           // one element per run of equal colour within a line
    bool perLine = false;         // the whole fade on every line
    bool skipWhitespace = false;  // space, tab, CR and LF take no colour and no fade step
    // More than 0: each fade is shown in at most this many runs of one colour (ColorGroups.h),
    // for output that must fit a length limit; 0: a colour per position.
    std::int64_t colorRuns = 0;
    // With ColorList: the format whose colours are listed (a palette format lists the colours
    // it shows). With Span: the format whose colours the spans show, so that a palette
    // format's output can be shown in HTML as it looks.
    OutputFormat colorsOf = OutputFormat::Font;
    // Template: each element, and what comes before and after the whole (TemplateText.h).
    std::string templateElement{};
    std::string templateBegin{};
    std::string templateEnd{};
    // Over the whole text, where the format can show them (TextEffects.h).
    TextEffects effects{};
};

}  // namespace vantrel
