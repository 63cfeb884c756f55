// Texts long enough to matter: a paste that keeps the window busy says so, and a pass that
// would not fit in memory (or would take minutes) is refused before anything is touched.

#include <QApplication>
#include <QLocale>

#include "AvailableMemory.h"
#include "TfmMain.h"
#include "UStatusBar.h"

namespace {
QString Grouped(quint64 number) {
    return QLocale(QLocale::English).toString(number);
}
}  // namespace

QString TfmMain::PassRefusal(qsizetype characters, std::optional<quint64> availableMemory) {
    if (characters > MostPassCharacters) {
        return QStringLiteral(
                   "This text is too long to colorize here: it has %1 characters, and "
                   "the most is %2. vantrel-fade colorizes texts of any length.")
            .arg(Grouped(quint64(characters)), Grouped(quint64(MostPassCharacters)));
    }
    const quint64 needed = quint64(characters) * PassBytesPerCharacter;
    if (availableMemory && needed > *availableMemory) {
        constexpr quint64 kMegabyte = 1024 * 1024;
        return QStringLiteral(
                   "There is not enough free memory to colorize this text: it needs "
                   "about %1 MB, and %2 MB are free.")
            .arg(Grouped((needed + kMegabyte - 1) / kMegabyte),
                 Grouped(*availableMemory / kMegabyte));
    }
    return {};
}

void TfmMain::InputLongInsertStarting(qsizetype characters) {
    stbMain->setWholeBarText(
        QStringLiteral("Inserting %1 characters. Please wait!").arg(Grouped(quint64(characters))));
    stbMain->repaint();
}

void TfmMain::InputLongInsertFinished() {
    stbMain->setWholeBarText(QString());
}
