// The font and option pop-ups: their panels, the controls in them, and the handlers of the font
// list, the size lists, the size text and the option boxes, which hand the user's choices to the
// model; and the controls following the model. Nothing here runs the Colorize pass.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "ColorTextView.h"
#include "Hint.h"
#include "PopupButton.h"
#include "PopupControls.h"
#include "PopupPanel.h"
#include "TfmMain.h"

namespace {

using vantrel::accelLabel;
using vantrel::optionBox;
using vantrel::popupPanel;

QComboBox* sizeList(const QString& name, const QStringList& items, int x, const QString& hint,
                    QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentIndex(-1);  // shows nothing until the user picks a size
    list->setGeometry(x, 25, 45, 21);
    list->setMaxVisibleItems(3);
    // Without this the style shows every item in a menu-like list and ignores the limit.
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    vantrel::setHint(list, hint);
    return list;
}

}  // namespace

void TfmMain::createPopups() {
    epopFonts = popupPanel(QStringLiteral("epopFonts"), QStringLiteral("Font Names"),
                           QSize(160, 120), this);
    ltbFonts = new QListWidget(epopFonts->contents());
    ltbFonts->setObjectName(QStringLiteral("ltbFonts"));
    ltbFonts->setGeometry(8, 8, 144, 104);
    ltbFonts->setFrameShape(QFrame::NoFrame);
    // Each name measured on its own: a long family name scrolls sideways instead of being cut.
    ltbFonts->setUniformItemSizes(false);
    ltbFonts->setTextElideMode(Qt::ElideNone);
    ltbFonts->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ltbFonts->setSortingEnabled(false);
    // Every change of the selection (mouse or arrow keys) applies the face; so does a click on
    // the name already selected.
    connect(ltbFonts, &QListWidget::currentRowChanged, this, &TfmMain::ltbFontsClick);
    connect(ltbFonts, &QListWidget::itemClicked, this, &TfmMain::ltbFontsClick);
    connect(ltbFonts, &QListWidget::itemDoubleClicked, this, &TfmMain::ltbFontsDblClick);
    connect(ltbFonts, &QListWidget::itemSelectionChanged, this, &TfmMain::ltbFontsClick);

    epopFontSize = popupPanel(QStringLiteral("epopFontSize"), QStringLiteral("Font Sizes"),
                              QSize(132, 92), this);
    QWidget* sizes = epopFontSize->contents();
    cmbFontSizeAbs = sizeList(
        QStringLiteral("cmbFontSizeAbs"),
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
         QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")},
        12, QStringLiteral("Selects a absolute fontsize."), sizes);
    cmbFontSizeRel = sizeList(
        QStringLiteral("cmbFontSizeRel"),
        {QStringLiteral("-6"), QStringLiteral("-5"), QStringLiteral("-4"), QStringLiteral("-3"),
         QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("+1"),
         QStringLiteral("+2"), QStringLiteral("+3"), QStringLiteral("+4"), QStringLiteral("+5"),
         QStringLiteral("+6")},
        75, QStringLiteral("Selects a relative fontsize."), sizes);
    bvlFontSize = new QFrame(sizes);
    bvlFontSize->setObjectName(QStringLiteral("bvlFontSize"));
    bvlFontSize->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bvlFontSize->setGeometry(12, 51, 108, 2);  // the top line of a 9-pixel bevel
    edSize = new QLineEdit(QStringLiteral("1"), sizes);
    edSize->setObjectName(QStringLiteral("edSize"));
    edSize->setGeometry(75, 59, 45, 21);
    vantrel::setHint(edSize, QStringLiteral("Changes actual text to insert in HTML Code."));
    lblFontAbs = accelLabel(QStringLiteral("lblFontAbs"), QStringLiteral("&Absolute"), {12, 8},
                            cmbFontSizeAbs, sizes);
    lblFontRel = accelLabel(QStringLiteral("lblFontRel"), QStringLiteral("&Relative"), {75, 8},
                            cmbFontSizeRel, sizes);
    lblFontSize = accelLabel(QStringLiteral("lblFontSize"), QStringLiteral("&Size text"), {12, 63},
                             edSize, sizes);
    QWidget::setTabOrder(cmbFontSizeAbs, cmbFontSizeRel);
    QWidget::setTabOrder(cmbFontSizeRel, edSize);
    connect(cmbFontSizeAbs, &QComboBox::currentIndexChanged, this, &TfmMain::cmbFontSizeAbsChange);
    connect(cmbFontSizeRel, &QComboBox::currentIndexChanged, this, &TfmMain::cmbFontSizeRelChange);
    connect(edSize, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_model.SetSizeText(text); });

    epopOptions =
        popupPanel(QStringLiteral("epopOptions"), QStringLiteral("Options"), QSize(129, 111), this);
    QWidget* options = epopOptions->contents();
    ckbIncName =
        optionBox(QStringLiteral("ckbIncName"), QStringLiteral("Include fontname"),
                  QStringLiteral("Include fontname when generating HTML-code."), 8, options);
    ckbIncSize =
        optionBox(QStringLiteral("ckbIncSize"), QStringLiteral("Include fontsize"),
                  QStringLiteral("Include fontsize when generating HTML-code."), 33, options);
    ckbIncludeQuote = optionBox(
        QStringLiteral("ckbIncludeQuote"), QStringLiteral("Use \" around text"),
        QStringLiteral("Generates \" (quotation mark) around text in tags."), 58, options);
    ckbAutoColorize = optionBox(
        QStringLiteral("ckbAutoColorize"), QStringLiteral("AutoColorize"),
        QStringLiteral("Update the HTML-code when changing affected controls."), 83, options);

    for (QCheckBox* box : {ckbIncName, ckbIncSize, ckbIncludeQuote, ckbAutoColorize}) {
        connect(box, &QCheckBox::toggled, this, &TfmMain::optionToggled);
    }

    ebtFontName->setPopupPanel(epopFonts);
    ebtFontSize->setPopupPanel(epopFontSize);
    ebtOptions->setPopupPanel(epopOptions);
}

namespace {
// The name the list shows chosen: its current one, when that is selected.
std::optional<qsizetype> ListedChoice(const QListWidget& list) {
    const QListWidgetItem* item = list.currentItem();
    return item && item->isSelected() ? std::optional<qsizetype>(list.row(item)) : std::nullopt;
}
}  // namespace

void TfmMain::ltbFontsClick() {
    m_model.ChooseFont(ListedChoice(*ltbFonts));
    // Only the face changes: every character keeps its own colour and size.
    rePreview->setFace(m_model.FontName());
    rePreview->scrollToStart();
}

void TfmMain::showFontChoice() {
    const std::optional<qsizetype> chosen = m_model.ChosenFont();
    // What a click in the list chose already shows; only a choice made elsewhere moves it.
    if (ListedChoice(*ltbFonts) != chosen) {
        const QSignalBlocker quiet(ltbFonts);
        if (chosen) {
            ltbFonts->setCurrentRow(int(*chosen));
        } else {
            ltbFonts->setCurrentRow(-1);
            ltbFonts->clearSelection();
        }
    }
    // The preview's face follows the choice, as it does a click in the list.
    rePreview->setFace(m_model.FontName());
}

void TfmMain::ltbFontsDblClick() {
    // The first click has applied the font already.
    epopFonts->closePanel();
}

void TfmMain::cmbFontSizeAbsChange() {
    if (cmbFontSizeAbs->currentIndex() >= 0) {
        m_model.SetSizeText(cmbFontSizeAbs->currentText());
    }
}

void TfmMain::cmbFontSizeRelChange() {
    if (cmbFontSizeRel->currentIndex() >= 0) {
        m_model.SetSizeText(cmbFontSizeRel->currentText());
    }
}

void TfmMain::showSizeText() {
    if (edSize->text() != m_model.SizeText()) {
        edSize->setText(m_model.SizeText());
    }
}

void TfmMain::optionToggled() {
    vantrel::OutputOptions options;
    options.includeName = ckbIncName->isChecked();
    options.includeSize = ckbIncSize->isChecked();
    options.quote = ckbIncludeQuote->isChecked();
    options.autoColorize = ckbAutoColorize->isChecked();
    if (!m_model.SetOptions(options)) {
        showOptions();  // a pass runs: the boxes keep showing what it uses
    }
}

void TfmMain::showOptions() {
    const vantrel::OutputOptions& options = m_model.Options();
    const std::pair<QCheckBox*, bool> boxes[] = {{ckbIncName, options.includeName},
                                                 {ckbIncSize, options.includeSize},
                                                 {ckbIncludeQuote, options.quote},
                                                 {ckbAutoColorize, options.autoColorize}};
    for (const auto& [box, on] : boxes) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    }
}
