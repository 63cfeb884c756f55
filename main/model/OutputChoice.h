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
// `underlined`, the letter that Alt takes to the pane (H) is marked up as rich text.
QString OutputCaption(OutputFormat format, bool underlined = false);

}  // namespace vantrel
