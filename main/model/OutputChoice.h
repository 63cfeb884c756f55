#pragma once
// The Output pop-up's choices (format, colour space, compact, per line, uncoloured whitespace)
// as the engine takes them, with the names they are stored under and the caption of the pane
// that shows a pass's output. The defaults are the classic FONT-tag output with the exact fade.

#include <QString>
#include <QStringView>
#include <optional>

#include "OutputFormat.h"

namespace vantrel {

bool SameOutputChoice(const FormatOptions& a, const FormatOptions& b);

// The stored names: "font", "span", "bbcode", "ansi" and "rgb", "oklab", "hsv". A name is read
// without regard to case; an unknown one gives nothing.
QString StoredFormatName(OutputFormat format);
std::optional<OutputFormat> FormatNamed(QStringView name);
QString StoredSpaceName(ColorSpace space);
std::optional<ColorSpace> SpaceNamed(QStringView name);

// The output pane's caption for a format: "HTML Code", "BBCode" or "ANSI Text"; with
// `underlined`, the letter that Alt takes to the pane (H, B or A) is marked up as rich text.
QString OutputCaption(OutputFormat format, bool underlined = false);

// What the window calls the output pane's text in its controls and messages, by the format of
// what the pane holds; the HTML formats keep the window's first words.
struct PaneWords {
    QString accelerator;    // the hidden label that takes Alt+letter to the pane: "&HTML code"
    QString paneHint;       // "The HTML-code to paste in your documents."
    QString copyHint;       // the toolbar's Copy: "Copy HTML-code to Clipboard."
    QString copyItem;       // the menu's Copy: "&Copy HTML Code"
    QString copyItemHint;   // "Copies HTML Code to Clipboard."
    QString nothingToCopy;  // "No HTML to copy!"
    QString copied;         // "HTML copied to Clipboard!"
    QString dragHint;       // "Drag HTML directly into your documents."
    QString nothingToDrag;  // "You can't make a drag, since there's no HTML to use."
};
PaneWords WordsFor(OutputFormat format);

}  // namespace vantrel
