/*
 * Builds a modal box of fixed size by hand, without layout managers: the constructor creates each
 * widget at pixel coordinates and Qt's parent ownership frees them. The texts and targets of the
 * two links come from AboutLinks, and the public label pointers let an opener replace texts before
 * showing the box. Label sizes are refreshed and the box is centred when it is shown, so changes
 * made in between still fit. Both the close button and the accepted keys end in spCloseClick.
 */
#include "TfrmAbout.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include "AboutLinks.h"
#include "UrlLabel.h"

TfrmAbout::TfrmAbout(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About..."));
    setModal(true);
    // The layout is placed to the pixel for an 8-point (11-pixel) sans-serif font of the narrow
    // classic kind; DejaVu Sans at that size would run past the panel.
    QFont small = font();
    // Qt takes the first family that is installed; the font in use before stays last as the
    // fallback.
    small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("Arial"), small.family()});
    // A size in pixels keeps the text in step with the pixel coordinates whatever the screen's
    // DPI. The font must be set before any label is made, because addLabel measures the text with
    // it.
    small.setPixelSize(11);
    setFont(small);
    // Leaves a 10-pixel margin: the panel ends at 52 + 230 = 282 of 292 across, the button at 275
    // + 25 = 300 of 310 down.
    setFixedSize(292, 310);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(10, 10, 34, 34);

    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(11, 11, 32, 32);
    // Without an owner the icon stays null, and the application's icon is used below.
    QIcon icon = owner ? owner->window()->windowIcon() : QIcon();
    if (icon.isNull()) {
        icon = QApplication::windowIcon();
    }
    imgIcon->setPixmap(icon.pixmap(32, 32));

    pnlAbout = new QFrame(this);
    pnlAbout->setObjectName(QStringLiteral("pnlAbout"));
    pnlAbout->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlAbout->setGeometry(52, 10, 230, 255);

    lblProgramName = addLabel(pnlAbout, "lblProgramName", QStringLiteral("Vantrel"), 10, 10);
    // The label was sized for the regular weight, so the bold text may need more width; showEvent
    // measures it again.
    QFont bold = lblProgramName->font();
    bold.setBold(true);
    lblProgramName->setFont(bold);
    lblReleaseDate = addLabel(pnlAbout, "lblReleaseDate", QStringLiteral("Release date"), 10, 28);
    lblAuthor = addLabel(pnlAbout, "lblAuthor",
                         QStringLiteral("Author: The Vantrel developers, Kestrova"), 10, 64);
    lblPressF1 = addLabel(pnlAbout, "lblPressF1",
                          QStringLiteral("Press F1 in main window to get Help"), 10, 82);

    bvlHorzLine = new QFrame(pnlAbout);
    bvlHorzLine->setObjectName(QStringLiteral("bvlHorzLine"));
    bvlHorzLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bvlHorzLine->setGeometry(10, 103, 210, 2);

    lblWebPage = addLabel(pnlAbout, "lblWebPage", QStringLiteral("Homepage:"), 10, 109);
    URLLabel1 = new vantrel::UrlLabel(pnlAbout);
    URLLabel1->setObjectName(QStringLiteral("URLLabel1"));
    URLLabel1->setText(vantrel::AboutLinks::homePage());
    URLLabel1->setUrl(vantrel::AboutLinks::homePageUrl());
    URLLabel1->setHint(QStringLiteral("Visit the Vantrel homepage."));
    URLLabel1->move(20, 128);
    URLLabel1->adjustSize();

    lblEmail = addLabel(pnlAbout, "lblEmail", QStringLiteral("Email:"), 10, 148);
    URLLabel2 = new vantrel::UrlLabel(pnlAbout);
    URLLabel2->setObjectName(QStringLiteral("URLLabel2"));
    URLLabel2->setText(vantrel::AboutLinks::contactAddress());
    // The visible text is the bare address, while the link also carries the subject.
    URLLabel2->setUrl(vantrel::AboutLinks::mailUrl());
    URLLabel2->setHint(QStringLiteral("Send me an email (please do :)"));
    URLLabel2->move(20, 167);
    URLLabel2->adjustSize();

    bvlHorzLine2 = new QFrame(pnlAbout);
    bvlHorzLine2->setObjectName(QStringLiteral("bvlHorzLine2"));
    bvlHorzLine2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bvlHorzLine2->setGeometry(10, 188, 210, 2);

    lblThanks = addLabel(pnlAbout, "lblThanks", QStringLiteral("Special thanks to:"), 10, 194);
    lblName1 =
        addLabel(pnlAbout, "lblName1", QStringLiteral("Our testers, our translators,"), 20, 213);
    lblName2 = addLabel(pnlAbout, "lblName2", QStringLiteral("Our packagers & our users"), 20, 232);

    spClose = new QToolButton(this);
    spClose->setObjectName(QStringLiteral("spClose"));
    spClose->setText(QStringLiteral("&Close"));
    spClose->setAutoRaise(true);  // border only under the pointer
    // Clicking or tabbing can't give the button the focus, so it doesn't take key presses away
    // from the dialog.
    spClose->setFocusPolicy(Qt::NoFocus);
    spClose->setGeometry(211, 275, 71, 25);
    connect(spClose, &QToolButton::clicked, this, &TfrmAbout::spCloseClick);
}

// Positions are relative to `parent`, which owns the label. Plain text format stops Qt from
// reading markup in a text set later.
QLabel* TfrmAbout::addLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Ends a modal run with the Rejected result and hides the box without deleting it.
void TfrmAbout::spCloseClick() {
    reject();
}

// QDialog's own handler isn't called, which turns off its default handling of Enter and Escape.
void TfrmAbout::keyPressEvent(QKeyEvent* event) {
    FormKeyPress(event);
}

void TfrmAbout::FormKeyPress(QKeyEvent* event) {
    // Alt+C normally arrives as the button's own shortcut; taking it here too keeps it working
    // where a platform turns mnemonics off. Ctrl+C is a command, not the letter.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && !command)) {
        event->accept();
        spCloseClick();
        return;
    }
    event->accept();  // any other key does nothing (and Enter must not pick a default button)
}

void TfrmAbout::showEvent(QShowEvent* event) {
    // Labels the opener changed since construction must show their whole new text.
    lblProgramName->adjustSize();
    lblReleaseDate->adjustSize();
    if (QScreen* screen = this->screen()) {
        QRect area = screen->availableGeometry();
        // Centres on the area left free by panels and taskbars: with 1920 x 1080 free at the
        // origin, (959, 539) - (145, 154) puts the box at (814, 385). It must come before the base
        // call, since QDialog picks a position itself for a window not yet moved.
        move(area.center() - rect().center());
    }
    QDialog::showEvent(event);
}
