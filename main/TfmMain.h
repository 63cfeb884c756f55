#pragma once
// The program's one window: colour list, input text, HTML output, preview, the dockable command
// toolbar, the status bar and the popup menu. A view over the window's model: the widgets, their
// layout and their signals are here; what the window is about (colours, options, font choice,
// size text, input, the pass) and what it stores live in the model, which the handlers below
// hand the user's changes and which the widgets follow. Built in small steps, one file per
// concern.

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <memory>

#include "InputPaneText.h"
#include "Outcome.h"
#include "WindowModel.h"
#include "WindowSettings.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollArea;
class QToolBar;
class QToolButton;
class TUStatusBar;

namespace vantrel {
class ColorButton;
class ColorTextView;
class ExactTextEdit;
class FileOperations;
class FormStorage;
class GradientLibrary;
class HintDispatcher;
class InputTextEdit;
class PanelSplitter;
class PassPanes;
class PopupButton;
class PopupPanel;
class RepeatToolButton;
class SettingsStore;
class WindowDialogs;
}  // namespace vantrel

class TfmMain : public QMainWindow, private vantrel::StoredView {
    Q_OBJECT
  public:
    // Colour buttons stand 49 pixels apart (45 wide plus a 4-pixel gap) after a 4-pixel margin.
    static constexpr int ColorPitch = 49;
    static constexpr int ColorMargin = 4;
    static constexpr int PreviewMinSize = 60;
    // The smallest size the smaller button goes down to.
    static constexpr int PreviewSmallest = 9;

    explicit TfmMain(QWidget* parent = nullptr);
    ~TfmMain() override;

    const vantrel::WindowModel& model() const { return m_model; }
    vantrel::WindowModel& model() { return m_model; }

    // --- Start-up (TfmMain.cpp)
    void FormCreate();
    void ShowAppHint(const QString& hint);
    // The help file path for an executable: its folder and "/vtl.hlp", the root keeping its "/".
    static QString HelpFilePathFor(const QString& executablePath);

    // --- Keys (TfmMain.cpp): F1 and F2 wherever the focus is inside this window.
    void FormKeyDown(int key);

    // --- Status bar (TfmMainStatusBar.cpp)
    void stbMainResize();

    // --- Colour list (TfmMainColorList.cpp)
    void AddColor();
    // Adds a button of this colour without a colour-change event.
    void AddColorValue(vantrel::ColorValue color);
    void RemoveColor();
    void tbbAddColorClick();
    void tbbRemoveColorClick();
    void gListColorChange();
    void SizeColorPane();

    // --- Colorize (TfmMainColorize.cpp)
    void mitColorizeClick();
    void DoMultipleFade();
    // What a change the output depends on does: the pass again, when AutoColorize is on.
    void ColorizeIfAuto();
    void btnBackColorChange();
    void tbbPreviewSizeDownClick();
    void tbbPreviewSizeUpClick();

    // --- Long pastes (TfmMainLongText.cpp)
    void InputLongInsertStarting(qsizetype characters);
    void InputLongInsertFinished();
    void InsertFailed();

    // --- HTML output (TfmMainOutput.cpp)
    void memHTMLChange();
    void CopyHTMLToClipboard();
    // The last pass as coloured text (HTML5 spans) and its input as plain text.
    void CopyFormattedToClipboard();
    void spdDragCopyMouseDown(Qt::MouseButtons buttons);
    // How a drag can end: a drop (whatever the target did with the text), a cancel, or no drag
    // at all for want of memory to hold the text it carries.
    enum class DragOutcome { Dropped, Cancelled, OutOfMemory };
    // What the user is told for the outcome of a drag; nothing for a drop.
    static QString DropResultMessage(DragOutcome outcome);
    // The output pane takes no drop of the drag button's own drag: let go there by accident, it
    // would hold the HTML twice. True when `event` is such a drag event for the pane (refused).
    bool RefusesOwnDrag(QObject* watched, QEvent* event) const;

    // --- Font and option pop-ups (TfmMainPopups.cpp)
    void ltbFontsClick();
    void ltbFontsDblClick();
    void cmbFontSizeAbsChange();
    void cmbFontSizeRelChange();

    // --- Stay on top (TfmMainStayOnTop.cpp), help and About box (TfmMainHelp.cpp).
    void UpdateStayOnTop();
    void mitStayOnTopClick();
    void mitHelpClick();
    void tbbHelpClick();
    // Our help is an HTML document: the help file's base name with ".html".
    static QString HelpDocumentFor(const QString& helpFile);

    // --- Persisted settings (TfmMainSettings.cpp)
    vantrel::Outcome LoadCustomColors(const QString& key);
    vantrel::Outcome SaveCustomColors(const QString& key);
    vantrel::Outcome FormStorage1RestorePlacement(QObject* Sender);
    vantrel::Outcome FormStorage1SavePlacement(QObject* Sender);
    vantrel::Outcome FormDestroy(QObject* Sender);
    // The destruction-time work: the storage's last save if the one at closing did not
    // complete, then FormDestroy; both run whatever the other does. The program calls it
    // before it deletes the window, so that a failure can be shown; it runs once (the
    // destructor calls it too, as a fallback).
    vantrel::Outcome WindowDestroying();

    // --- Gradients and palettes (TfmMainGradients.cpp): each replaces the list in one step.
    void ApplyGradient(const QString& name);
    void mitReverseColorsClick();
    void mitSaveGradientClick();
    void RenameGradient(const QString& name);
    void DeleteGradient(const QString& name);
    void mitImportPaletteClick();
    void mitExportPaletteClick();
    void mitImportCssClick();

    // --- Files (TfmMainFiles.cpp)
    void mitOpenClick();
    // Reads a text file into the input; a file that cannot be, leaves the input as it is.
    void OpenTextFile(const QString& path);
    void mitSaveClick();
    void mitSaveWebPageClick();
    // Coloured text from the clipboard: the user chooses what to take of it; plain text is
    // pasted into the input as Paste does.
    void mitPasteColoredClick();
    // Where the window asks for files and names, and how it reads and writes them; tests
    // answer the questions and make file steps fail.
    void SetDialogs(std::unique_ptr<vantrel::WindowDialogs> dialogs);
    void SetFileOperations(vantrel::FileOperations& files);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A close asked for while a pass runs is carried out when the pass ends.
    void closeEvent(QCloseEvent* event) override;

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
    void createOutputPopup();
    void createEffectBoxes(QWidget* panel);
    void createTemplateTexts(QWidget* panel);
    void createRichCopyItem();
    void createGradientMenu();
    void fillGradientMenu();
    void createFileItems();
    // Asks what to take of coloured text and takes it.
    void takeColoredText(const QString& caption, const vantrel::ColoredPaste& paste);
    void replaceColorList(std::vector<vantrel::ColorValue> colors);
    // Where a file dialog starts: `name` in the folder last used.
    QString proposedFile(const QString& name) const;
    void colorsReplaced();
    void fillFontList();
    int previewMaximumHeight() const;
    bool ownsWidget(const QWidget* widget) const;
    void createFormStorage();
    void followModel();

    // The widgets follow the model (TfmMainColorList.cpp, TfmMainPopups.cpp, ...).
    void colorAdded(qsizetype index);
    void colorRemoved(qsizetype index);
    void colorChanged(qsizetype index);
    void writeColorCount();
    void showOptions();
    void showFontChoice();
    void showSizeText();
    void showBackground();
    void showStayOnTop();
    void passRunningChanged(bool running);
    void optionToggled();
    void outputChoiceChanged();
    void bbcodeWrappersChanged();
    void showOutputChoice();
    void showEffectsAndTemplate();
    void showOutputCaption();
    void showFailure(const vantrel::Outcome& outcome);

    // What only the view holds of the stored values (TfmMainSettings.cpp).
    int PreviewPaneHeight() const override;
    void RestorePreviewPaneHeight(std::int32_t height) override;
    void SavePreviewFont(vantrel::StorageSection& section,
                         const std::string& prefix) const override;
    void RestorePreviewFont(const vantrel::StorageSection& section,
                            const std::string& prefix) override;
    int PreviewSize() const override;
    void SetPreviewSize(int points) override;

    vantrel::WindowModel m_model;

    // Controls, named as the design names them (also their object names).
    QWidget* pnlInputs = nullptr;
    QFrame* pnlColors = nullptr;
    QWidget* pnlColorsCaption = nullptr;
    QFrame* pnlList = nullptr;
    QScrollArea* scbColorList = nullptr;
    QWidget* m_colorListContent = nullptr;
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
    vantrel::PopupButton* ebtFontName = nullptr;
    vantrel::PopupButton* ebtFontSize = nullptr;
    vantrel::PopupButton* ebtOptions = nullptr;
    vantrel::PopupButton* ebtOutput = nullptr;
    QToolButton* ebtGradients = nullptr;
    QToolButton* ebtFiles = nullptr;
    QToolButton* tbbHelp = nullptr;

    TUStatusBar* stbMain = nullptr;
    QToolButton* spdDragCopy = nullptr;
    QToolButton* spdCopy = nullptr;
    QToolButton* spdStayOnTop = nullptr;

    QMenu* pomOptions = nullptr;
    QAction* mitColorize = nullptr;
    QAction* mitCopyHTML = nullptr;
    QAction* mitCopyFormatted = nullptr;
    QAction* mitStayOnTop = nullptr;
    QAction* mitHelp = nullptr;
    QAction* mitOpen = nullptr;
    QAction* mitSave = nullptr;
    QAction* mitSaveWebPage = nullptr;
    QAction* mitPasteColored = nullptr;
    // The Files button's menu: the file commands and Copy as Formatted Text.
    QMenu* pomFiles = nullptr;

    // The Gradients menu: built-in and own gradients, then the list's and palettes' commands.
    QMenu* pomGradients = nullptr;
    QMenu* pomRenameGradient = nullptr;
    QMenu* pomDeleteGradient = nullptr;
    QMenu* pomOwnGradients = nullptr;  // the user's gradients when there are many
    QAction* mitReverseColors = nullptr;
    QAction* mitSaveGradient = nullptr;
    QAction* mitImportPalette = nullptr;
    QAction* mitExportPalette = nullptr;
    QAction* mitImportCss = nullptr;

    // Controls of the font and option pop-ups; their panels arrive with the pop-up buttons.
    vantrel::PopupPanel* epopFonts = nullptr;
    vantrel::PopupPanel* epopFontSize = nullptr;
    vantrel::PopupPanel* epopOptions = nullptr;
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

    // Controls of the Output pop-up.
    vantrel::PopupPanel* epopOutput = nullptr;
    QComboBox* cmbOutputFormat = nullptr;
    QComboBox* cmbColorSpace = nullptr;
    QLabel* lblOutputFormat = nullptr;
    QLabel* lblColorSpace = nullptr;
    QCheckBox* ckbMerge = nullptr;
    QCheckBox* ckbPerLine = nullptr;
    QCheckBox* ckbSkipWhitespace = nullptr;
    QLineEdit* edBbcodeFont = nullptr;
    QLineEdit* edBbcodeSize = nullptr;
    QLabel* lblBbcodeFont = nullptr;
    QLabel* lblBbcodeSize = nullptr;
    // Bold, italic, underline, strikethrough, in the order of vantrel::kEffects.
    QList<QCheckBox*> m_effectBoxes;
    QLineEdit* edTemplateElement = nullptr;
    QLineEdit* edTemplateBegin = nullptr;
    QLineEdit* edTemplateEnd = nullptr;
    QLabel* lblTemplateElement = nullptr;
    QLabel* lblTemplateBegin = nullptr;
    QLabel* lblTemplateEnd = nullptr;

    QList<vantrel::ColorButton*> FColorButtons;
    vantrel::FormStorage* FormStorage1 = nullptr;

    vantrel::HintDispatcher* m_hints = nullptr;
    std::unique_ptr<vantrel::InputPaneText> m_inputText;
    std::unique_ptr<vantrel::PassPanes> m_passPanes;
    std::unique_ptr<vantrel::SettingsStore> m_settings;
    std::unique_ptr<vantrel::WindowSettings> m_storedValues;
    std::unique_ptr<vantrel::GradientLibrary> m_gradients;
    std::unique_ptr<vantrel::WindowDialogs> m_dialogs;
    vantrel::FileOperations* m_files = nullptr;
    // Where the last file was opened or saved, for the next dialog.
    QString m_lastFolder;
    QString m_helpFile;
    bool m_destroying = false;
    bool m_closeAfterPass = false;
};
