// The four panes of the client area, top to bottom: colours, input, HTML, preview.

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ColorTextView.h"
#include "ExactTextEdit.h"
#include "Hint.h"
#include "InputTextEdit.h"
#include "PanelSplitter.h"
#include "RepeatToolButton.h"
#include "TfmMain.h"

namespace {
// Builds the widgets of the window's client area and works out the heights that depend on the
// style or the window. createPanes makes the container pnlInputs first, because createPane parents
// each pane to it, then lets one method per pane fill the pane in and stacks the results. The
// colour, input and preview panes have fixed heights, so the HTML pane takes whatever the window
// has left. The splitter above the preview asks previewMaximumHeight how far it may go.
// SizeColorPane works on widgets made by createColorPane, so it can run only after that.
constexpr int kPaneBorder = 8;
constexpr int kCaptionHeight = 19;
constexpr int kColorCaptionHeight = 16;
// Less the two borders of 8 and the caption of 19, this leaves 48 pixels for the frame and the
// edit.
constexpr int kInputPaneHeight = 83;
constexpr int kPreviewDesignHeight = 109;
// Two buttons of 45 pixels side by side and one pixel at either edge: 1 + 45 + 45 + 1.
constexpr int kControlColorsWidth = 92;
constexpr int kHtmlCharsWidth = 96;  // the least; a longer count widens it leftwards
// Two buttons of 13 pixels and one pixel at either edge: 1 + 13 + 13 + 1.
constexpr int kPreviewControlsWidth = 28;

// QLabel takes no accelerator from rich text, so a caption only underlines its letter with a u
// tag; the key itself comes from a label made by accelLabel.
QLabel* captionLabel(const QString& name, const QString& richText, QWidget* parent) {
    auto* label = new QLabel(richText, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The accelerator of a caption works through a label the user never sees: zero-sized but
// "visible" to Qt, since Qt ignores the shortcuts of hidden widgets.
QLabel* accelLabel(const QString& name, const QString& text, QWidget* buddy, QWidget* parent) {
    // The text must stay plain with its ampersand: that is what makes QLabel register the
    // shortcut, which then moves the focus to the buddy. The buddy has to exist already, so
    // callers create the edit first.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    label->setGeometry(0, 0, 0, 0);
    return label;
}
}  // namespace

// Makes an empty sunken pane whose layout is a QVBoxLayout. The pane methods cast layout() back to
// that type without a check, so another kind of layout here would break all four of them.
QFrame* TfmMain::createPane(const QString& name) {
    auto* pane = new QFrame(pnlInputs);
    pane->setObjectName(name);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setLineWidth(1);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(kPaneBorder, kPaneBorder, kPaneBorder, kPaneBorder);
    layout->setSpacing(0);
    return pane;
}

// The strip starts without a parent; it gets one when the caller adds it to the pane's layout, so
// a strip that is never added would have no owner.
QWidget* TfmMain::createCaptionStrip(const QString& name, const QString& text, int height) {
    auto* strip = captionLabel(name, text, nullptr);
    strip->setFixedHeight(height);
    return strip;
}

void TfmMain::createPanes() {
    // Has to come before the pane methods, since createPane uses pnlInputs as the parent of every
    // pane.
    pnlInputs = new QWidget(this);
    pnlInputs->setObjectName(QStringLiteral("pnlInputs"));
    auto* layout = new QVBoxLayout(pnlInputs);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(pnlInputs);

    createColorPane();
    createInputPane();
    createHtmlPane();
    createPreviewPane();

    // The order of these calls, not the order of creation, decides what stands above what. The
    // splitter goes directly between the two panes it divides.
    layout->addWidget(pnlColors);
    layout->addWidget(pnlInput);
    // The only stretch factor in the column: extra window height goes to the HTML pane, and a
    // taller preview takes its height from there.
    layout->addWidget(pnlHTML, 1);
    layout->addWidget(splHTMLPreview);
    layout->addWidget(pnlPreview);
}

void TfmMain::createColorPane() {
    pnlColors = createPane(QStringLiteral("pnlColors"));
    auto* paneLayout = static_cast<QVBoxLayout*>(pnlColors->layout());
    pnlColorsCaption = createCaptionStrip(QStringLiteral("pnlColorsCaption"),
                                          QStringLiteral("Color list"), kColorCaptionHeight);
    paneLayout->addWidget(pnlColorsCaption);

    // The row holds the list, a gap and the button panel side by side under the caption; only the
    // list stretches, so a wider window shows more colours.
    auto* row = new QWidget(pnlColors);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    paneLayout->addWidget(row, 1);

    pnlList = new QFrame(row);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    pnlList->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* listLayout = new QVBoxLayout(pnlList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    scbColorList = new QScrollArea(pnlList);
    scbColorList->setObjectName(QStringLiteral("scbColorList"));
    scbColorList->setFrameShape(QFrame::NoFrame);
    // The content keeps the size it is given instead of following the viewport. Once it is wider
    // than the viewport the horizontal bar appears, and SizeColorPane reserves the height for that
    // bar.
    scbColorList->setWidgetResizable(false);
    scbColorList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scbColorList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scbColorList->setBackgroundRole(QPalette::Button);
    scbColorList->viewport()->setBackgroundRole(QPalette::Button);
    vantrel::setHint(scbColorList, QStringLiteral("List of Colors to use in colorize. Right-click "
                                                  "for gradients, files and more commands."));
    // Created without a parent because setWidget hands it to the scroll area, which deletes it.
    m_colorListContent = new QWidget;
    m_colorListContent->setObjectName(QStringLiteral("colorListContent"));
    m_colorListContent->setBackgroundRole(QPalette::Button);
    // With no colours yet the content is just the margin in both directions.
    m_colorListContent->resize(ColorMargin, ColorMargin);
    scbColorList->setWidget(m_colorListContent);
    // Both are watched because the content covers only its own size: a mouse event beyond it
    // reaches the viewport, one on it reaches the content first.
    scbColorList->viewport()->installEventFilter(this);
    m_colorListContent->installEventFilter(this);
    listLayout->addWidget(scbColorList);
    rowLayout->addWidget(pnlList, 1);

    pnlColorSplit = new QWidget(row);
    pnlColorSplit->setObjectName(QStringLiteral("pnlColorSplit"));
    pnlColorSplit->setFixedWidth(8);
    rowLayout->addWidget(pnlColorSplit);

    pnlControlColors = new QFrame(row);
    pnlControlColors->setObjectName(QStringLiteral("pnlControlColors"));
    pnlControlColors->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlControlColors->setFixedWidth(kControlColorsWidth);
    rowLayout->addWidget(pnlControlColors);

    pnlNumColorsCaption = new QLabel(QStringLiteral("Colors"), pnlControlColors);
    pnlNumColorsCaption->setObjectName(QStringLiteral("pnlNumColorsCaption"));
    // Works on a copy of the label's own font, so that only the weight differs from the other
    // captions.
    QFont bold = pnlNumColorsCaption->font();
    bold.setBold(true);
    pnlNumColorsCaption->setFont(bold);
    pnlNumColorsCaption->setAlignment(Qt::AlignCenter);
    pnlNumColorsCaption->setGeometry(1, 1, kControlColorsWidth - 2, kColorCaptionHeight);

    // Both buttons start at y 17, right under the caption (1 + 16). The heights given here are
    // provisional: SizeColorPane replaces them with one common height, while x and width stay.
    tbbAddColor = new vantrel::RepeatToolButton(pnlControlColors);
    tbbAddColor->setObjectName(QStringLiteral("tbbAddColor"));
    tbbAddColor->setIcon(QIcon(QStringLiteral(":/vantrel/icons/add.svg")));
    tbbAddColor->setGeometry(1, 17, 45, 28);
    vantrel::setHint(tbbAddColor, QStringLiteral("Adds new color to colorlist."));
    connect(tbbAddColor, &vantrel::RepeatToolButton::repeatClicked, this,
            &TfmMain::tbbAddColorClick);

    tbbRemoveColor = new vantrel::RepeatToolButton(pnlControlColors);
    tbbRemoveColor->setObjectName(QStringLiteral("tbbRemoveColor"));
    tbbRemoveColor->setIcon(QIcon(QStringLiteral(":/vantrel/icons/remove.svg")));
    tbbRemoveColor->setGeometry(46, 17, 45, 32);
    vantrel::setHint(tbbRemoveColor, QStringLiteral("Removes last color from colorlist."));
    connect(tbbRemoveColor, &vantrel::RepeatToolButton::repeatClicked, this,
            &TfmMain::tbbRemoveColorClick);
}

void TfmMain::createInputPane() {
    pnlInput = createPane(QStringLiteral("pnlInput"));
    pnlInput->setFixedHeight(kInputPaneHeight);
    auto* paneLayout = static_cast<QVBoxLayout*>(pnlInput->layout());
    pnlInputTextCaption = createCaptionStrip(QStringLiteral("pnlInputTextCaption"),
                                             QStringLiteral("<u>I</u>nput Text"), kCaptionHeight);
    paneLayout->addWidget(pnlInputTextCaption);

    memInput = new vantrel::InputTextEdit(pnlInput);
    // The window reports long inserts through these signals: the first puts a notice in the status
    // bar, the second clears it, and the third tells that memory ran out.
    connect(memInput, &vantrel::InputTextEdit::longInsertStarting, this,
            &TfmMain::InputLongInsertStarting);
    connect(memInput, &vantrel::InputTextEdit::longInsertFinished, this,
            &TfmMain::InputLongInsertFinished);
    connect(memInput, &vantrel::InputTextEdit::insertFailed, this, &TfmMain::InsertFailed);
    memInput->setObjectName(QStringLiteral("memInput"));
    memInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memInput->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The designed text ends with a line break: 21 characters and CR LF.
    memInput->setExactText(QStringLiteral("<Type your text here>\r\n"));
    vantrel::setHint(memInput, QStringLiteral("Text you want to colorize."));
    paneLayout->addWidget(memInput, 1);
    lblInputLabelFocus = accelLabel(QStringLiteral("lblInputLabelFocus"),
                                    QStringLiteral("&Input Text"), memInput, pnlInput);
}

void TfmMain::createHtmlPane() {
    pnlHTML = createPane(QStringLiteral("pnlHTML"));
    auto* paneLayout = static_cast<QVBoxLayout*>(pnlHTML->layout());
    pnlHTMLLabel = new QWidget(pnlHTML);
    pnlHTMLLabel->setObjectName(QStringLiteral("pnlHTMLLabel"));
    pnlHTMLLabel->setFixedHeight(kCaptionHeight);
    auto* strip = new QHBoxLayout(pnlHTMLLabel);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    // showOutputCaption looks this label up by its object name to change the text with the output
    // format, so the name must be the same in both places. The stretch pushes the character count
    // to the right edge.
    strip->addWidget(captionLabel(QStringLiteral("pnlHTMLLabelCaption"),
                                  QStringLiteral("<u>H</u>TML Code"), pnlHTMLLabel),
                     1);
    // The starting text fits the still empty edit; from then on memHTMLChange rewrites it whenever
    // the exact text changes.
    pnlHTMLChars = new QLabel(QStringLiteral("0 Characters"), pnlHTMLLabel);
    pnlHTMLChars->setObjectName(QStringLiteral("pnlHTMLChars"));
    pnlHTMLChars->setMinimumWidth(kHtmlCharsWidth);
    pnlHTMLChars->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    strip->addWidget(pnlHTMLChars);
    paneLayout->addWidget(pnlHTMLLabel);

    memHTML = new vantrel::ExactTextEdit(pnlHTML);
    memHTML->setObjectName(QStringLiteral("memHTML"));
    memHTML->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memHTML->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The splitter may shrink this pane to 60 pixels, below the edit's natural minimum.
    memHTML->setMinimumHeight(1);
    vantrel::setHint(memHTML, QStringLiteral("The HTML-code to paste in your documents."));
    paneLayout->addWidget(memHTML, 1);
    connect(memHTML, &vantrel::ExactTextEdit::exactTextChanged, this, &TfmMain::memHTMLChange);
    connect(memHTML, &vantrel::ExactTextEdit::insertFailed, this, &TfmMain::InsertFailed);
    // The text is only a start: showOutputCaption replaces it, and the accelerator with it, to
    // suit the format the pane holds.
    lblHTMLcode =
        accelLabel(QStringLiteral("lblHTMLcode"), QStringLiteral("&HTML code"), memHTML, pnlHTML);
}

void TfmMain::createPreviewPane() {
    pnlPreview = createPane(QStringLiteral("pnlPreview"));
    pnlPreview->setFixedHeight(kPreviewDesignHeight);
    auto* paneLayout = static_cast<QVBoxLayout*>(pnlPreview->layout());

    pnlPreviewLabel = new QWidget(pnlPreview);
    pnlPreviewLabel->setObjectName(QStringLiteral("pnlPreviewLabel"));
    pnlPreviewLabel->setFixedHeight(kCaptionHeight);
    auto* strip = new QHBoxLayout(pnlPreviewLabel);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addWidget(captionLabel(QStringLiteral("pnlPreviewLabelCaption"),
                                  QStringLiteral("Fade preview"), pnlPreviewLabel),
                     1);
    // This holder has no layout, so the buttons keep their fixed places: x 1 to 14 and 14 to 27 in
    // a width of 28.
    pnlPreviewControls = new QWidget(pnlPreviewLabel);
    pnlPreviewControls->setObjectName(QStringLiteral("pnlPreviewControls"));
    pnlPreviewControls->setFixedWidth(kPreviewControlsWidth);
    strip->addWidget(pnlPreviewControls);
    tbbPreviewSizeDown = new vantrel::RepeatToolButton(pnlPreviewControls);
    tbbPreviewSizeDown->setObjectName(QStringLiteral("tbbPreviewSizeDown"));
    tbbPreviewSizeDown->setIcon(QIcon(QStringLiteral(":/vantrel/icons/sizedown.svg")));
    tbbPreviewSizeDown->setIconSize(QSize(9, 8));
    tbbPreviewSizeDown->setGeometry(1, 5, 13, 12);
    connect(tbbPreviewSizeDown, &vantrel::RepeatToolButton::repeatClicked, this,
            &TfmMain::tbbPreviewSizeDownClick);
    vantrel::setHint(tbbPreviewSizeDown, QStringLiteral("Decreases fontsize in preview."));
    tbbPreviewSizeUp = new vantrel::RepeatToolButton(pnlPreviewControls);
    tbbPreviewSizeUp->setObjectName(QStringLiteral("tbbPreviewSizeUp"));
    tbbPreviewSizeUp->setIcon(QIcon(QStringLiteral(":/vantrel/icons/sizeup.svg")));
    tbbPreviewSizeUp->setIconSize(QSize(9, 8));
    tbbPreviewSizeUp->setGeometry(14, 5, 13, 12);
    connect(tbbPreviewSizeUp, &vantrel::RepeatToolButton::repeatClicked, this,
            &TfmMain::tbbPreviewSizeUpClick);
    vantrel::setHint(tbbPreviewSizeUp, QStringLiteral("Increases fontsize in preview."));
    paneLayout->addWidget(pnlPreviewLabel);

    // The pane's own caption lies behind the preview and shows only while it is hidden.
    auto* stack = new QWidget(pnlPreview);
    auto* grid = new QGridLayout(stack);
    grid->setContentsMargins(0, 0, 0, 0);
    // Shares cell 0, 0 with the preview, so both get the same rectangle and hiding the preview
    // uncovers this text without moving anything.
    pnlPreviewCaption = new QLabel(QStringLiteral("Calculating... Please wait."), stack);
    pnlPreviewCaption->setObjectName(QStringLiteral("pnlPreviewCaption"));
    pnlPreviewCaption->setAlignment(Qt::AlignCenter);
    grid->addWidget(pnlPreviewCaption, 0, 0);

    rePreview = new vantrel::ColorTextView(stack);
    rePreview->setObjectName(QStringLiteral("rePreview"));
    // The preview takes the focus by mouse only; the Tab key passes it by.
    rePreview->setFocusPolicy(Qt::ClickFocus);
    rePreview->setFont(QFont(QStringLiteral("Arial"), 28));
    vantrel::setHint(rePreview, QStringLiteral("Preview of the generated fontfade."));
    grid->addWidget(rePreview, 0, 0);
    // Keeps the preview above the caption in the shared cell, whatever order the two were created
    // in.
    rePreview->raise();
    paneLayout->addWidget(stack, 1);

    // Needs pnlPreview, so it is made last, but it is a child of pnlInputs because it stands
    // between the panes and not inside one.
    splHTMLPreview = new vantrel::PanelSplitter(pnlPreview, pnlInputs);
    splHTMLPreview->setObjectName(QStringLiteral("splHTMLPreview"));
    splHTMLPreview->setMinSize(PreviewMinSize);
    // A function instead of a number, since the limit changes with the window's height and with
    // the colour pane's. Capturing this is fine: the splitter is a descendant of the window and
    // goes with it.
    splHTMLPreview->setMaximumFunction([this] { return previewMaximumHeight(); });
    vantrel::setHint(splHTMLPreview, QStringLiteral("Drag to adjust size of HTML/preview window."));
}

// With 500 pixels in all, a colour pane of 82, the input pane's 83 and a splitter of, say, 5, the
// preview may grow to 500 - 60 - 82 - 83 - 5 = 270.
int TfmMain::previewMaximumHeight() const {
    // What leaves the HTML pane its own 60 pixels.
    return pnlInputs->height() - PreviewMinSize - pnlColors->height() - pnlInput->height() -
           splHTMLPreview->height();
}

// Fits the colour pane to the style's scroll bar, so that the horizontal bar does not cover the
// colours.
void TfmMain::SizeColorPane() {
    int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scbColorList);
    // A style may report no extent at all; 8 pixels then stand in for it.
    if (scrollBar <= 0) {
        scrollBar = 8;
    }
    // For a bar of 16 pixels this is 16 + 16 + 16 + 34 = 82: borders and caption aside, the row
    // gets the bar and 34 more.
    const int height = scrollBar + 2 * kPaneBorder + pnlColorsCaption->height() + 34;
    pnlColors->setFixedHeight(height);
    // For that height of 82 the buttons get 82 - 16 - 16 - 20 = 30. They have no layout, so they
    // must be resized here each time the pane's height is set.
    const int buttons = height - pnlColorsCaption->height() - pnlNumColorsCaption->height() - 20;
    tbbAddColor->resize(tbbAddColor->width(), buttons);
    tbbRemoveColor->resize(tbbRemoveColor->width(), buttons);
}
