// The dockable command toolbar on the right edge.

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "CaptionedToolBar.h"
#include "ColorButton.h"
#include "Hint.h"
#include "PopupButton.h"
#include "TfmMain.h"

namespace {
// Builds the vertical command toolbar, whose buttons and separators appear from top to bottom in
// the order they are added. Plain buttons are wired straight to handlers of the window, while the
// others open a menu or a panel that is attached elsewhere. The button pointers are stored in the
// window, and createPopups calls setPopupPanel through three of them, so createToolbar has to run
// before it.
template <typename Button = QToolButton>
Button* commandButton(const QString& name, const QString& icon, const QString& hint, QSize size,
                      QWidget* parent) {
    // Button is QToolButton unless the caller names another type, such as PopupButton. That type
    // must be constructible from a parent widget and offer the QToolButton setters used below; the
    // typed return spares callers a cast.
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, for example in the text being edited.
    button->setFocusPolicy(Qt::NoFocus);
    // The icon argument is a bare file name: "copy.svg" becomes ":/vantrel/icons/copy.svg" in the
    // Qt resources.
    button->setIcon(QIcon(QStringLiteral(":/vantrel/icons/") + icon));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(size);
    vantrel::setHint(button, hint);
    return button;
}

// The toolbar creates and owns the separator's action; the name is set on that action, not on a
// widget.
void addSeparator(QToolBar* toolbar, const QString& name) {
    toolbar->addSeparator()->setObjectName(name);
}
}  // namespace

void TfmMain::createToolbar() {
    toolbarCommands = new vantrel::CaptionedToolBar(QStringLiteral("Commands"), this);
    toolbarCommands->setObjectName(QStringLiteral("toolbarCommands"));
    toolbarCommands->setOrientation(Qt::Vertical);
    // The right edge is the one place it can dock; dragged elsewhere, it floats.
    toolbarCommands->setAllowedAreas(Qt::RightToolBarArea);
    toolbarCommands->setMovable(true);
    toolbarCommands->setFloatable(true);
    // With this policy a right click emits the signal connected next, instead of reaching the main
    // window's own menu for showing and hiding toolbars.
    toolbarCommands->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in toolbar coordinates, but popup() expects screen coordinates.
    // pomOptions is read when the signal fires, so the menu may be created after this connection.
    connect(toolbarCommands, &QToolBar::customContextMenuRequested, this,
            [this](const QPoint& pos) { pomOptions->popup(toolbarCommands->mapToGlobal(pos)); });
    addToolBar(Qt::RightToolBarArea, toolbarCommands);

    btnBack = new vantrel::ColorButton(toolbarCommands);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    // White is set before colorChanged is connected below, so this initial value cannot call
    // btnBackColorChange while the window is still being built.
    btnBack->setColor(Qt::white);
    btnBack->setFixedSize(32, 21);
    btnBack->setFocusPolicy(Qt::NoFocus);
    vantrel::setHint(btnBack, QStringLiteral("Backgroundcolor in Fade preview."));
    connect(btnBack, &vantrel::ColorButton::colorChanged, this, &TfmMain::btnBackColorChange);
    toolbarCommands->addWidget(btnBack);
    addSeparator(toolbarCommands, QStringLiteral("ToolbarSep974"));

    tbbColorize = commandButton(QStringLiteral("tbbColorize"), QStringLiteral("colorize.svg"),
                                QStringLiteral("Generate HTML-code & update preview."),
                                QSize(32, 22), toolbarCommands);
    connect(tbbColorize, &QToolButton::clicked, this, &TfmMain::mitColorizeClick);
    toolbarCommands->addWidget(tbbColorize);
    addSeparator(toolbarCommands, QStringLiteral("ToolbarSep971"));

    tbbCopyClipboard = commandButton(QStringLiteral("tbbCopyClipboard"), QStringLiteral("copy.svg"),
                                     QStringLiteral("Copy HTML-code to Clipboard."), QSize(32, 22),
                                     toolbarCommands);
    // The same handler as the status bar's spdCopy, so a change to it affects both buttons.
    connect(tbbCopyClipboard, &QToolButton::clicked, this, &TfmMain::CopyHTMLToClipboard);
    toolbarCommands->addWidget(tbbCopyClipboard);
    // Open, the two saves and the formatted copy; its menu gets them with the file commands.
    ebtFiles = commandButton(
        QStringLiteral("ebtFiles"), QStringLiteral("files.svg"),
        QStringLiteral("Opens a text file, saves the result or a web page, copies colored text."),
        QSize(32, 25), toolbarCommands);
    // The menu opens on the press itself, with no delay and no separate click action.
    ebtFiles->setPopupMode(QToolButton::InstantPopup);
    toolbarCommands->addWidget(ebtFiles);
    addSeparator(toolbarCommands, QStringLiteral("ToolbarSep972"));

    // The pop-up buttons; their panels (font list, size, options, output) drop down from them.
    ebtFontName = commandButton<vantrel::PopupButton>(
        QStringLiteral("ebtFontName"), QStringLiteral("fontname.svg"),
        QStringLiteral("Changes font used in text."), QSize(32, 25), toolbarCommands);
    toolbarCommands->addWidget(ebtFontName);
    ebtFontSize = commandButton<vantrel::PopupButton>(
        QStringLiteral("ebtFontSize"), QStringLiteral("fontsize.svg"),
        QStringLiteral("Changes fontsize used in text."), QSize(32, 25), toolbarCommands);
    toolbarCommands->addWidget(ebtFontSize);
    ebtOptions = commandButton<vantrel::PopupButton>(
        QStringLiteral("ebtOptions"), QStringLiteral("options.svg"),
        QStringLiteral("Changes various options."), QSize(32, 25), toolbarCommands);
    toolbarCommands->addWidget(ebtOptions);
    ebtOutput = commandButton<vantrel::PopupButton>(
        QStringLiteral("ebtOutput"), QStringLiteral("output.svg"),
        QStringLiteral("Changes the kind of code generated."), QSize(32, 25), toolbarCommands);
    toolbarCommands->addWidget(ebtOutput);
    // Its menu (the gradients and the palette commands) is filled once the settings are read.
    ebtGradients = commandButton(QStringLiteral("ebtGradients"), QStringLiteral("gradients.svg"),
                                 QStringLiteral("Replaces the colors with a gradient."),
                                 QSize(32, 25), toolbarCommands);
    // With its drop-down mark, as the pop-up buttons above carry theirs.
    ebtGradients->setPopupMode(QToolButton::InstantPopup);
    toolbarCommands->addWidget(ebtGradients);
    addSeparator(toolbarCommands, QStringLiteral("ToolbarSep973"));

    tbbHelp =
        commandButton(QStringLiteral("tbbHelp"), QStringLiteral("help.svg"),
                      QStringLiteral("Information about Vantrel."), QSize(32, 22), toolbarCommands);
    connect(tbbHelp, &QToolButton::clicked, this, &TfmMain::tbbHelpClick);
    // Added last, so it sits at the bottom; when the toolbar is too short for its content, Qt
    // moves the items at this end into the extension pop-up first.
    toolbarCommands->addWidget(tbbHelp);
}
