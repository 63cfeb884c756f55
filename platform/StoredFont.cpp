/*
 * Converts a widget's font and text colour to and from named values in a storage section, each
 * name being the caller's prefix plus a suffix such as "Size". Saving writes them from the
 * control's current font and palette. Restoring collects the readable parts in one copy of the
 * font and sets it on the control at the end, while a readable colour goes to the palette at once.
 * The charset is written but not read back. Both directions use the kStyles table, so the style
 * names agree.
 */
#include "StoredFont.h"

#include <QFont>
#include <QFontInfo>
#include <QPalette>
#include <QWidget>
#include <array>
#include <optional>

#include "settings/StorageSection.h"
#include "settings/StoredInteger.h"

namespace vantrel {

namespace {

// The charset every font of this program asks for (the registry form's DEFAULT_CHARSET);
// Qt picks glyphs by script itself.
constexpr int kDefaultCharset = 1;
// The toolkit's "window text" system colour: the font colour of a control nobody recoloured.
constexpr std::int32_t kWindowTextColor = static_cast<std::int32_t>(0x80000008u);

// Ties a style's stored name to QFont's getter and setter, so StyleText and ApplyStyleText loop
// over one table. The order in kStyles is the order in which the names are written.
struct StyleName {
    const char* name;
    bool (QFont::*get)() const;
    void (QFont::*set)(bool);
};
constexpr std::array<StyleName, 4> kStyles{
    {{"fsBold", &QFont::bold, &QFont::setBold},
     {"fsItalic", &QFont::italic, &QFont::setItalic},
     {"fsUnderline", &QFont::underline, &QFont::setUnderline},
     {"fsStrikeOut", &QFont::strikeOut, &QFont::setStrikeOut}}};

// Red goes in the low byte, then green, then blue: 255, 128, 0 becomes 255 + 128 * 256 = 33023.
std::int32_t PackColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// Gives nothing for a missing value as well as for text that does not parse, so callers need one
// test for both.
std::optional<std::int32_t> ReadNumber(const StorageSection& section, const std::string& name) {
    if (!section.HasValue(name)) {
        return std::nullopt;
    }
    return ParseStoredInteger(section.ReadString(name, {}));
}

std::string StyleText(const QFont& font) {
    std::string text = "[";
    for (const auto& style : kStyles) {
        if ((font.*style.get)()) {
            // Text longer than the opening bracket already holds a name, so a comma goes first; a
            // font with none of the styles gives "[]".
            text += (text.size() > 1 ? "," : "");
            text += style.name;
        }
    }
    return text + "]";
}

// "[fsBold,fsItalic]" into the font; false (font untouched) when the text is not such a set.
bool ApplyStyleText(std::string text, QFont& font) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    text = text.substr(1, text.size() - 2);
    // Collected apart from the font, so an unknown name can still return with the font untouched.
    // Styles not named stay false and are switched off: "[fsBold]" clears italic, and "[]" clears
    // all four.
    std::array<bool, 4> wanted{};
    std::size_t start = 0;
    while (start < text.size()) {
        const auto comma = text.find(',', start);
        QString member =
            QString::fromStdString(
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start))
                .trimmed();
        bool known = false;
        for (std::size_t i = 0; i < kStyles.size(); ++i) {
            if (member.compare(QLatin1StringView(kStyles[i].name), Qt::CaseInsensitive) == 0) {
                wanted[i] = known = true;
            }
        }
        if (!known) {
            return false;
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    for (std::size_t i = 0; i < kStyles.size(); ++i) {
        (font.*kStyles[i].set)(wanted[i]);
    }
    return true;
}

}  // namespace

void SaveStoredFont(const QWidget& control, const std::string& prefix, StorageSection& section) {
    const QFont font = control.font();
    const QFontInfo info(font);
    // True only when the palette sets this brush itself rather than taking it from the theme.
    const bool recoloured = control.palette().isBrushSet(QPalette::Active, QPalette::Text);
    // A font sized in pixels reports -1 points; QFontInfo then supplies the size really used.
    const int points = font.pointSize() > 0 ? font.pointSize() : info.pointSize();
    section.WriteInteger(prefix + "Charset", kDefaultCharset);
    section.WriteInteger(prefix + "Color", recoloured
                                               ? PackColor(control.palette().color(QPalette::Text))
                                               : kWindowTextColor);
    // The minus marks a character height: 16 pixels are stored as -16, and RestoreStoredFont
    // negates the number again.
    section.WriteInteger(prefix + "Height", -info.pixelSize());
    section.WriteString(prefix + "Name", font.family().toStdString());
    section.WriteString(prefix + "Pitch", font.fixedPitch() ? "fpFixed" : "fpDefault");
    section.WriteInteger(prefix + "Size", points);
    section.WriteString(prefix + "Style", StyleText(font));
}

void RestoreStoredFont(QWidget& control, const std::string& prefix, const StorageSection& section) {
    // Each part on its own: one unreadable value must not cost the others.
    auto attempt = [](auto&& step) {
        try {
            step();
        } catch (...) {
        }
    };
    QFont font = control.font();
    attempt([&] {
        const auto color = ReadNumber(section, prefix + "Color");
        // System colours (negative) mean "the theme's text colour": leave the palette alone.
        if (color && *color >= 0 && *color <= 0xFFFFFF) {
            QPalette palette = control.palette();
            palette.setColor(QPalette::Text,
                             QColor(*color & 0xFF, (*color >> 8) & 0xFF, (*color >> 16) & 0xFF));
            control.setPalette(palette);
        }
    });
    attempt([&] {
        // A character height in pixels; the size in points, read later, takes precedence.
        const auto height = ReadNumber(section, prefix + "Height");
        if (height && *height < 0 && *height > -1000) {
            font.setPixelSize(-*height);
        }
    });
    attempt([&] {
        if (section.HasValue(prefix + "Name")) {
            const QString name = QString::fromStdString(section.ReadString(prefix + "Name", {}));
            if (!name.isEmpty()) {
                font.setFamily(name);
            }
        }
    });
    attempt([&] {
        if (section.HasValue(prefix + "Pitch")) {
            const std::string pitch = section.ReadString(prefix + "Pitch", {});
            if (pitch == "fpFixed" || pitch == "fpVariable" || pitch == "fpDefault") {
                font.setFixedPitch(pitch == "fpFixed");
            }
        }
    });
    attempt([&] {
        const auto size = ReadNumber(section, prefix + "Size");
        if (size && *size > 0 && *size < 1000) {
            // QFont keeps either a pixel or a point size and the last one set wins, so this step
            // has to follow the Height step.
            font.setPointSize(*size);
        }
    });
    attempt([&] {
        if (section.HasValue(prefix + "Style")) {
            ApplyStyleText(section.ReadString(prefix + "Style", {}), font);
        }
    });
    control.setFont(font);
}

}  // namespace vantrel
