// The status bar: hint panel, and the drag, copy and stay-on-top buttons on panel 1.

#include <QToolButton>

#include "Hint.h"
#include "StayOnTop.h"
#include "TfmMain.h"
#include "UStatusBar.h"

namespace {
QToolButton* statusButton(const QString& name, const QString& icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(QIcon(QStringLiteral(":/vantrel/icons/") + icon));
    button->setIconSize(QSize(14, 14));
    button->setGeometry(0, 2, 18, 17);
    return button;
}
}  // namespace

void TfmMain::createStatusBar() {
    stbMain = new TUStatusBar(this);
    stbMain->setObjectName(QStringLiteral("stbMain"));
    setStatusBar(stbMain);

    spdDragCopy =
        statusButton(QStringLiteral("spdDragCopy"), QStringLiteral("dragcopy.svg"), stbMain);
    vantrel::setHint(spdDragCopy, QStringLiteral("Drag HTML directly into your documents."));
    // A press, not a click, starts the drag: the window watches the button's mouse presses.
    spdDragCopy->installEventFilter(this);
    spdCopy = statusButton(QStringLiteral("spdCopy"), QStringLiteral("copy.svg"), stbMain);
    connect(spdCopy, &QToolButton::clicked, this, &TfmMain::CopyHTMLToClipboard);
    spdStayOnTop = statusButton(QStringLiteral("spdStayOnTop"), QString(), stbMain);
    spdStayOnTop->setIcon(
        vantrel::StayOnTop::pinPicture(false));  // UpdateStayOnTop keeps it in step
    spdStayOnTop->setCheckable(true);
    // The pin sits at the button's left edge rather than centred.
    spdStayOnTop->setStyleSheet(QStringLiteral("QToolButton { padding-left: 0px; }"));
    vantrel::setHint(spdStayOnTop, QStringLiteral("Keeps window on top of all others."));
    connect(spdStayOnTop, &QToolButton::clicked, this, &TfmMain::mitStayOnTopClick);

    connect(stbMain, &TUStatusBar::resized, this, &TfmMain::stbMainResize);
    stbMainResize();
}

void TfmMain::stbMainResize() {
    const int width = stbMain->width();
    const int height = stbMain->height();
    // Panel 0 takes what panel 1 and the size grip (as wide as the bar is high) leave.
    const int panel0 = width - stbMain->panel1Width() - height;
    stbMain->setPanel0Width(panel0);
    spdDragCopy->move(panel0 + 3, spdDragCopy->y());
    spdCopy->move(spdDragCopy->x() + 19, spdCopy->y());
    spdStayOnTop->move(spdCopy->x() + 19, spdStayOnTop->y());
}
