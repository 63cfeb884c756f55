#pragma once
// One colorize pass. The input, held once as UTF-16, goes to the engine in UTF-8 pieces, counted
// first and then faded; the HTML comes back in pieces for the output pane and the colours in
// runs for the preview, so no copy of the text or of the HTML is made on the way.

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "ColorValue.h"
#include "FadeEngine.h"
#include "Outcome.h"
#include "OutputFormat.h"

namespace vantrel {

class PassTarget;

struct PassRequest {
    QString text;  // every line break CR LF
    std::vector<ColorValue> colors;
    FadeOptions options;
    FormatOptions format;  // what is written and how it fades; the classic output by default
    QString fontName;      // for the FACE attribute and the preview
    ColorValue background = 0xFFFFFF;
};

class ColorizePass {
  public:
    // At most this many HTML characters for one input unit: a carriage return's "<BR>" and its
    // element with quotes.
    static constexpr qsizetype MostHtmlPerUnit = 34;
    // The most HTML the output pane can hold: its positions are ints.
    static constexpr qsizetype MostHtml = 0x7FFF'FFFF - 1;
    // What a pass needs in memory per UTF-16 unit of input, above the idle window: the HTML in
    // the pane (two bytes a character), the text held once, the preview's colour runs and the
    // pieces on their way.
    static constexpr quint64 BytesPerUnit = 96;

    // At most this many output characters for one input unit: an element around an escaped
    // character (HTML5 spans, merged FONT tags), a colour sequence before a character (ANSI).
    static qsizetype MostOutputPerUnit(const FormatOptions& format);

    // The longest input, in UTF-16 units, whose HTML fits the pane under these options.
    static qsizetype MostUnits(const FadeOptions& options, const FormatOptions& format = {});
    // What a pass needs in memory per UTF-16 unit of input in this format.
    static quint64 MemoryPerUnit(const FormatOptions& format);
    // The longest input a pass takes under these options with that much memory free (when the
    // system says): what Refusal lets through.
    static qsizetype MostUnitsIn(const FadeOptions& options, std::optional<quint64> availableMemory,
                                 const FormatOptions& format = {});
    // Why a pass over a text of `units` UTF-16 units is refused, or empty when it may run. The
    // available memory is what the system reports, when it does.
    static QString Refusal(qsizetype units, const FadeOptions& options,
                           std::optional<quint64> availableMemory,
                           const FormatOptions& format = {});
    // At most 30 characters of the text, and "..." when it is longer; a surrogate pair counts
    // once and is never cut.
    static QString ExcerptOf(const QString& text);

    // Runs the pass into the target. Running out of memory part-way is told in words.
    static Outcome Run(const PassRequest& request, PassTarget& target);
};

}  // namespace vantrel
