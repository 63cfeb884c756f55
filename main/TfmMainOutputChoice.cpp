// The Output pop-up: what a pass writes (format, compact runs) and how it fades (colour space,
// per line, uncoloured whitespace). Like the options, a choice counts from the next pass; the
// output pane's caption names the format of what the pane holds.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "Hint.h"
#include "OutputChoice.h"
#include "PopupButton.h"
#include "PopupControls.h"
#include "PopupPanel.h"
#include "TfmMain.h"

namespace {

// Controls placed for the pop-ups' 11-pixel font; the longest check box caption sets the width.
constexpr int kOutputPanelWidth = 280;
constexpr int kChoiceListX = 84;
constexpr int kChoiceListWidth = kOutputPanelWidth - 12 - kChoiceListX;
constexpr int kSwitchWidth = kOutputPanelWidth - 24;

QComboBox* choiceList(const QString& name, const QList<std::pair<QString, int>>& items, int y,
                      const QString& hint, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (const auto& [text, value] : items) {
        list->addItem(text, value);
    }
    list->setGeometry(kChoiceListX, y, kChoiceListWidth, 21);
    // The list drops down under the box, as the size lists do, not as a menu over it.
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    vantrel::setHint(list, hint);
    return list;
}

template <typename Value>
void showValue(QComboBox* list, Value value) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(list->findData(int(value)));
}

template <typename Value>
Value chosenValue(const QComboBox* list) {
    return Value(list->currentData().toInt());
}

}  // namespace

void TfmMain::createOutputPopup() {
    using vantrel::ColorSpace;
    using vantrel::OutputFormat;
    epopOutput = vantrel::popupPanel(QStringLiteral("epopOutput"), QStringLiteral("Output"),
                                     QSize(kOutputPanelWidth, 137), this);
    QWidget* panel = epopOutput->contents();
    cmbOutputFormat = choiceList(QStringLiteral("cmbOutputFormat"),
                                 {{QStringLiteral("FONT tags"), int(OutputFormat::Font)},
                                  {QStringLiteral("HTML5 spans"), int(OutputFormat::Span)},
                                  {QStringLiteral("BBCode"), int(OutputFormat::Bbcode)},
                                  {QStringLiteral("ANSI (terminal)"), int(OutputFormat::Ansi)}},
                                 8, QStringLiteral("Selects the kind of code to generate."), panel);
    cmbColorSpace =
        choiceList(QStringLiteral("cmbColorSpace"),
                   {{QStringLiteral("RGB"), int(ColorSpace::Rgb)},
                    {QStringLiteral("OKLab (even to the eye)"), int(ColorSpace::Oklab)},
                    {QStringLiteral("HSV (round the colour wheel)"), int(ColorSpace::Hsv)}},
                   33, QStringLiteral("Selects how the colors fade from one to the next."), panel);
    lblOutputFormat =
        vantrel::accelLabel(QStringLiteral("lblOutputFormat"), QStringLiteral("&Format"), {12, 12},
                            cmbOutputFormat, panel);
    lblColorSpace =
        vantrel::accelLabel(QStringLiteral("lblColorSpace"), QStringLiteral("Colour &space"),
                            {12, 37}, cmbColorSpace, panel);
    ckbMerge = vantrel::optionBox(
        QStringLiteral("ckbMerge"), QStringLiteral("Compact: one element per run of equal colour"),
        QStringLiteral("Generates one tag for each run of characters of the same color."), 62,
        panel, kSwitchWidth);
    ckbPerLine = vantrel::optionBox(
        QStringLiteral("ckbPerLine"), QStringLiteral("Every line gets the whole fade"),
        QStringLiteral("Fades each line through all the colors."), 87, panel, kSwitchWidth);
    ckbSkipWhitespace = vantrel::optionBox(
        QStringLiteral("ckbSkipWhitespace"),
        QStringLiteral("Spaces and line breaks take no colour"),
        QStringLiteral("Leaves spaces and line breaks out of the fade."), 112, panel, kSwitchWidth);

    connect(cmbOutputFormat, &QComboBox::currentIndexChanged, this, &TfmMain::outputChoiceChanged);
    connect(cmbColorSpace, &QComboBox::currentIndexChanged, this, &TfmMain::outputChoiceChanged);
    for (QCheckBox* box : {ckbMerge, ckbPerLine, ckbSkipWhitespace}) {
        connect(box, &QCheckBox::toggled, this, &TfmMain::outputChoiceChanged);
    }
    ebtOutput->setPopupPanel(epopOutput);
}

void TfmMain::outputChoiceChanged() {
    vantrel::FormatOptions output;
    output.format = chosenValue<vantrel::OutputFormat>(cmbOutputFormat);
    output.space = chosenValue<vantrel::ColorSpace>(cmbColorSpace);
    output.merge = ckbMerge->isChecked();
    output.perLine = ckbPerLine->isChecked();
    output.skipWhitespace = ckbSkipWhitespace->isChecked();
    if (!m_model.SetOutput(output)) {
        showOutputChoice();  // a pass runs: the controls keep showing what it uses
    }
}

void TfmMain::showOutputChoice() {
    const vantrel::FormatOptions& output = m_model.Output();
    showValue(cmbOutputFormat, output.format);
    showValue(cmbColorSpace, output.space);
    const std::pair<QCheckBox*, bool> boxes[] = {{ckbMerge, output.merge},
                                                 {ckbPerLine, output.perLine},
                                                 {ckbSkipWhitespace, output.skipWhitespace}};
    for (const auto& [box, on] : boxes) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
    showOutputCaption();
}

void TfmMain::showOutputCaption() {
    auto* caption = pnlHTMLLabel->findChild<QLabel*>(QStringLiteral("pnlHTMLLabelCaption"));
    caption->setText(vantrel::OutputCaption(m_model.PaneFormat(), true));
}
