/*
 * Chooses the wording for the output pane from the format alone, with no state kept between calls.
 * KindOf maps a format to one entry of a constant table, or to null for the formats that are
 * spoken of as HTML; OutputCaption and WordsFor both start from it and branch on null. For a table
 * entry they build their strings from its title, noun and key letter, while the HTML words, which
 * spell the term in several ways, are written out in full.
 */
#include "PaneWords.h"

namespace vantrel {

namespace {

// A kind of text other than HTML, as the window speaks of it.
struct TextKind {
    const char16_t* title;  // "ANSI Text": the caption and the menu's words
    const char16_t* noun;   // "ANSI text": inside sentences
    // A zero-based index that must be less than the title's length, since OutputCaption reads the
    // character there. The 4 of kIrc picks the T in "IRC Text"; the other entries use their first
    // letter.
    qsizetype key;          // the title's letter that Alt takes to the pane
    const char16_t* paneHint;
};

constexpr TextKind kBbcode{u"BBCode", u"BBCode", 0, u"The BBCode to paste in your forum posts."};
constexpr TextKind kAnsi{u"ANSI Text", u"ANSI text", 0, u"The ANSI text to show in a terminal."};
constexpr TextKind kDiscord{u"Discord Text", u"Discord text", 0,
                            u"The Discord message to paste in a chat: an ansi code block."};
constexpr TextKind kIrc{u"IRC Text", u"IRC text", 4, u"The IRC text to paste in your IRC client."};
constexpr TextKind kMinecraft{
    u"Minecraft Codes", u"Minecraft codes", 0,
    u"The Minecraft codes to paste in chat, signs, MOTD files and plugin configs."};
constexpr TextKind kMiniMessage{u"MiniMessage Text", u"MiniMessage text", 0,
                                u"The MiniMessage text to paste in plugin configs and chat."};
constexpr TextKind kJson{u"JSON Text", u"JSON text", 0,
                         u"The Minecraft JSON text for commands, books and signs."};
constexpr TextKind kTemplate{u"Template Text", u"template text", 0,
                             u"The text your template makes, to paste where it belongs."};

// Nothing for the HTML formats.
const TextKind* KindOf(OutputFormat format) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a newly added format here. A format that matches no case gets null, and with it the HTML
    // wording.
    switch (format) {
        case OutputFormat::Bbcode:
            return &kBbcode;
        case OutputFormat::Ansi:
        case OutputFormat::Ansi256:
        case OutputFormat::Ansi16:
            return &kAnsi;
        case OutputFormat::Discord:
            return &kDiscord;
        case OutputFormat::Irc:
            return &kIrc;
        case OutputFormat::Minecraft:
        case OutputFormat::MinecraftAmp:
            return &kMinecraft;
        case OutputFormat::MiniMessage:
            return &kMiniMessage;
        case OutputFormat::MinecraftJson:
            return &kJson;
        case OutputFormat::Template:
            return &kTemplate;
        case OutputFormat::Font:
        case OutputFormat::Span:
        case OutputFormat::ColorList:
        case OutputFormat::Plain:
            break;
    }
    return nullptr;
}

}  // namespace

QString OutputCaption(OutputFormat format, bool underlined) {
    const TextKind* kind = KindOf(format);
    if (kind == nullptr) {
        return underlined ? QStringLiteral("<u>H</u>TML Code") : QStringLiteral("HTML Code");
    }
    const QString title = QString::fromUtf16(kind->title);
    if (!underlined) {
        return title;
    }
    // Splits the title around the key letter: for kIrc, "IRC " and "ext" stand on either side of
    // the underlined T. The title is not escaped, so a table entry must hold nothing that rich
    // text would read as markup.
    return title.left(kind->key) + QStringLiteral("<u>") + title.at(kind->key) +
           QStringLiteral("</u>") + title.mid(kind->key + 1);
}

PaneWords WordsFor(OutputFormat format) {
    const TextKind* kind = KindOf(format);
    if (kind == nullptr) {
        return {QStringLiteral("&HTML code"),
                QStringLiteral("The HTML-code to paste in your documents."),
                QStringLiteral("Copy HTML-code to Clipboard."),
                QStringLiteral("&Copy HTML Code"),
                QStringLiteral("Copies HTML Code to Clipboard."),
                QStringLiteral("No HTML to copy!"),
                QStringLiteral("HTML copied to Clipboard!"),
                QStringLiteral("Drag HTML directly into your documents."),
                QStringLiteral("You can't make a drag, since there's no HTML to use."),
                QStringLiteral("Generate HTML-code & update preview."),
                QStringLiteral("Drag to adjust size of HTML/preview window.")};
    }
    const QString title = QString::fromUtf16(kind->title);
    const QString noun = QString::fromUtf16(kind->noun);
    QString accelerator = title;
    // Qt takes the letter after an ampersand as the Alt shortcut, so "IRC Text" with key 4 becomes
    // "IRC &Text".
    accelerator.insert(kind->key, u'&');
    // The values fill PaneWords in the order its fields are declared; as each one is a QString, a
    // swapped pair would still compile. The copied message raises the noun's first letter because
    // it opens the sentence: "template text" gives "Template text copied to Clipboard!".
    return {accelerator,
            QString::fromUtf16(kind->paneHint),
            QStringLiteral("Copy %1 to Clipboard.").arg(noun),
            QStringLiteral("&Copy %1").arg(title),
            QStringLiteral("Copies %1 to Clipboard.").arg(title),
            QStringLiteral("No %1 to copy!").arg(noun),
            QStringLiteral("%1 copied to Clipboard!").arg(noun.front().toUpper() + noun.mid(1)),
            QStringLiteral("Drag %1 directly into your documents.").arg(noun),
            QStringLiteral("You can't make a drag, since there's no %1 to use.").arg(noun),
            QStringLiteral("Generate %1 & update preview.").arg(noun),
            QStringLiteral("Drag to adjust size of %1/preview window.").arg(noun)};
}

}  // namespace vantrel
