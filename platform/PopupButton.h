#pragma once

#include <QToolButton>

namespace vantrel {

class PopupPanel;

// A flat toolbar button that drops down its PopupPanel on a left-button press anywhere on it. It
// is drawn pressed for as long as its panel is dropped and carries a small drop-down mark.
class PopupButton : public QToolButton {
    Q_OBJECT
  public:
    explicit PopupButton(QWidget* parent = nullptr);
    ~PopupButton() override;

    void setPopupPanel(PopupPanel* panel);
    PopupPanel* popupPanel() const { return m_panel; }

    void dropDown();

    // The visible pop-up button under a point of the screen, if any.
    static PopupButton* buttonAt(QPoint globalPos);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void panelStateChanged();

    PopupPanel* m_panel = nullptr;
};

}  // namespace vantrel
