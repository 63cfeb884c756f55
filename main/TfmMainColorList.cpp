// The colour list: a row of colour buttons in the scroll box, added at the end and removed
// from the end only.

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "ColorButton.h"
#include "TfmMain.h"

void TfmMain::AddColor() {
    auto* button = new vantrel::ColorButton(colorListContent);
    FColorButtons.append(button);
    const int count = int(FColorButtons.size());
    // The content widget scrolls as a whole: growing it leaves the view where it was, and the
    // new button lands at the end of the content wherever the row is scrolled to.
    colorListContent->resize(ColorPitch * count + ColorMargin, colorListContent->height());
    button->setFlat(true);
    button->move(ColorPitch * (count - 1) + ColorMargin, ColorMargin);
    button->show();
    connect(button, &vantrel::ColorButton::colorChanged, this, &TfmMain::gListColorChange);
    writeColorCount();
}

void TfmMain::AddColorValue(const QColor& color) {
    AddColor();
    vantrel::ColorButton* button = FColorButtons.constLast();
    const QSignalBlocker quiet(button);
    button->setColor(color);
}

void TfmMain::RemoveColor() {
    if (FColorButtons.isEmpty()) {
        return;
    }
    try {
        vantrel::ColorButton* button = FColorButtons.takeLast();
        colorListContent->resize(ColorPitch * int(FColorButtons.size()) + ColorMargin,
                                 colorListContent->height());
        scbColorList->setFocus(Qt::OtherFocusReason);
        delete button;
    } catch (...) {
        // Removing a button never bothers the user; a button left behind goes with the window.
    }
    writeColorCount();
}

void TfmMain::writeColorCount() {
    const auto count = FColorButtons.size();
    pnlNumColorsCaption->setText(QString::number(count) + (count == 1 ? QStringLiteral(" Color")
                                                                      : QStringLiteral(" Colors")));
}

QList<QColor> TfmMain::colorValues() const {
    QList<QColor> colors;
    colors.reserve(FColorButtons.size());
    for (const vantrel::ColorButton* button : FColorButtons) {
        colors.append(button->color());
    }
    return colors;
}

bool TfmMain::autoColorize() const {
    return ckbAutoColorize->isChecked();
}

void TfmMain::tbbAddColorClick() {
    AddColor();
    if (autoColorize()) {
        DoMultipleFade();
    }
}

void TfmMain::tbbRemoveColorClick() {
    RemoveColor();
    if (autoColorize()) {
        DoMultipleFade();
    }
}

void TfmMain::gListColorChange() {
    if (autoColorize()) {
        DoMultipleFade();
    }
}
