// The colour list: a row of colour buttons in the scroll box, one for each colour of the model,
// added at the end and removed from the end only.

#include <QLabel>
#include <QScrollArea>

#include "ColorButton.h"
#include "RepeatToolButton.h"
#include "TfmMain.h"

namespace {
QColor ToQColor(vantrel::ColorValue value) {
    return QColor(vantrel::RedOf(value), vantrel::GreenOf(value), vantrel::BlueOf(value));
}
}  // namespace

void TfmMain::AddColor() {
    m_model.AddColor();
}

void TfmMain::AddColorValue(vantrel::ColorValue color) {
    m_model.AddColor(color);
}

void TfmMain::RemoveColor() {
    if (m_model.Colors().empty() || m_model.PassRunning()) {
        return;
    }
    // The focus leaves the button before it goes.
    scbColorList->setFocus(Qt::OtherFocusReason);
    m_model.RemoveColor();
}

void TfmMain::colorAdded(qsizetype index) {
    auto* button = new vantrel::ColorButton(m_colorListContent);
    FColorButtons.insert(index, button);
    const int count = int(FColorButtons.size());
    // The content widget scrolls as a whole: growing it leaves the view where it was, and the
    // new button lands at the end of the content wherever the row is scrolled to.
    m_colorListContent->resize(ColorPitch * count + ColorMargin, m_colorListContent->height());
    button->setFlat(true);
    button->move(ColorPitch * int(index) + ColorMargin, ColorMargin);
    // A new button shows its colour without a colour-change event.
    button->setColor(ToQColor(m_model.Colors()[std::size_t(index)]));
    button->show();
    connect(button, &vantrel::ColorButton::colorChanged, this, [this, button](const QColor& color) {
        const qsizetype at = FColorButtons.indexOf(button);
        if (m_model.SetColor(at, vantrel::PackColor(unsigned(color.red()), unsigned(color.green()),
                                                    unsigned(color.blue())))) {
            gListColorChange();
        }
    });
    writeColorCount();
}

void TfmMain::colorRemoved(qsizetype index) {
    vantrel::ColorButton* button = FColorButtons.takeAt(index);
    m_colorListContent->resize(ColorPitch * int(FColorButtons.size()) + ColorMargin,
                               m_colorListContent->height());
    // Removing a button never bothers the user; its palette or dialog goes with it.
    delete button;
    writeColorCount();
}

void TfmMain::colorChanged(qsizetype index) {
    vantrel::ColorButton* button = FColorButtons.value(index);
    if (button) {
        const QSignalBlocker quiet(button);
        button->setColor(ToQColor(m_model.Colors()[std::size_t(index)]));
    }
}

void TfmMain::writeColorCount() {
    const auto count = FColorButtons.size();
    pnlNumColorsCaption->setText(QString::number(count) + (count == 1 ? QStringLiteral(" Color")
                                                                      : QStringLiteral(" Colors")));
    // A full list takes no more colours: the add button rests until one is removed.
    tbbAddColor->setEnabled(std::size_t(count) < vantrel::WindowModel::MostColors);
}

void TfmMain::tbbAddColorClick() {
    AddColor();
    ColorizeIfAuto();
}

void TfmMain::tbbRemoveColorClick() {
    RemoveColor();
    ColorizeIfAuto();
}

void TfmMain::gListColorChange() {
    ColorizeIfAuto();
}
