#pragma once
// What the window is about, without a widget: the colour list, the output options, the font
// choice, the size text, the input text, the preview's background, stay on top, and the state
// of a colorize pass. The view (TfmMain) shows it and hands it the user's changes; every change
// is announced, so the view follows whoever made it. While a pass runs nothing changes: each
// setter then leaves the state as it is and returns false, so no handler that slips in between
// can pull the colours or the options from under the pass.

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ColorValue.h"
#include "ColoredPaste.h"
#include "FadeEngine.h"
#include "InputText.h"
#include "Outcome.h"
#include "OutputChoice.h"
#include "OutputFormat.h"

namespace vantrel {

class PassTarget;
struct FormattedCopy;
struct PassRequest;

// The options of the Options pop-up: three shape the HTML, one reruns the pass on changes.
struct OutputOptions {
    bool includeName = true;
    bool includeSize = true;
    bool quote = true;
    bool autoColorize = true;
    friend bool operator==(const OutputOptions&, const OutputOptions&) = default;
};

// BBCode's own [font=...] and [size=...], as the user typed them; an empty one is not written.
// Boards read sizes in their own units (percent, or 1 to 7), so these are not the FONT tag's.
struct BbcodeWrappers {
    QString font;
    QString size;
    friend bool operator==(const BbcodeWrappers&, const BbcodeWrappers&) = default;
};

class WindowModel : public QObject {
    Q_OBJECT
  public:
    // A colour added without one is black.
    static constexpr ColorValue NewColor = 0;
    // What the pass and the stored font name use when no font is chosen.
    static const QString FallbackFontName;  // "Arial"
    static const QString DesignedSizeText;  // "1"
    static constexpr ColorValue DesignedBackground = 0xFFFFFF;

    explicit WindowModel(QObject* parent = nullptr);
    ~WindowModel() override;

    // --- The colour list, in fade order: colours join at the end and leave from the end.
    // The window shows one button per colour; this many still load, show and change at once,
    // while a list of tens of thousands would hold the window for minutes.
    static constexpr std::size_t MostColors = 1000;
    // A list lifted from coloured text has at most this many, as vantrel-fade --lift: the lift
    // tries each length in turn, and a long noisy text would hold the window for seconds per
    // hundred more.
    static constexpr std::size_t MostLiftedColors = 256;
    // Why a list of `count` colours is refused; empty when the window takes it.
    static QString ColorCountProblem(std::size_t count);
    const std::vector<ColorValue>& Colors() const { return m_colors; }
    // False while a pass runs and when the list holds MostColors already.
    bool AddColor(ColorValue color = NewColor);
    bool RemoveColor();
    // False when there is no such colour or it has this value already.
    bool SetColor(qsizetype index, ColorValue color);
    // The whole list at once (a gradient, a palette, the list reversed): one colorsReplaced.
    // False when it is the list there already, or longer than MostColors (nothing changes).
    bool ReplaceColors(std::vector<ColorValue> colors);

    // --- Output options.
    const OutputOptions& Options() const { return m_options; }
    bool SetOptions(const OutputOptions& options);

    // --- The Output pop-up's choices; like the options, they count from the next pass. An
    // effect the format cannot show stays chosen, and the pass leaves it out (PassChoice).
    const FormatOptions& Output() const { return m_output; }
    bool SetOutput(const FormatOptions& output);
    // BBCode's wrappers, an Output choice too (outputChanged).
    const BbcodeWrappers& Bbcode() const { return m_bbcode; }
    bool SetBbcode(const BbcodeWrappers& wrappers);
    // The format of what the output pane holds: the last pass's, or before any pass the chosen.
    OutputFormat PaneFormat() const { return m_passFormat.value_or(m_output.format); }

    // --- The font choice: one of the listed names, or none.
    const QStringList& FontNames() const { return m_fontNames; }
    // A new list leaves nothing chosen.
    void SetFontNames(const QStringList& names);
    std::optional<qsizetype> ChosenFont() const { return m_chosenFont; }
    bool ChooseFont(std::optional<qsizetype> index);
    // Chooses the listed name equal to `name` without regard to case, or to the foundry an
    // earlier version stored with it; with no name equal, none is chosen.
    bool ChooseFontNamed(const QString& name);
    // The chosen name, or FallbackFontName when none is chosen.
    QString FontName() const;

    // --- The size text, as the user typed it.
    const QString& SizeText() const { return m_sizeText; }
    bool SetSizeText(const QString& text);

    // --- The preview's background and stay on top.
    ColorValue Background() const { return m_background; }
    bool SetBackground(ColorValue color);
    bool StayOnTop() const { return m_stayOnTop; }
    bool SetStayOnTop(bool on);

    // --- The input text, where the user edits it (the view lends its pane; not owned).
    const InputText& Input() const { return *m_input; }
    bool SetInput(const QString& text);
    void LendInputText(InputText* text);

    // --- Coloured text brought in: its text as the input, its lifted list as the colours, or
    // both, in one step. Refused before anything changes while a pass runs, when its colours
    // are asked for and it has none, or when its text is longer than a pass can take.
    Outcome TakeColored(const ColoredPaste& paste, ColoredTextUse use);

    // --- The colorize pass.
    enum class ColorizeCheck { Ready, TooFewColors, NoInput };
    // What the Colorize command finds before it runs the pass; the colours are looked at first.
    ColorizeCheck CheckColorize() const;
    static QString RefusalFor(ColorizeCheck check);
    bool PassRunning() const { return m_passRunning; }
    // The longest input, in UTF-16 units, a pass under the present choices takes with the memory
    // the gauge reports free.
    qsizetype MostInputUnits() const;
    // Runs the pass over the input into `target`. Refused before anything changes when the
    // template cannot be used, the text is longer than a pass can take or the memory it needs
    // is not free; running out of
    // memory part-way leaves the output pane empty. A pass asked for while one runs is not run.
    Outcome RunPass(PassTarget& target);
    // The last pass again as HTML5 spans, with its input text, for Copy as Formatted Text.
    Outcome CopyOfLastPass(FormattedCopy& copy) const;
    // What a web page of the last pass holds in its body: FONT output (`paneText`) with its
    // opening tag made safe for a browser, span output as it is, BBCode and ANSI as the spans
    // they stand for.
    Outcome WebPageBody(const QString& paneText, QString& body) const;
    // Where the model learns how much memory is free before a pass (empty: the system does not
    // say). The system's own figure unless replaced, which lets a short memory be tried out.
    using MemoryGauge = std::function<std::optional<std::uint64_t>()>;
    void SetMemoryGauge(MemoryGauge gauge);

  Q_SIGNALS:
    void colorAdded(qsizetype index);
    void colorRemoved(qsizetype index);
    void colorChanged(qsizetype index);
    void colorsReplaced();
    void optionsChanged();
    void outputChanged();
    void fontNamesChanged();
    void fontChoiceChanged();
    void sizeTextChanged();
    void backgroundChanged();
    void stayOnTopChanged();
    void inputChanged();
    // A pass begins (true) or has ended (false).
    void passRunningChanged(bool running);

  private:
    FadeOptions PassOptions() const;

    std::vector<ColorValue> m_colors;
    OutputOptions m_options;
    FormatOptions m_output = DefaultOutputChoice();
    BbcodeWrappers m_bbcode;
    std::optional<OutputFormat> m_passFormat;
    std::shared_ptr<const PassRequest> m_lastPass;
    QStringList m_fontNames;
    std::optional<qsizetype> m_chosenFont;
    QString m_sizeText;
    ColorValue m_background = DesignedBackground;
    bool m_stayOnTop = false;
    HeldInputText m_heldInput;
    InputText* m_input = &m_heldInput;
    bool m_passRunning = false;
    MemoryGauge m_memoryGauge;
};

}  // namespace vantrel
