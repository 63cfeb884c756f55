// Long pastes: one that keeps the window busy says so, and one that does not fit in memory is
// told in words.

#include <QLocale>

#include "MessageBox.h"
#include "TfmMain.h"
#include "UStatusBar.h"

void TfmMain::InputLongInsertStarting(qsizetype characters) {
    stbMain->setWholeBarText(QStringLiteral("Inserting %1 characters. Please wait!")
                                 .arg(QLocale(QLocale::English).toString(quint64(characters))));
    stbMain->repaint();
}

void TfmMain::InputLongInsertFinished() {
    stbMain->setWholeBarText(QString());
}

void TfmMain::InsertFailed() {
    vantrel::MessageBox::show(QStringLiteral(
        "There is not enough free memory to insert this text. The text is as it was."));
}
