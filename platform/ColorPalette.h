#pragma once
// The drop-down palette of a colour button: 4 x 5 colour cells, an "other" swatch and an
// "&Other" button that opens the colour dialog. Closes on a choice, on Esc, on a click outside and
// when another window becomes active.

#include <QColor>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace vantrel {

class ColorPalette : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Columns = 4;
    static constexpr int Rows = 5;
    static constexpr int CellSize = 18;
    static constexpr int CellCount = Columns * Rows;
    static constexpr int OtherIndex = CellCount;  // the "other" swatch as a highlight position

    // The grid colours in cell order: column by column, each column top to bottom.
    static const std::array<QColor, CellCount>& gridColors();

    ColorPalette(const QColor& current, QWidget* parent);

    // Shows the palette below the anchor, or above it when the screen has no room below.
    void popupFor(const QWidget* anchor);
    static QPoint placement(const QRect& anchorGlobal, const QSize& size, const QRect& screen);

    QColor otherColor() const { return m_otherColor; }
    int highlighted() const { return m_highlight; }
    QRect cellRect(int index) const;
    QPushButton* otherButton() const { return m_otherButton; }

  Q_SIGNALS:
    void colorChosen(const QColor& color);
    void otherRequested(const QColor& otherColor);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int indexAt(const QPoint& pos) const;
    QColor colorAt(int index) const;
    void choose(int index);

    QColor m_otherColor;
    int m_highlight = 0;
    QPushButton* m_otherButton = nullptr;
};

}  // namespace vantrel
