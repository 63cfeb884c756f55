#include "TfmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>

#include "ColorButton.h"
#include "ColorTextView.h"
#include "ExactTextEdit.h"
#include "FontList.h"
#include "FormStorage.h"
#include "GradientLibrary.h"
#include "HintDispatcher.h"
#include "InputTextEdit.h"
#include "MessageBox.h"
#include "PassPanes.h"
#include "UStatusBar.h"
#include "WindowDialogs.h"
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
    createRichCopyItem();
    createPopups();
    createOutputPopup();
    createFileItems();

    m_inputText = std::make_unique<vantrel::InputPaneText>(*memInput);
    m_model.LendInputText(m_inputText.get());
    m_passPanes = std::make_unique<vantrel::PassPanes>(*memHTML, *rePreview, *stbMain);
    followModel();
    showOptions();
    showOutputChoice();
    showSizeText();
    showBackground();
    showStayOnTop();

    // Every key in this window passes here before the focused control sees it.
    qApp->installEventFilter(this);
    createFormStorage();
    createGradientMenu();
    FormCreate();
    memInput->setFocus(Qt::OtherFocusReason);
}

TfmMain::~TfmMain() {
    // The program runs this before deleting the window; here only as a fallback, with nobody
    // left to show a failure to, and quietly: the buttons go with the window.
    const QSignalBlocker quiet(&m_model);
    if (const vantrel::Outcome outcome = WindowDestroying(); !outcome.ok()) {
        qWarning("%s", qPrintable(outcome.message()));
    }
    if (qApp) {
        qApp->removeEventFilter(this);
    }
    // The model goes before the widgets: nothing a widget does as it goes may reach it.
    m_model.LendInputText(nullptr);
    m_model.disconnect(this);
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
    }
}

void TfmMain::FormCreate() {
    m_hints = new vantrel::HintDispatcher(this);
    connect(m_hints, &vantrel::HintDispatcher::hintChanged, this, &TfmMain::ShowAppHint);
    m_helpFile = HelpFilePathFor(QCoreApplication::applicationFilePath());
    FColorButtons.clear();
    // The message waits for the first show, when it can be seen.
    FormStorage1->deferFailure(LoadCustomColors(vantrel::WindowSettings::ColorsKey));
    SizeColorPane();
    fillFontList();
}

// The widgets show what the model holds, whoever changed it.
void TfmMain::followModel() {
    using vantrel::WindowModel;
    connect(&m_model, &WindowModel::colorAdded, this, &TfmMain::colorAdded);
    connect(&m_model, &WindowModel::colorRemoved, this, &TfmMain::colorRemoved);
    connect(&m_model, &WindowModel::colorChanged, this, &TfmMain::colorChanged);
    connect(&m_model, &WindowModel::colorsReplaced, this, &TfmMain::colorsReplaced);
    connect(&m_model, &WindowModel::optionsChanged, this, &TfmMain::showOptions);
    connect(&m_model, &WindowModel::outputChanged, this, &TfmMain::showOutputChoice);
    connect(&m_model, &WindowModel::fontChoiceChanged, this, &TfmMain::showFontChoice);
    connect(&m_model, &WindowModel::sizeTextChanged, this, &TfmMain::showSizeText);
    connect(&m_model, &WindowModel::backgroundChanged, this, &TfmMain::showBackground);
    connect(&m_model, &WindowModel::stayOnTopChanged, this, &TfmMain::showStayOnTop);
    connect(&m_model, &WindowModel::passRunningChanged, this, &TfmMain::passRunningChanged);
    // The caption names the format of what the pane holds once a pass has filled it.
    connect(&m_model, &WindowModel::passRunningChanged, this, &TfmMain::showOutputCaption);
}

void TfmMain::showFailure(const vantrel::Outcome& outcome) {
    if (!outcome.ok()) {
        vantrel::MessageBox::showError(outcome.message());
    }
}

void TfmMain::closeEvent(QCloseEvent* event) {
    if (m_model.PassRunning()) {
        m_closeAfterPass = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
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

void TfmMain::fillFontList() {
    m_model.SetFontNames(vantrel::FontListNames(QFontDatabase::families()));
    ltbFonts->clear();
    ltbFonts->addItems(m_model.FontNames());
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
    if (RefusesOwnDrag(watched, event)) {
        return true;
    }
    if (scbColorList && (watched == scbColorList->viewport() || watched == m_colorListContent)) {
        if (type == QEvent::MouseButtonDblClick) {
            // A double-click on the row's empty area runs Colorize.
            mitColorizeClick();
            return true;
        }
        if (type == QEvent::Resize && watched == scbColorList->viewport()) {
            m_colorListContent->resize(m_colorListContent->width(),
                                       scbColorList->viewport()->height());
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
