#pragma once
// While a long piece of work holds the window (a copy or a save of a long result), the pointer
// shows the busy cursor and the status bar says what is going on, as a long paste and a colorize
// pass do; both are put back as they were when the work ends, however it ends.

#include <QString>

class TUStatusBar;

namespace vantrel {

class BusyStatus {
  public:
    // Results this long take long enough to tell: as long as a long paste.
    static constexpr qsizetype LongResult = 1'000'000;

    // Busy only when `characters` is at least LongResult; `text` is the status bar's then.
    BusyStatus(TUStatusBar& statusBar, qsizetype characters, const QString& text);
    ~BusyStatus();
    BusyStatus(const BusyStatus&) = delete;
    BusyStatus& operator=(const BusyStatus&) = delete;

  private:
    TUStatusBar* m_statusBar = nullptr;  // null when the work is short
    QString m_earlierText;               // the whole-bar text to put back
};

}  // namespace vantrel
