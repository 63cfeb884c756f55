#pragma once
// The program's one window: colour list, input text, HTML output, preview, the dockable command
// toolbar, the status bar and the popup menu. Built in small steps, one file per concern.

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollArea;
class QTextEdit;
class QToolBar;
class QToolButton;
class TUStatusBar;
class PopupButton;
class PopupPanel;

namespace vantrel {
class ColorButton;
class ColorTextView;
class ExactTextEdit;
class FormStorage;
class SettingsStore;
class HintDispatcher;
class InputTextEdit;
class PanelSplitter;
class RepeatToolButton;
}  // namespace vantrel

class TfmMain : public QMainWindow {
    Q_OBJECT
  public:
    // Colour buttons stand 49 pixels apart (45 wide plus a 4-pixel gap) after a 4-pixel margin.
    static constexpr int ColorPitch = 49;
    static constexpr int ColorMargin = 4;
    static constexpr int PreviewMinSize = 60;
    static constexpr int DefaultPreviewSize = 18;

    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    // --- Start-up (TfmMain.cpp)
    void FormCreate();
    void ShowAppHint(const QString& hint);
    QString helpFile() const { return FHelpFile; }
    // The help file path for an executable: its folder and "/vtl.hlp", the root keeping its "/".
    static QString HelpFilePathFor(const QString& executablePath);

    // --- Keys (TfmMain.cpp): F1 and F2 wherever the focus is inside this window.
    void FormKeyDown(int key);

    // --- Status bar (TfmMainStatusBar.cpp)
    void stbMainResize();

    // --- Colour list (TfmMainColorList.cpp)
    void AddColor();
    void AddColorValue(const QColor& color);
    void RemoveColor();
    void tbbAddColorClick();
    void tbbRemoveColorClick();
    void gListColorChange();
    const QList<vantrel::ColorButton*>& colorButtons() const { return FColorButtons; }
    QList<QColor> colorValues() const;
    void SizeColorPane();

    // --- Colorize (TfmMainColorize.cpp)
    void mitColorizeClick();
    void DoMultipleFade();
    bool autoColorize() const;
    void btnBackColorChange();
    void tbbPreviewSizeDownClick();
    void tbbPreviewSizeUpClick();
    // The input text as the engine gets it: every line break CR LF.
    QString InputText() const;
    // At most 30 characters of the text, and "..." when it is longer.
    static QString ExcerptOf(const QString& text);
    // The smallest size the smaller button goes down to.
    static constexpr int PreviewSmallest = 9;

    // --- Long texts (TfmMainLongText.cpp)
    // The longest input a pass takes, in UTF-16 units: its HTML is about 30 times as long.
    static constexpr qsizetype MostPassCharacters = 10'000'000;
    // What a pass needs in memory per input character: the HTML as the engine writes it, as
    // the pane's text and laid out in the pane, plus the preview's colours.
    static constexpr quint64 PassBytesPerCharacter = 280;
    // Why a pass over this many characters is refused, or empty when it may run. The available
    // memory is what the system reports, when it does.
    static QString PassRefusal(qsizetype characters, std::optional<quint64> availableMemory);
    void InputLongInsertStarting(qsizetype characters);
    void InputLongInsertFinished();

    // --- Preview size and face, shared with the font pop-up and the stored settings.
    int PreviewSize() const;
    void SetPreviewSize(int points);
    void SetPreviewFace(const QString& face);

    // --- HTML output (TfmMainOutput.cpp)
    void memHTMLChange();
    void CopyHTMLToClipboard();
    void spdDragCopyMouseDown(Qt::MouseButtons buttons);
    // The exact HTML text the pane holds: what the count, Copy and drag use.
    QString HtmlText() const;
    // How a drag can end: a drop (whatever the target did with the text), a cancel, or no drag
    // at all for want of memory to hold the text it carries.
    enum class DragOutcome { Dropped, Cancelled, OutOfMemory };
    // What the user is told for the outcome of a drag; nothing for a drop.
    static QString DropResultMessage(DragOutcome outcome);

    // --- Font and option pop-ups (TfmMainPopups.cpp)
    void ltbFontsClick();
    void ltbFontsDblClick();
    void cmbFontSizeAbsChange();
    void cmbFontSizeRelChange();
    // The selected font name, "Arial" when none is selected.
    QString SelectedFontName() const;
    // Selects the listed name equal to `name` without regard to case (or to the foundry an
    // earlier version stored with it); with none equal, nothing is selected.
    void SelectFontName(const QString& name);
    // The font list for these installed families: "Default" and each family once by the name
    // a browser matches, sorted without regard to case.
    static QStringList FontListNames(const QStringList& families);
    static QString FamilyName(const QString& listedName);

    // --- Stay on top (TfmMainStayOnTop.cpp), help and About box (TfmMainHelp.cpp).
    void UpdateStayOnTop();
    void mitStayOnTopClick();
    void mitHelpClick();
    void tbbHelpClick();
    // Our help is an HTML document: the help file's base name with ".html".
    static QString HelpDocumentFor(const QString& helpFile);

    // How many times the help topics were asked for (F1, menu).
    int helpRequests() const { return m_helpRequests; }

    // --- Persisted settings (TfmMainSettings.cpp)
    static const QString SettingsSection;  // "\Software\Kestrova\Vantrel\"
    static const QString CustomColorsKey;  // "\Software\Kestrova\Vantrel\Colors\Custom"
    void LoadCustomColors(const QString& key);
    void SaveCustomColors(const QString& key);
    void FormStorage1RestorePlacement(QObject* Sender);
    void FormStorage1SavePlacement(QObject* Sender);
    void FormDestroy(QObject* Sender);
    // What the user is told when the settings cannot be saved for want of memory.
    static const QString SaveOutOfMemory;
    // The destruction-time work: the storage's last save if the one at closing did not
    // complete, then FormDestroy. Called by the program before it deletes the window, so that
    // failures reach the error box; runs once (the destructor calls it too, as a fallback).
    void WindowDestroying();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Window construction, one step each (TfmMainLayout.cpp, TfmMainToolbar.cpp, ...).
    void createPanes();
    QFrame* createPane(const QString& name);
    QWidget* createCaptionStrip(const QString& name, const QString& text, int height);
    void createColorPane();
    void createInputPane();
    void createHtmlPane();
    void createPreviewPane();
    void createToolbar();
    void createStatusBar();
    void createOptionsMenu();
    void createPopups();
    void fillFontList();
    int previewMaximumHeight() const;
    void writeColorCount();
    bool ownsWidget(const QWidget* widget) const;
    void createFormStorage();
    void loadStoredColors();

    // Controls, named as the design names them (also their object names).
    QWidget* pnlInputs = nullptr;
    QFrame* pnlColors = nullptr;
    QWidget* pnlColorsCaption = nullptr;
    QFrame* pnlList = nullptr;
    QScrollArea* scbColorList = nullptr;
    QWidget* colorListContent = nullptr;
    QWidget* pnlColorSplit = nullptr;
    QFrame* pnlControlColors = nullptr;
    QLabel* pnlNumColorsCaption = nullptr;
    vantrel::RepeatToolButton* tbbAddColor = nullptr;
    vantrel::RepeatToolButton* tbbRemoveColor = nullptr;

    QFrame* pnlInput = nullptr;
    QWidget* pnlInputTextCaption = nullptr;
    vantrel::InputTextEdit* memInput = nullptr;
    QLabel* lblInputLabelFocus = nullptr;

    QFrame* pnlHTML = nullptr;
    QWidget* pnlHTMLLabel = nullptr;
    QLabel* pnlHTMLChars = nullptr;
    vantrel::ExactTextEdit* memHTML = nullptr;
    QLabel* lblHTMLcode = nullptr;

    vantrel::PanelSplitter* splHTMLPreview = nullptr;

    QFrame* pnlPreview = nullptr;
    QWidget* pnlPreviewLabel = nullptr;
    QWidget* pnlPreviewControls = nullptr;
    vantrel::RepeatToolButton* tbbPreviewSizeDown = nullptr;
    vantrel::RepeatToolButton* tbbPreviewSizeUp = nullptr;
    QLabel* pnlPreviewCaption = nullptr;
    vantrel::ColorTextView* rePreview = nullptr;

    QToolBar* toolbarCommands = nullptr;
    vantrel::ColorButton* btnBack = nullptr;
    QToolButton* tbbColorize = nullptr;
    QToolButton* tbbCopyClipboard = nullptr;
    PopupButton* ebtFontName = nullptr;
    PopupButton* ebtFontSize = nullptr;
    PopupButton* ebtOptions = nullptr;
    QToolButton* tbbHelp = nullptr;

    TUStatusBar* stbMain = nullptr;
    QToolButton* spdDragCopy = nullptr;
    QToolButton* spdCopy = nullptr;
    QToolButton* spdStayOnTop = nullptr;

    QMenu* pomOptions = nullptr;
    QAction* mitColorize = nullptr;
    QAction* mitCopyHTML = nullptr;
    QAction* mitStayOnTop = nullptr;
    QAction* mitHelp = nullptr;

    // Controls of the font and option pop-ups; their panels arrive with the pop-up buttons.
    PopupPanel* epopFonts = nullptr;
    PopupPanel* epopFontSize = nullptr;
    PopupPanel* epopOptions = nullptr;
    QListWidget* ltbFonts = nullptr;
    QComboBox* cmbFontSizeAbs = nullptr;
    QComboBox* cmbFontSizeRel = nullptr;
    QLineEdit* edSize = nullptr;
    QLabel* lblFontAbs = nullptr;
    QLabel* lblFontRel = nullptr;
    QLabel* lblFontSize = nullptr;
    QFrame* bvlFontSize = nullptr;
    QCheckBox* ckbIncName = nullptr;
    QCheckBox* ckbIncSize = nullptr;
    QCheckBox* ckbIncludeQuote = nullptr;
    QCheckBox* ckbAutoColorize = nullptr;

    vantrel::HintDispatcher* m_hints = nullptr;
    QList<vantrel::ColorButton*> FColorButtons;
    QString FHelpFile;
    std::unique_ptr<vantrel::SettingsStore> FSettings;
    vantrel::FormStorage* FormStorage1 = nullptr;
    bool m_destroying = false;
    bool m_inPass = false;
    int m_helpRequests = 0;
};
