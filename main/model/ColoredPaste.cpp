/*
 * Recognises the code format of a text, reads it into plain text and a colour per character, and
 * lifts from those colours a list whose fade comes close to them. The resulting ColoredPaste feeds
 * two wordings: the question asked before the user chooses, and the status line for the choice
 * made. No state is kept between calls.
 */
#include "ColoredPaste.h"

#include <new>
#include <vector>

#include "ColoredText.h"
#include "ReadColoredText.h"

namespace vantrel {

namespace {

// The reader's names are the command line's; the user reads these.
QString FormatTitle(InputFormat format) {
    // The titles land in the middle of a sentence, after "in" or "from", which is why one carries
    // its own article.
    switch (format) {
        case InputFormat::Html:
            return QStringLiteral("HTML");
        case InputFormat::Bbcode:
            return QStringLiteral("BBCode");
        case InputFormat::Ansi:
            return QStringLiteral("ANSI terminal codes");
        case InputFormat::Discord:
            return QStringLiteral("a Discord ANSI block");
        case InputFormat::Minecraft:
            return QStringLiteral("Minecraft \u00A7 codes");
        case InputFormat::MinecraftAmp:
            return QStringLiteral("Minecraft & codes");
        case InputFormat::MiniMessage:
            return QStringLiteral("MiniMessage");
        case InputFormat::MinecraftJson:
            return QStringLiteral("Minecraft JSON");
        case InputFormat::Irc:
            return QStringLiteral("IRC codes");
        // With no default label, a compiler that checks switches over enums can point out a format
        // added without a title.
        case InputFormat::Plain:
        case InputFormat::Auto:
            break;
    }
    return QStringLiteral("plain text");
}

// Four fixed decimals: 0.01234 gives 0.0123, and 0.00004 gives 0.0000, so a shown zero need not be
// an exact match.
QString Decimal(double value) {
    return QString::number(value, 'f', 4);
}

ColoredPaste ReadColored(const QString& text, std::size_t mostColors, ColorSpace space) {
    ColoredPaste paste;
    paste.written = text;
    // The view borrows these bytes, so they must outlive both the detection and the reading.
    const QByteArray bytes = text.toUtf8();
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    paste.format = DetectInputFormat(view);
    // Plain text leaves with `text` equal to `written` and an empty lift, so HasColors() is false.
    if (!paste.IsColored()) {
        paste.text = text;
        return paste;
    }
    const ColoredText colored = ReadColoredText(view, paste.format);
    paste.text = QString::fromUtf8(colored.text.data(), qsizetype(colored.text.size()));
    // The window's pass steps once per character, as a person counts them.
    const std::vector<OptionalColor> colors = PositionColors(colored, TextMode::Characters);
    paste.lifted = LiftGradient(colors, mostColors, space);
    // `colors` has an entry for uncoloured characters too. With three entries of which the lift
    // stepped over two, 2 < 3 sets the flag; a lift that counts the uncoloured ones leaves it
    // false.
    paste.stepsOverColoredOnly = paste.HasColors() && !paste.lifted.countsUncolored &&
                                 paste.lifted.positions < colors.size();
    return paste;
}

}  // namespace

ColoredPaste ReadColoredPaste(const QString& text, std::size_t mostColors, ColorSpace space) {
    try {
        return ReadColored(text, mostColors, space);
    } catch (const std::bad_alloc&) {
        // The half-filled paste is gone with the unwinding. This new one has format Plain, so a
        // caller must look at `problem` first or take the failure for an empty plain text.
        ColoredPaste failed;
        failed.problem = QStringLiteral("There is not enough free memory to read this text.");
        return failed;
    }
}

QString ColoredPasteQuestion(const ColoredPaste& paste) {
    QString question = QStringLiteral("This is colored text in %1, %2 characters long.")
                           .arg(FormatTitle(paste.format))
                           .arg(paste.text.size());
    if (paste.HasColors()) {
        question += QStringLiteral(" Its colors fade along a list of %1 colors.")
                        .arg(paste.lifted.colors.size());
    } else {
        question += QStringLiteral(" None of its characters has a color.");
    }
    return question + QStringLiteral("\n\nWhat do you want to take of it?");
}

QString ColoredPasteStatus(const ColoredPaste& paste, ColoredTextUse use) {
    if (use == ColoredTextUse::AsWritten) {
        return QStringLiteral("Text taken as written, its codes as text.");
    }
    const QString taken = use == ColoredTextUse::Text     ? QStringLiteral("Text taken")
                          : use == ColoredTextUse::Colors ? QStringLiteral("Colors taken")
                                                          : QStringLiteral("Text and colors taken");
    QString status = taken + QStringLiteral(" from %1").arg(FormatTitle(paste.format));
    // Past this point the colour list is not empty and the user took it, so its size and closeness
    // can be told.
    if (use == ColoredTextUse::Text || !paste.HasColors()) {
        return status + u'.';
    }
    const LiftedGradient& lifted = paste.lifted;
    status += QStringLiteral(": %1 colors, ").arg(lifted.colors.size());
    // The unrounded difference decides, and one equal to the tolerance counts as within.
    if (lifted.worst <= kLiftTolerance) {
        status += QStringLiteral("within %1 everywhere").arg(Decimal(kLiftTolerance));
    } else {
        status += QStringLiteral("the closest, not within %1").arg(Decimal(kLiftTolerance));
    }
    status += QStringLiteral(" (largest difference %1).").arg(Decimal(lifted.worst));
    if (paste.stepsOverColoredOnly) {
        status += QStringLiteral(
            " Its uncolored characters take no step: turn on \"Spaces and "
            "line breaks take no color\" in Output.");
    }
    return status;
}

}  // namespace vantrel
