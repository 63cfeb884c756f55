#pragma once
// A flat tool button that fires its click on the press and keeps firing while held: first after
// RepeatDelay, then every RepeatInterval, but only while the pointer is over it. Releasing fires
// nothing (Qt's own auto-repeat fires on release, which is not what a held "add" button wants).

#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

namespace vantrel {

class RepeatToolButton : public QToolButton {
    Q_OBJECT
  public:
    static constexpr int RepeatDelay = 400;
    static constexpr int RepeatInterval = 100;

    explicit RepeatToolButton(QWidget* parent = nullptr);

    // Ends a hold as a release would: nothing more fires until the next press.
    void stopRepeating();
    // While paused a held button fires nothing; resumed, it goes on where it was: the first
    // repetition still RepeatDelay after the press, the others RepeatInterval apart.
    void pauseRepeating();
    void resumeRepeating();

    // Exposed so tests can check the timing and drive the repetition without sleeping.
    QTimer& repeatTimer() { return m_timer; }
    void repeatTick();

  Q_SIGNALS:
    // Raised once per press and once per repetition.
    void repeatClicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QTimer m_timer;
    QElapsedTimer m_sincePress;
    bool m_held = false;
    bool m_repeated = false;  // the first repetition has fired
    bool m_paused = false;
    bool m_pointerOver = false;
};

}  // namespace vantrel
