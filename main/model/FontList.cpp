/*
 * Turns the font database's family names into the list a user picks from, cutting foundries off
 * before names are filtered and compared.
 */
#include "FontList.h"

#include <QRegularExpression>
#include <algorithm>

namespace vantrel {

// Just one bracket group goes, at the very end and after a space: "Courier [Foo]" gives "Courier",
// while "[Foo]" alone stays whole because the pattern needs a name before it.
QString FamilyName(const QString& listedName) {
    static const QRegularExpression foundry(QStringLiteral("^(.+?) \\[[^\\[\\]]*\\]$"));
    const QRegularExpressionMatch match = foundry.match(listedName);
    return match.hasMatch() ? match.captured(1) : listedName;
}

QStringList FontListNames(const QStringList& families) {
    // The generic families Qt adds on top of the installed ones are no font a page can name.
    static const QStringList generic = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                                        QStringLiteral("Monospace")};
    QStringList names{QStringLiteral("Default")};
    for (const QString& listed : families) {
        const QString family = FamilyName(listed);
        if (!generic.contains(family, Qt::CaseInsensitive)) {
            names.append(family);
        }
    }
    // The stable sort keeps "Default", added first, ahead of an installed family spelled
    // "default", so the loop below keeps the list's own spelling.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Equal names are neighbours after the sort, so comparing with the last kept one is enough.
    QStringList unique;
    for (const QString& name : std::as_const(names)) {
        if (unique.isEmpty() ||
            QString::compare(unique.constLast(), name, Qt::CaseInsensitive) != 0) {
            unique.append(name);
        }
    }
    return unique;
}

}  // namespace vantrel
