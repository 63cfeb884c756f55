#include "OutputChoice.h"

#include <array>
#include <utility>

namespace vantrel {

namespace {

constexpr std::array<std::pair<OutputFormat, const char16_t*>, 4> kFormatNames = {{
    {OutputFormat::Font, u"font"},
    {OutputFormat::Span, u"span"},
    {OutputFormat::Bbcode, u"bbcode"},
    {OutputFormat::Ansi, u"ansi"},
}};
constexpr std::array<std::pair<ColorSpace, const char16_t*>, 3> kSpaceNames = {{
    {ColorSpace::Rgb, u"rgb"},
    {ColorSpace::Oklab, u"oklab"},
    {ColorSpace::Hsv, u"hsv"},
}};

template <typename Value, std::size_t N>
QString NameOf(const std::array<std::pair<Value, const char16_t*>, N>& names, Value value) {
    for (const auto& [known, name] : names) {
        if (known == value) {
            return QString::fromUtf16(name);
        }
    }
    return QString::fromUtf16(names.front().second);
}

template <typename Value, std::size_t N>
std::optional<Value> ValueNamed(const std::array<std::pair<Value, const char16_t*>, N>& names,
                                QStringView name) {
    for (const auto& [value, known] : names) {
        if (name.compare(QStringView(known), Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

bool SameOutputChoice(const FormatOptions& a, const FormatOptions& b) {
    return a.format == b.format && a.space == b.space && a.merge == b.merge &&
           a.perLine == b.perLine && a.skipWhitespace == b.skipWhitespace;
}

QString StoredFormatName(OutputFormat format) {
    return NameOf(kFormatNames, format);
}

std::optional<OutputFormat> FormatNamed(QStringView name) {
    return ValueNamed(kFormatNames, name);
}

QString StoredSpaceName(ColorSpace space) {
    return NameOf(kSpaceNames, space);
}

std::optional<ColorSpace> SpaceNamed(QStringView name) {
    return ValueNamed(kSpaceNames, name);
}

QString OutputCaption(OutputFormat format, bool underlined) {
    switch (format) {
        case OutputFormat::Bbcode:
            return underlined ? QStringLiteral("<u>B</u>BCode") : QStringLiteral("BBCode");
        case OutputFormat::Ansi:
            return underlined ? QStringLiteral("<u>A</u>NSI Text") : QStringLiteral("ANSI Text");
        default:
            return underlined ? QStringLiteral("<u>H</u>TML Code") : QStringLiteral("HTML Code");
    }
}

PaneWords WordsFor(OutputFormat format) {
    switch (format) {
        case OutputFormat::Bbcode:
            return {QStringLiteral("&BBCode"),
                    QStringLiteral("The BBCode to paste in your forum posts."),
                    QStringLiteral("Copy BBCode to Clipboard."),
                    QStringLiteral("&Copy BBCode"),
                    QStringLiteral("Copies BBCode to Clipboard."),
                    QStringLiteral("No BBCode to copy!"),
                    QStringLiteral("BBCode copied to Clipboard!"),
                    QStringLiteral("Drag BBCode directly into your documents."),
                    QStringLiteral("You can't make a drag, since there's no BBCode to use.")};
        case OutputFormat::Ansi:
            return {QStringLiteral("&ANSI Text"),
                    QStringLiteral("The ANSI text to show in a terminal."),
                    QStringLiteral("Copy ANSI text to Clipboard."),
                    QStringLiteral("&Copy ANSI Text"),
                    QStringLiteral("Copies ANSI Text to Clipboard."),
                    QStringLiteral("No ANSI text to copy!"),
                    QStringLiteral("ANSI text copied to Clipboard!"),
                    QStringLiteral("Drag ANSI text directly into your documents."),
                    QStringLiteral("You can't make a drag, since there's no ANSI text to use.")};
        default:
            return {QStringLiteral("&HTML code"),
                    QStringLiteral("The HTML-code to paste in your documents."),
                    QStringLiteral("Copy HTML-code to Clipboard."),
                    QStringLiteral("&Copy HTML Code"),
                    QStringLiteral("Copies HTML Code to Clipboard."),
                    QStringLiteral("No HTML to copy!"),
                    QStringLiteral("HTML copied to Clipboard!"),
                    QStringLiteral("Drag HTML directly into your documents."),
                    QStringLiteral("You can't make a drag, since there's no HTML to use.")};
    }
}

}  // namespace vantrel
