#pragma once

#include <QFrame>
#include <QPoint>
#include <QSize>
#include <QString>

namespace vantrel {

// A panel of controls that a PopupButton drops down. While dropped it lives in a borderless popup
// window with a grip bar across its top; dragging the grip tears it off into a small floating tool
// window that stays above all windows until its close box is used. It never docks back.
//
// Controls go into contents(), placed at their own coordinates; the grip bar never covers them.
class PopupPanel : public QFrame {
    Q_OBJECT
  public:
    enum class State { Hidden, Dropped, Floating };

    static constexpr int GripHeight = 10;
    static constexpr int TearOffDistance = 10;

    PopupPanel(const QString& caption, QSize contentSize, QWidget* owner);

    QWidget* contents() const { return m_contents; }
    QString caption() const { return m_caption; }
    State state() const { return m_state; }

    // Opens the panel under `button` (closing its floating window first if it floats).
    void dropDown(QWidget* button);
    // Hides the panel, whether dropped or floating.
    void closePanel();

  Q_SIGNALS:
    void stateChanged(PopupPanel::State state);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void setState(State state);
    void becomeDropDown();
    void becomeFloating();
    void tearOff(QPoint globalPos);
    bool inGrip(QPoint pos) const;
    void focusFirstControl();

    QString m_caption;
    QSize m_contentSize;
    QWidget* m_contents;
    QWidget* m_button = nullptr;
    State m_state = State::Hidden;
    bool m_switching = false;  // a hide while changing window kind is not a close
    bool m_gripPressed = false;
    bool m_movingFloat = false;  // the drag that tore the panel off still moves it
    QPoint m_pressGlobal;
    QPoint m_pressPanelPos;
};

}  // namespace vantrel
