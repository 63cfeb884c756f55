#pragma once
// What the window calls the output pane's text, by the format of what the pane holds: the
// pane's caption, and the words of the controls and messages about it. The HTML formats keep
// the window's first words.

#include <QString>

#include "OutputFormat.h"

namespace vantrel {

// The output pane's caption: "HTML Code", "BBCode", "ANSI Text", "Minecraft Codes", ...; with
// `underlined`, the letter that Alt takes to the pane is marked up as rich text.
QString OutputCaption(OutputFormat format, bool underlined = false);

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
    QString colorizeHint;   // the toolbar's Colorize: "Generate HTML-code & update preview."
    QString splitterHint;   // "Drag to adjust size of HTML/preview window."
};
PaneWords WordsFor(OutputFormat format);

}  // namespace vantrel
