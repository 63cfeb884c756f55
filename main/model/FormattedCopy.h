#pragma once
// What Copy as Formatted Text puts on the clipboard: the last pass again in the HTML5-span form,
// whatever format the pane shows, with its white space kept, so that a rich editor pastes the
// coloured text as the preview shows it (a palette format's colours, the effects); and the
// pass's input text for editors that take plain text only.

#include <QString>

#include "Outcome.h"

namespace vantrel {

struct PassRequest;

struct FormattedCopy {
    QString html;  // text/html
    QString text;  // text/plain
};

// What the user is told when the copy does not fit in memory.
QString NoMemoryForFormattedCopy();

// The span form of `request` with its own colours, options and choices. Running out of memory
// is told in words and leaves `copy` empty.
Outcome MakeFormattedCopy(const PassRequest& request, FormattedCopy& copy);

}  // namespace vantrel
