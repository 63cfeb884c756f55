// The controls of the font and option pop-up panels. The panels live hidden in the HTML pane
// until their toolbar buttons drop them down.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

#include "Hint.h"
#include "TfmMain.h"

namespace {
QWidget* popupPanel(const QString& name, QSize size, QWidget* host) {
    auto* panel = new QFrame(host);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->resize(size);
    panel->hide();
    return panel;
}

QCheckBox* optionBox(const QString& name, const QString& caption, const QString& hint, int y,
                     QWidget* panel) {
    auto* box = new QCheckBox(caption, panel);
    box->setObjectName(name);
    box->setChecked(true);
    box->setGeometry(12, y, 111, 17);
    vantrel::setHint(box, hint);
    return box;
}
}  // namespace

void TfmMain::createPopups() {
    epopFonts = popupPanel(QStringLiteral("epopFonts"), QSize(160, 120), pnlHTML);
    ltbFonts = new QListWidget(epopFonts);
    ltbFonts->setObjectName(QStringLiteral("ltbFonts"));
    ltbFonts->setGeometry(8, 8, 144, 104);
    ltbFonts->setFrameShape(QFrame::NoFrame);

    epopFontSize = popupPanel(QStringLiteral("epopFontSize"), QSize(132, 90), pnlHTML);
    cmbFontSizeAbs = new QComboBox(epopFontSize);
    cmbFontSizeAbs->setObjectName(QStringLiteral("cmbFontSizeAbs"));
    cmbFontSizeAbs->setGeometry(12, 25, 45, 21);
    cmbFontSizeRel = new QComboBox(epopFontSize);
    cmbFontSizeRel->setObjectName(QStringLiteral("cmbFontSizeRel"));
    cmbFontSizeRel->setGeometry(75, 25, 45, 21);
    edSize = new QLineEdit(QStringLiteral("1"), epopFontSize);
    edSize->setObjectName(QStringLiteral("edSize"));
    edSize->setGeometry(75, 59, 45, 21);
    vantrel::setHint(edSize, QStringLiteral("Changes actual text to insert in HTML Code."));

    epopOptions = popupPanel(QStringLiteral("epopOptions"), QSize(135, 110), pnlHTML);
    ckbIncName =
        optionBox(QStringLiteral("ckbIncName"), QStringLiteral("Include fontname"),
                  QStringLiteral("Include fontname when generating HTML-code."), 8, epopOptions);
    ckbIncSize =
        optionBox(QStringLiteral("ckbIncSize"), QStringLiteral("Include fontsize"),
                  QStringLiteral("Include fontsize when generating HTML-code."), 33, epopOptions);
    ckbIncludeQuote = optionBox(
        QStringLiteral("ckbIncludeQuote"), QStringLiteral("Use \" around text"),
        QStringLiteral("Generates \" (quotation mark) around text in tags."), 58, epopOptions);
    ckbAutoColorize = optionBox(
        QStringLiteral("ckbAutoColorize"), QStringLiteral("AutoColorize"),
        QStringLiteral("Update the HTML-code when changing affected controls."), 83, epopOptions);
}
