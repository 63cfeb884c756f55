// The Output pop-up: what a pass writes (format, compact runs, effects, the template) and how
// it fades (colour space, per line, uncoloured whitespace). A choice runs the pass again when
// AutoColorize is on, and otherwise counts from the next pass; the output pane's caption names
// the format of what the pane holds.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ExactTextEdit.h"
#include "Hint.h"
#include "OutputChoice.h"
#include "PaneWords.h"
#include "PanelSplitter.h"
#include "PopupButton.h"
#include "PopupControls.h"
#include "PopupPanel.h"
#include "TfmMain.h"
#include "UStatusBar.h"

namespace {

// Controls placed for the pop-ups' 11-pixel font; the longest check box caption sets the width.
constexpr int kOutputPanelWidth = 280;
// Left edge shared by the lists and the text fields; their labels stand to the left of it, from x
// 12.
constexpr int kChoiceListX = 84;
// 280 - 12 - 84 = 184, which leaves the same margin of 12 on the right as the labels have on the
// left.
constexpr int kChoiceListWidth = kOutputPanelWidth - 12 - kChoiceListX;
constexpr int kSwitchWidth = kOutputPanelWidth - 24;
// The effects stand two by two under the switches, the texts for BBCode and the template under
// them, a row each.
constexpr int kEffectsY = 137;
// Half of the 256 pixels between the margins, so two effect boxes fill a row.
constexpr int kEffectColumn = 128;
constexpr int kRowPitch = 25;
// Two rows of effects and a small gap lower: 137 + 50 + 4 = 191. The template rows follow in the
// same way at 191 + 50 + 4 = 245.
constexpr int kBbcodeY = kEffectsY + 2 * kRowPitch + 4;
constexpr int kTemplateY = kBbcodeY + 2 * kRowPitch + 4;
// The third template row starts at 245 + 50 = 295, is 21 high and gets 8 pixels below it: 324 in
// all. A row added above moves this along only if it goes into the constants.
constexpr int kOutputPanelHeight = kTemplateY + 2 * kRowPitch + 21 + 8;

// What one effect's check box is built from. The hint is used again later, when
// showEffectsAndTemplate puts it back for a format that can show the effect.
struct EffectBox {
    const char* name;
    const char* caption;
    const char* hint;
};
// In the order of vantrel::kEffects.
constexpr EffectBox kEffectBoxes[] = {
    {"ckbBold", "Bold", "Shows the text in bold, in the format's own way."},
    {"ckbItalic", "Italic", "Shows the text in italics, in the format's own way."},
    {"ckbUnderline", "Underline", "Underlines the text, in the format's own way."},
    {"ckbStrikethrough", "Strikethrough", "Strikes the text through, in the format's own way."},
};
// Kept as a constant because it is shown twice: when the field is created, and again each time a
// template problem that had replaced it is gone.
const QString kTemplateElementHint = QStringLiteral(
    "Each element the Template format writes: {text} the characters, {hex} rrggbb, {HEX} "
    "RRGGBB, {r} {g} {b} 0 to 255; {{ and }} for braces.");

// Each item carries its enum value as item data. Choices are read and set by that value, not by
// position, so items can be reordered without changing what a choice means.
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

QLineEdit* wrapperText(const QString& name, int y, const QString& hint, QWidget* parent) {
    auto* text = new QLineEdit(parent);
    text->setObjectName(name);
    text->setGeometry(kChoiceListX, y, kChoiceListWidth, 21);
    vantrel::setHint(text, hint);
    return text;
}

// Selects the item with this value without telling outputChoiceChanged. If no item carries the
// value, findData gives -1 and the list shows no selection.
template <typename Value>
void showValue(QComboBox* list, Value value) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(list->findData(int(value)));
}

// The counterpart of showValue. With no selection the data is an invalid QVariant, which toInt
// turns into 0, so the result is then the enum value 0.
template <typename Value>
Value chosenValue(const QComboBox* list) {
    return Value(list->currentData().toInt());
}

}  // namespace

// Builds every control first and connects them last. Filling a list already changes its current
// index, and outputChoiceChanged reads all the controls at once, so an earlier connection would
// reach controls that do not exist yet. The model's values are not shown here; showOutputChoice
// does that and needs this method to have run.
void TfmMain::createOutputPopup() {
    using vantrel::ColorSpace;
    using vantrel::OutputFormat;
    epopOutput = vantrel::popupPanel(QStringLiteral("epopOutput"), QStringLiteral("Output"),
                                     QSize(kOutputPanelWidth, kOutputPanelHeight), this);
    QWidget* panel = epopOutput->contents();
    QList<std::pair<QString, int>> formats;
    // The list offers just what OfferedFormats returns, in that order, so a format is added there
    // and not here.
    for (const OutputFormat format : vantrel::OfferedFormats()) {
        formats.append({vantrel::FormatListName(format), int(format)});
    }
    cmbOutputFormat = choiceList(QStringLiteral("cmbOutputFormat"), formats, 8,
                                 QStringLiteral("Selects the kind of code to generate."), panel);
    cmbColorSpace =
        choiceList(QStringLiteral("cmbColorSpace"),
                   {{QStringLiteral("RGB"), int(ColorSpace::Rgb)},
                    {QStringLiteral("OKLab (even to the eye)"), int(ColorSpace::Oklab)},
                    {QStringLiteral("HSV (round the color wheel)"), int(ColorSpace::Hsv)}},
                   33, QStringLiteral("Selects how the colors fade from one to the next."), panel);
    // Labels sit 4 pixels below the top of their control: 8 + 4 = 12 here, 33 + 4 = 37 for the
    // next. The labels of this panel use the letters F, S, O, Z, T, B and A; a letter used twice
    // would make its key ambiguous.
    lblOutputFormat =
        vantrel::accelLabel(QStringLiteral("lblOutputFormat"), QStringLiteral("&Format"), {12, 12},
                            cmbOutputFormat, panel);
    lblColorSpace =
        vantrel::accelLabel(QStringLiteral("lblColorSpace"), QStringLiteral("Color &space"),
                            {12, 37}, cmbColorSpace, panel);
    ckbMerge = vantrel::optionBox(
        QStringLiteral("ckbMerge"), QStringLiteral("Compact: one element per run of equal color"),
        QStringLiteral("Generates one tag for each run of characters of the same color."), 62,
        panel, kSwitchWidth);
    ckbPerLine = vantrel::optionBox(
        QStringLiteral("ckbPerLine"), QStringLiteral("Every line gets the whole fade"),
        QStringLiteral("Fades each line through all the colors."), 87, panel, kSwitchWidth);
    ckbSkipWhitespace = vantrel::optionBox(
        QStringLiteral("ckbSkipWhitespace"), QStringLiteral("Spaces and line breaks take no color"),
        QStringLiteral("Leaves spaces and line breaks out of the fade."), 112, panel, kSwitchWidth);

    // Fills m_effectBoxes, which the connections below and both directions of the model exchange
    // go through.
    createEffectBoxes(panel);
    // BBCode's own font and size: boards read [size] in their own units, so the FONT tag's
    // size text would be wrong there; each is written only when given.
    edBbcodeFont = wrapperText(
        QStringLiteral("edBbcodeFont"), kBbcodeY,
        QStringLiteral("Writes [font=...] around BBCode with this font name; empty writes none."),
        panel);
    edBbcodeSize = wrapperText(QStringLiteral("edBbcodeSize"), kBbcodeY + kRowPitch,
                               QStringLiteral("Writes [size=...] around BBCode, in the board's own "
                                              "units (often percent); empty writes none."),
                               panel);
    edBbcodeSize->setPlaceholderText(QStringLiteral("e.g. 150"));
    lblBbcodeFont =
        vantrel::accelLabel(QStringLiteral("lblBbcodeFont"), QStringLiteral("BBCode f&ont"),
                            {12, kBbcodeY + 4}, edBbcodeFont, panel);
    lblBbcodeSize =
        vantrel::accelLabel(QStringLiteral("lblBbcodeSize"), QStringLiteral("BBCode si&ze"),
                            {12, kBbcodeY + kRowPitch + 4}, edBbcodeSize, panel);
    createTemplateTexts(panel);

    connect(cmbOutputFormat, &QComboBox::currentIndexChanged, this, &TfmMain::outputChoiceChanged);
    connect(cmbColorSpace, &QComboBox::currentIndexChanged, this, &TfmMain::outputChoiceChanged);
    for (QCheckBox* box : {ckbMerge, ckbPerLine, ckbSkipWhitespace}) {
        connect(box, &QCheckBox::toggled, this, &TfmMain::outputChoiceChanged);
    }
    for (QCheckBox* box : m_effectBoxes) {
        connect(box, &QCheckBox::toggled, this, &TfmMain::outputChoiceChanged);
    }
    for (QLineEdit* text : {edTemplateElement, edTemplateBegin, edTemplateEnd}) {
        connect(text, &QLineEdit::textChanged, this, &TfmMain::outputChoiceChanged);
    }
    // These two have a handler of their own because the model keeps the BBCode texts apart from
    // the FormatOptions that outputChoiceChanged collects.
    for (QLineEdit* text : {edBbcodeFont, edBbcodeSize}) {
        connect(text, &QLineEdit::textChanged, this, &TfmMain::bbcodeWrappersChanged);
    }
    ebtOutput->setPopupPanel(epopOutput);
}

// Places the boxes two to a row: index 3, for example, goes to x 12 + 128 = 140 and y 137 + 25 =
// 162. Box i must stand for vantrel::kEffects[i], since the other methods pair the two by index
// alone; the table above and kEffects therefore need the same order and the same length.
void TfmMain::createEffectBoxes(QWidget* panel) {
    for (std::size_t i = 0; i < std::size(kEffectBoxes); ++i) {
        const EffectBox& effect = kEffectBoxes[i];
        QCheckBox* box = vantrel::optionBox(
            QString::fromLatin1(effect.name), QString::fromLatin1(effect.caption),
            QString::fromLatin1(effect.hint), kEffectsY + int(i / 2) * kRowPitch, panel,
            kEffectColumn - 16);
        box->setChecked(false);
        // Only x changes here; y was already given to optionBox.
        box->move(12 + int(i % 2) * kEffectColumn, box->y());
        m_effectBoxes.append(box);
    }
}

// The three rows start at y 245, 270 and 295. Their fields are enabled and filled by
// showEffectsAndTemplate, according to the format.
void TfmMain::createTemplateTexts(QWidget* panel) {
    edTemplateElement =
        wrapperText(QStringLiteral("edTemplateElement"), kTemplateY, kTemplateElementHint, panel);
    edTemplateBegin = wrapperText(
        QStringLiteral("edTemplateBegin"), kTemplateY + kRowPitch,
        QStringLiteral("Written once before the whole text by the Template format."), panel);
    edTemplateEnd = wrapperText(
        QStringLiteral("edTemplateEnd"), kTemplateY + 2 * kRowPitch,
        QStringLiteral("Written once after the whole text by the Template format."), panel);
    lblTemplateElement =
        vantrel::accelLabel(QStringLiteral("lblTemplateElement"), QStringLiteral("&Template"),
                            {12, kTemplateY + 4}, edTemplateElement, panel);
    lblTemplateBegin =
        vantrel::accelLabel(QStringLiteral("lblTemplateBegin"), QStringLiteral("Text &before"),
                            {12, kTemplateY + kRowPitch + 4}, edTemplateBegin, panel);
    lblTemplateEnd =
        vantrel::accelLabel(QStringLiteral("lblTemplateEnd"), QStringLiteral("Text &after"),
                            {12, kTemplateY + 2 * kRowPitch + 4}, edTemplateEnd, panel);
}

// Runs at every change of either text and always hands over both. The model refuses them while a
// pass runs; the fields then go back to the stored texts.
void TfmMain::bbcodeWrappersChanged() {
    if (!m_model.SetBbcode({edBbcodeFont->text(), edBbcodeSize->text()})) {
        showOutputChoice();  // a pass runs: the texts keep showing what it uses
        return;
    }
    ColorizeIfAuto();
}

// Collects the complete set of options from the controls, whichever of them changed, and hands it
// to the model as one value. An option that gets a control but is not read here would fall back to
// its default at the next change.
void TfmMain::outputChoiceChanged() {
    vantrel::FormatOptions output;
    output.format = chosenValue<vantrel::OutputFormat>(cmbOutputFormat);
    output.space = chosenValue<vantrel::ColorSpace>(cmbColorSpace);
    output.merge = ckbMerge->isChecked();
    output.perLine = ckbPerLine->isChecked();
    output.skipWhitespace = ckbSkipWhitespace->isChecked();
    // A box the format cannot show is disabled but keeps the user's choice.
    for (std::size_t i = 0; i < std::size(vantrel::kEffects); ++i) {
        // EffectIn gives access to the flag itself, so the assignment writes into output.effects.
        vantrel::EffectIn(output.effects, vantrel::kEffects[i]) =
            m_effectBoxes[qsizetype(i)]->isChecked();
    }
    // Stored as UTF-8 and turned back with fromStdString for display, so characters beyond ASCII
    // survive the round trip.
    output.templateElement = edTemplateElement->text().toStdString();
    output.templateBegin = edTemplateBegin->text().toStdString();
    output.templateEnd = edTemplateEnd->text().toStdString();
    // The options are stored before the template is checked: a half-typed template stays in the
    // model and in the field, and only the automatic pass is held back.
    if (!m_model.SetOutput(output)) {
        showOutputChoice();  // a pass runs: the controls keep showing what it uses
        return;
    }
    // No pass while the template cannot be used; Colorize tells it too.
    if (const QString problem = vantrel::TemplateProblem(output); !problem.isEmpty()) {
        stbMain->setPanelText(problem);
        return;
    }
    ColorizeIfAuto();
}

// Copies the model into the controls, the opposite way to outputChoiceChanged. Signals are blocked
// while values are set: otherwise the first changed control would start that handler, which would
// read the controls not yet updated and store their old values over the model's.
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
    const vantrel::BbcodeWrappers& bbcode = m_model.Bbcode();
    const std::pair<QLineEdit*, QString> texts[] = {{edBbcodeFont, bbcode.font},
                                                    {edBbcodeSize, bbcode.size}};
    for (const auto& [edit, text] : texts) {
        // Setting a text puts the cursor at its end and drops the undo history, so a field that
        // already shows the right text is left alone. Someone typing in the middle of it keeps
        // their place.
        if (edit->text() != text) {
            const QSignalBlocker quiet(edit);
            edit->setText(text);
        }
        // They only ever go into BBCode.
        edit->setEnabled(output.format == vantrel::OutputFormat::Bbcode);
    }
    for (QLabel* label : {lblBbcodeFont, lblBbcodeSize}) {
        label->setEnabled(output.format == vantrel::OutputFormat::Bbcode);
    }
    showEffectsAndTemplate();
    showOutputCaption();
}

// The second half of showOutputChoice: ticks, enables and hints the effect boxes, then does the
// same for the template fields. A disabled control still shows the stored choice, so it is there
// again when the format changes back.
void TfmMain::showEffectsAndTemplate() {
    const vantrel::FormatOptions& output = m_model.Output();
    for (std::size_t i = 0; i < std::size(vantrel::kEffects); ++i) {
        QCheckBox* box = m_effectBoxes[qsizetype(i)];
        {
            // Blocks signals for the tick alone; the inner braces end it before the box is enabled
            // and given its hint.
            const QSignalBlocker quiet(box);
            box->setChecked(vantrel::EffectIn(output.effects, vantrel::kEffects[i]));
        }
        // An effect the format cannot show is never written; the hint says why.
        const QString notShown = vantrel::EffectNotShownHint(output.format, vantrel::kEffects[i]);
        // An empty text from EffectNotShownHint means that the format can show the effect.
        box->setEnabled(notShown.isEmpty());
        vantrel::setHint(box,
                         notShown.isEmpty() ? QString::fromLatin1(kEffectBoxes[i].hint) : notShown);
    }
    const bool isTemplate = output.format == vantrel::OutputFormat::Template;
    // Points at the strings inside the model instead of copying them; output is a reference to the
    // model's own options.
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {edTemplateElement, &output.templateElement},
        {edTemplateBegin, &output.templateBegin},
        {edTemplateEnd, &output.templateEnd}};
    for (const auto& [edit, text] : texts) {
        const QString shown = QString::fromStdString(*text);
        // As with the BBCode texts, an unchanged field is not set again, so the cursor stays where
        // the user is typing.
        if (edit->text() != shown) {
            const QSignalBlocker quiet(edit);
            edit->setText(shown);
        }
        edit->setEnabled(isTemplate);
    }
    for (QLabel* label : {lblTemplateElement, lblTemplateBegin, lblTemplateEnd}) {
        label->setEnabled(isTemplate);
    }
    // While the element cannot be used, pointing at it tells why.
    const QString problem = vantrel::TemplateProblem(output);
    vantrel::setHint(edTemplateElement, problem.isEmpty() ? kTemplateElementHint : problem);
}

// Words every control that deals with the pane's text. It touches the copy menu item, the toolbar
// buttons and the splitter as well, so all of these must have been created before.
void TfmMain::showOutputCaption() {
    // The format of the text now in the pane, not the one selected in the list. With AutoColorize
    // off, choosing BBCode over an HTML result enables the BBCode fields at once, while the
    // caption goes on saying HTML until a pass has run.
    const vantrel::OutputFormat format = m_model.PaneFormat();
    // This label has no member of its own, so it is found by the object name that createHtmlPane
    // gives it. The result is used unchecked: the two names have to match.
    auto* caption = pnlHTMLLabel->findChild<QLabel*>(QStringLiteral("pnlHTMLLabelCaption"));
    caption->setText(vantrel::OutputCaption(format, true));
    // The controls name what the pane holds, the accelerator too.
    const vantrel::PaneWords words = vantrel::WordsFor(format);
    // A new text makes the label register its shortcut anew, so the key follows the letter
    // underlined in the caption.
    lblHTMLcode->setText(words.accelerator);
    vantrel::setHint(memHTML, words.paneHint);
    vantrel::setHint(tbbCopyClipboard, words.copyHint);
    mitCopyHTML->setText(words.copyItem);
    mitCopyHTML->setStatusTip(words.copyItemHint);
    vantrel::setHint(spdDragCopy, words.dragHint);
    vantrel::setHint(tbbColorize, words.colorizeHint);
    vantrel::setHint(splHTMLPreview, words.splitterHint);
}
