/*
 * Drops each CR and LF from its own copy of the HTML.
 */
#include "KeptWhiteSpace.h"

namespace vantrel {

QString BreaksByElementsOnly(QString html) {
    html.removeIf([](QChar c) { return c == u'\r' || c == u'\n'; });
    return html;
}

}  // namespace vantrel
