/*
 * A button that paints its colour as a swatch and lets the user change it through a drop-down
 * palette. A click opens the palette, whose signals lead either straight to setColor or first
 * through the colour dialog in chooseOther. Both routes end in setColor, which stores the colour,
 * repaints and tells listeners.
 */
#include "ColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ColorPalette.h"

namespace vantrel {

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    m_customColors.fill(Qt::white);
    setFlat(true);
    // Qt then repaints the button when the pointer enters or leaves, which the raised edge in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    resize(sizeHint());
    connect(this, &QPushButton::clicked, this, &ColorButton::dropDown);
}

void ColorButton::setColor(const QColor& color) {
    // QColor's comparison also looks at the colour model, so an HSV colour would differ from the
    // same colour in RGB and raise a needless signal.
    const QColor rgb = color.toRgb();
    if (rgb == m_color) {
        return;
    }
    m_color = rgb;
    update();
    Q_EMIT colorChanged(m_color);
}

ColorPalette* ColorButton::dropDown() {
    // The palette deletes itself after closing, which sets this guarded pointer to null; while one
    // exists, it is returned instead of a second being opened.
    if (m_palette) {
        return m_palette;
    }
    m_palette = new ColorPalette(m_color, this);
    connect(m_palette, &ColorPalette::colorChosen, this, &ColorButton::setColor);
    connect(m_palette, &ColorPalette::otherRequested, this, &ColorButton::chooseOther);
    m_palette->popupFor(this);
    return m_palette;
}

void ColorButton::chooseOther(const QColor& start) {
    // Qt keeps custom colours per application; swap this button's set in and out around the
    // dialog so each button has its own.
    std::array<QColor, CustomColorCount> saved;
    for (int i = 0; i < CustomColorCount; ++i) {
        saved[std::size_t(i)] = QColorDialog::customColor(i);
        QColorDialog::setCustomColor(i, m_customColors[std::size_t(i)]);
    }
    // The dialog runs its own event loop, in which this button can be destroyed; the guarded
    // pointer shows that before a member is touched.
    QPointer<ColorButton> self(this);
    const QColor chosen = QColorDialog::getColor(start, window());
    if (!self) {
        return;
    }
    for (int i = 0; i < CustomColorCount; ++i) {
        // The dialog's set must be read before the saved one overwrites it. It is kept even when
        // the dialog is cancelled.
        m_customColors[std::size_t(i)] = QColorDialog::customColor(i);
        QColorDialog::setCustomColor(i, saved[std::size_t(i)]);
    }
    // A cancelled dialog returns an invalid colour, which leaves the button's colour as it was.
    if (chosen.isValid()) {
        setColor(chosen);
    }
}

void ColorButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    // Flat buttons show their raised edge only while hovered or focused.
    if (isFlat() && !(option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) &&
        !isDown()) {
        option.features |= QStyleOptionButton::Flat;
    } else {
        option.features &= ~QStyleOptionButton::Flat;
    }
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect inner = rect().adjusted(4, 4, -4, -4);
    constexpr int arrowWidth = 9;
    // At the size hint of 45 x 22 the inner area is 37 x 14, which leaves a swatch 25 wide.
    const QRect swatch(inner.left(), inner.top(), inner.width() - arrowWidth - 3, inner.height());
    painter.fillRect(swatch, isEnabled() ? m_color : palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    const int cx = inner.right() - arrowWidth / 2;
    const int cy = inner.center().y();
    QPolygon arrow;
    arrow << QPoint(cx - 3, cy - 1) << QPoint(cx + 3, cy - 1) << QPoint(cx, cy + 2);
    painter.setBrush(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Mid));
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(arrow);
}

}  // namespace vantrel
