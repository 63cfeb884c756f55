#pragma once
// What the fade writes, and how it fades. The defaults are the FONT-tag HTML with the exact
// rgb fade.

#include "ColorSpace.h"

namespace vantrel {

enum class OutputFormat {
    Font,       // <FONT COLOR=...> per element, as the window writes it
    Span,       // HTML5 <span style="color:#RRGGBB">, text escaped, <br> per line break
    Bbcode,     // [color=#RRGGBB]...[/color] for forums
    Ansi,       // 24-bit terminal colours, ESC[38;2;R;G;Bm, reset at each line end
    ColorList,  // each position's colour, RRGGBB or "-" (no colour), one a line
};

struct FormatOptions {
    OutputFormat format = OutputFormat::Font;
    ColorSpace space = ColorSpace::Rgb;
    bool merge = false;           // one element per run of equal colour within a line
    bool perLine = false;         // the whole fade on every line
    bool skipWhitespace = false;  // space, tab, CR and LF take no colour and no fade step
};

}  // namespace vantrel
