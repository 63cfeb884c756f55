#pragma once
// The FONT-tag output made fit for a page that a browser opens. The output keeps the font name
// and the size text exactly as typed, as FONT output always has; in a page, a size text such as
// 1"><img src=x onerror=...> would become markup and run. The opening tag's values are escaped
// instead (and an unquoted size that is more than a number is quoted), which a browser reads as
// the same font and size; a text with nothing to escape is written byte for byte as before.

#include <QString>
#include <optional>

#include "FadeEngine.h"

namespace vantrel {

// `fontOutput` with its opening tag written safely; nothing when it does not begin with the
// opening tag `options` give.
std::optional<QString> SafeFontPageBody(const QString& fontOutput, const FadeOptions& options);

}  // namespace vantrel
