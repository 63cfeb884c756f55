/*
 * Finds the colour emoji font and marks which units of a text should use it. EmojiUnits walks the
 * text by code point, using IsEmojiCodePoint for characters that start an emoji and ContinuesEmoji
 * for those that count only after one.
 */
#include "EmojiText.h"

#include <QFontDatabase>
#include <QStringList>

namespace vantrel {

namespace {

// What continues an emoji: zero-width joiner, variation selector, keycap mark, skin tones, tags.
bool ContinuesEmoji(char32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

}  // namespace

const QString& ColorEmojiFamily() {
    // Looked up once and kept, so a font installed later is not noticed. The first installed name
    // in the list wins.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"Noto Color Emoji", "Twemoji", "JoyPixels", "Apple Color Emoji",
                                 "Segoe UI Emoji", "EmojiOne Color"}) {
            if (installed.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) {
                return QString::fromLatin1(name);
            }
        }
        return QString();
    }();
    return family;
}

QFont ColorEmojiFont(QFont font) {
    if (!ColorEmojiFamily().isEmpty()) {
        font.setFamilies({ColorEmojiFamily()});
    }
    return font;
}

bool IsEmojiCodePoint(char32_t c) {
    // Skin tones lie inside the range but are left out: they count only after an emoji.
    return (c >= 0x1F000 && c <= 0x1FAFF) && !(c >= 0x1F3FB && c <= 0x1F3FF);
}

std::vector<bool> EmojiUnits(QStringView text) {
    std::vector<bool> emoji(std::size_t(text.size()), false);
    bool previous = false;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype units = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        const bool beforeSelector = i + units < text.size() && text[i + units] == QChar(0xFE0F);
        // In "1", U+FE0F, U+20E3 the digit counts because the selector follows, and the other two
        // because they continue it. The 0x20 bound keeps spaces and control characters out.
        const bool isEmoji = IsEmojiCodePoint(c) || (beforeSelector && c > 0x20) ||
                             (previous && (ContinuesEmoji(c) || (c >= 0x1F3FB && c <= 0x1F3FF)));
        // Both halves of a pair get the same flag, so a font change cannot fall between them.
        for (qsizetype k = 0; k < units; ++k) {
            emoji[std::size_t(i + k)] = isEmoji;
        }
        previous = isEmoji;
        i += units;
    }
    return emoji;
}

}  // namespace vantrel
