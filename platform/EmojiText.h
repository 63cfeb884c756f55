#pragma once
// Where a text holds emoji, so that they can be drawn from the colour emoji font: a text face's
// fallback may hold a one-colour 😀 that would otherwise come first.

#include <QFont>
#include <QString>
#include <QStringView>
#include <vector>

namespace vantrel {

// The installed colour emoji family ("Noto Color Emoji", ...), or empty when there is none.
const QString& ColorEmojiFamily();

// `font` with the colour emoji family as its only family, when there is one.
QFont ColorEmojiFont(QFont font);

// Code points shown as emoji on their own: the pictographs, faces, flags' letters, ...
bool IsEmojiCodePoint(char32_t codePoint);

// For every UTF-16 unit of `text`, whether it belongs to an emoji: an emoji code point, a
// character followed by the emoji variation selector (U+FE0F), and the joiners, selectors,
// skin tones, keycap marks and tags that continue an emoji.
std::vector<bool> EmojiUnits(QStringView text);

}  // namespace vantrel
