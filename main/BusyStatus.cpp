#include "BusyStatus.h"

#include <QApplication>

#include "UStatusBar.h"

namespace vantrel {

BusyStatus::BusyStatus(TUStatusBar& statusBar, qsizetype characters, const QString& text) {
    if (characters < LongResult) {
        return;
    }
    m_statusBar = &statusBar;
    m_earlierText = statusBar.wholeBarText();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    statusBar.setWholeBarText(text);
    // Painted now: the work that follows returns to the event loop only when it is done.
    statusBar.repaint();
}

BusyStatus::~BusyStatus() {
    if (m_statusBar) {
        m_statusBar->setWholeBarText(m_earlierText);
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace vantrel
