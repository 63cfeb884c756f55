#pragma once
// A flat push button showing a colour swatch and a drop-down arrow; a click drops down the
// colour palette. colorChanged is raised only when the colour really changes.

#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <array>

#include "ColorPalette.h"

namespace vantrel {

class ColorButton : public QPushButton {
    Q_OBJECT
    // The form storage keeps the colour through this property.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  public:
    static constexpr int CustomColorCount = 16;

    explicit ColorButton(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // This button's own custom colours for the colour dialog: white at first, kept for the
    // run, stored nowhere.
    const std::array<QColor, CustomColorCount>& customColors() const { return m_customColors; }

    ColorPalette* dropDown();
    void chooseOther(const QColor& start);

    QSize sizeHint() const override { return {45, 22}; }

  Q_SIGNALS:
    void colorChanged(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor m_color = Qt::black;
    std::array<QColor, CustomColorCount> m_customColors;
    QPointer<ColorPalette> m_palette;
};

}  // namespace vantrel
