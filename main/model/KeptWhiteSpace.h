#pragma once
// Coloured HTML that keeps its white space as the preview shows it: runs of spaces, tabs and
// indentation. Under `white-space: pre-wrap` the line-break characters that the pass leaves in
// the HTML source beside each <BR> would break every line a second time, so they go; the <BR>
// elements alone end the lines. Nothing else of the HTML changes.

#include <QString>

namespace vantrel {

// The CSS declaration that keeps white space; long lines still wrap.
inline constexpr char16_t KeptWhiteSpaceStyle[] = u"white-space:pre-wrap";

// `html` without its CR and LF characters: every line break of a pass's HTML has its <BR>.
QString BreaksByElementsOnly(QString html);

}  // namespace vantrel
