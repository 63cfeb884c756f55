/*
 * Runs the whole fade into one string in memory, as span HTML, and wraps the result so that its
 * white space survives a paste.
 */
#include "FormattedCopy.h"

#include <new>
#include <string>

#include "ColorizePass.h"
#include "FadePipeline.h"
#include "KeptWhiteSpace.h"

namespace vantrel {

QString NoMemoryForFormattedCopy() {
    return QStringLiteral("There is not enough free memory to copy this text as formatted text.");
}

Outcome MakeFormattedCopy(const PassRequest& request, FormattedCopy& copy) {
    try {
        // Only the format and its colour source change; effects, merging and the other choices
        // carry over from the request.
        FormatOptions span = request.format;
        // In the colours the preview shows: a palette format's own.
        span.colorsOf = request.format.format;
        span.format = OutputFormat::Span;
        // Kept in a variable because the string_view below merely points into it.
        const QByteArray text = request.text.toUtf8();
        const std::string html =
            FormatFadeToString(std::string_view(text.constData(), std::size_t(text.size())),
                               request.colors, request.options, span);
        // Indentation, tabs and runs of spaces paste as the preview shows them.
        copy.html = QStringLiteral("<span style=\"") + QString::fromUtf16(KeptWhiteSpaceStyle) +
                    QStringLiteral("\">") +
                    BreaksByElementsOnly(QString::fromUtf8(html.data(), qsizetype(html.size()))) +
                    QStringLiteral("</span>");
        copy.text = request.text;
    } catch (const std::bad_alloc&) {
        // Memory can run out after html is filled, so both fields are cleared and no half-made
        // copy remains.
        copy = {};
        return Outcome::Failed(NoMemoryForFormattedCopy());
    }
    return {};
}

}  // namespace vantrel
