#include "TfmMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

#include "ColorButton.h"
#include "HintDispatcher.h"
#include "InputTextEdit.h"
#include "UStatusBar.h"
#include "settings/SettingsStore.h"

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Vantrel"));
    setWindowIcon(QIcon(QStringLiteral(":/vantrel/icons/vantrel.svg")));
    // Only our own menu appears on the dock; Qt's toolbar-toggle menu would be foreign here.
    setContextMenuPolicy(Qt::NoContextMenu);
    // A starting size for window systems that do not maximize; the stored placement wins.
    resize(647, 515);

    createStatusBar();
    createToolbar();
    createPanes();
    createOptionsMenu();
    createPopups();

    // Every key in this window passes here before the focused control sees it.
    qApp->installEventFilter(this);
    createFormStorage();
    FormCreate();
    memInput->setFocus(Qt::OtherFocusReason);
}

TfmMain::~TfmMain() {
    // The program runs this before deleting the window; here only as a fallback, with nobody
    // left to show a failure to.
    try {
        WindowDestroying();
    } catch (const std::exception& failure) {
        qWarning("%s", failure.what());
    }
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

void TfmMain::FormCreate() {
    m_hints = new vantrel::HintDispatcher(this);
    connect(m_hints, &vantrel::HintDispatcher::hintChanged, this, &TfmMain::ShowAppHint);
    FHelpFile = HelpFilePathFor(QCoreApplication::applicationFilePath());
    FColorButtons.clear();
    loadStoredColors();
    SizeColorPane();
    fillFontList();
}

QString TfmMain::HelpFilePathFor(const QString& executablePath) {
    const qsizetype slash = executablePath.lastIndexOf(u'/');
    QString folder = executablePath.left(slash + 1);
    // Drop the trailing separator, unless it is the root's own (or doubled).
    if (folder.size() > 1 && folder.endsWith(u'/') && folder.at(folder.size() - 2) != u'/') {
        folder.chop(1);
    }
    // The root keeps its own separator, so its help file reads "//vtl.hlp" (still a valid path).
    return folder + QStringLiteral("/vtl.hlp");
}

void TfmMain::ShowAppHint(const QString& hint) {
    stbMain->setPanelText(hint);
}

QString TfmMain::FamilyName(const QString& listedName) {
    // Qt tells apart a family that several foundries make as "Family [Foundry]"; a browser
    // knows the family alone.
    static const QRegularExpression foundry(QStringLiteral("^(.+?) \\[[^\\[\\]]*\\]$"));
    const QRegularExpressionMatch match = foundry.match(listedName);
    return match.hasMatch() ? match.captured(1) : listedName;
}

QStringList TfmMain::FontListNames(const QStringList& families) {
    // The generic families Qt adds on top of the installed ones are no font a page can name.
    static const QStringList generic = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                                        QStringLiteral("Monospace")};
    QStringList names{QStringLiteral("Default")};
    for (const QString& listed : families) {
        const QString family = FamilyName(listed);
        if (!generic.contains(family, Qt::CaseInsensitive)) {
            names.append(family);
        }
    }
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QStringList unique;
    for (const QString& name : std::as_const(names)) {
        if (unique.isEmpty() ||
            QString::compare(unique.constLast(), name, Qt::CaseInsensitive) != 0) {
            unique.append(name);
        }
    }
    return unique;
}

void TfmMain::fillFontList() {
    ltbFonts->clear();
    ltbFonts->addItems(FontListNames(QFontDatabase::families()));
}

bool TfmMain::ownsWidget(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == this) {
            return true;
        }
    }
    return false;
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (spdDragCopy && watched == spdDragCopy &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        spdDragCopyMouseDown(static_cast<QMouseEvent*>(event)->buttons());
        return true;
    }
    if (scbColorList && (watched == scbColorList->viewport() || watched == colorListContent)) {
        if (type == QEvent::MouseButtonDblClick) {
            // A double-click on the row's empty area runs Colorize.
            mitColorizeClick();
            return true;
        }
        if (type == QEvent::Resize && watched == scbColorList->viewport()) {
            colorListContent->resize(colorListContent->width(), scbColorList->viewport()->height());
        }
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) {
        return QMainWindow::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 && key->key() != Qt::Key_F2) {
        return QMainWindow::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    const QWidget* modal = QApplication::activeModalWidget();
    if (!widget || !ownsWidget(widget) || (modal && modal != this)) {
        return QMainWindow::eventFilter(watched, event);
    }
    if (type == QEvent::ShortcutOverride) {
        // Claim the key so the menu item's F2 shortcut cannot fire as well: one press, one run.
        event->accept();
        return true;
    }
    FormKeyDown(key->key());
    return true;
}

void TfmMain::FormKeyDown(int key) {
    if (key == Qt::Key_F1) {
        mitHelpClick();
    } else if (key == Qt::Key_F2) {
        // A dropped pop-up panel stays open, so the user can change the size text and run
        // again; a message box closes it, and any other popup, when it has to appear.
        mitColorizeClick();
    }
}
