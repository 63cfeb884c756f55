// The popup menu of the colour list and the toolbar dock.

#include <QAction>
#include <QMenu>
#include <QScrollArea>

#include "TfmMain.h"

void TfmMain::createOptionsMenu() {
    pomOptions = new QMenu(this);
    pomOptions->setObjectName(QStringLiteral("pomOptions"));

    mitColorize = pomOptions->addAction(QStringLiteral("Colorize"));
    mitColorize->setObjectName(QStringLiteral("mitColorize"));
    QFont bold = mitColorize->font();
    bold.setBold(true);
    mitColorize->setFont(bold);
    pomOptions->setDefaultAction(mitColorize);
    // F2 is shown beside the item; the key itself is taken by the window's key handler, so
    // the shortcut is bound to the menu only and never fires on its own.
    mitColorize->setShortcut(QKeySequence(Qt::Key_F2));
    mitColorize->setShortcutContext(Qt::WidgetShortcut);
    mitColorize->setShortcutVisibleInContextMenu(true);
    connect(mitColorize, &QAction::triggered, this, &TfmMain::mitColorizeClick);

    pomOptions->addSeparator()->setObjectName(QStringLiteral("N2"));

    mitCopyHTML = pomOptions->addAction(QStringLiteral("&Copy HTML Code"));
    mitCopyHTML->setObjectName(QStringLiteral("mitCopyHTML"));
    mitCopyHTML->setStatusTip(QStringLiteral("Copies HTML Code to Clipboard."));
    connect(mitCopyHTML, &QAction::triggered, this, &TfmMain::CopyHTMLToClipboard);

    mitStayOnTop = pomOptions->addAction(QStringLiteral("Stay on &Top"));
    mitStayOnTop->setObjectName(QStringLiteral("mitStayOnTop"));
    mitStayOnTop->setCheckable(true);
    connect(mitStayOnTop, &QAction::triggered, this, &TfmMain::mitStayOnTopClick);

    pomOptions->addSeparator()->setObjectName(QStringLiteral("N1"));

    mitHelp = pomOptions->addAction(QStringLiteral("&Help"));
    mitHelp->setObjectName(QStringLiteral("mitHelp"));
    connect(mitHelp, &QAction::triggered, this, &TfmMain::mitHelpClick);

    scbColorList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(scbColorList, &QScrollArea::customContextMenuRequested, this,
            [this](const QPoint& pos) { pomOptions->popup(scbColorList->mapToGlobal(pos)); });
}
