#include "WebPageBody.h"

#include <algorithm>

namespace vantrel {

namespace {

QString PageText(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// An attribute value without quotes ends at a blank, and a quote, '=', '<', '>' or '`' in it
// would start something else: such a value is quoted in the page.
bool SafeUnquoted(const QString& value) {
    return std::all_of(value.begin(), value.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
               c == u'+' || c == u'-' || c == u'.';
    });
}

QString QuotedEscaped(const QString& value) {
    return u'"' + value.toHtmlEscaped() + u'"';
}

}  // namespace

std::optional<QString> SafeFontPageBody(const QString& fontOutput, const FadeOptions& options) {
    const TInfoHTML info = BuildInfoHTML(options);
    const QString opening = PageText(OpeningTag(info));
    if (!fontOutput.startsWith(opening)) {
        return std::nullopt;
    }
    if (info.TagAttrCount == 0) {
        return fontOutput;
    }
    QString safe = QStringLiteral("<FONT");
    if (options.includeName) {
        safe += QStringLiteral(" FACE=") + QuotedEscaped(PageText(options.fontName));
    }
    if (options.includeSize) {
        const QString size = PageText(options.sizeText);
        safe += QStringLiteral(" SIZE=") +
                (options.quote || !SafeUnquoted(size) ? QuotedEscaped(size) : size);
    }
    safe += u'>';
    return safe + QStringView(fontOutput).mid(opening.size());
}

}  // namespace vantrel
