/*
 * Holds what the window works on (colours, options, font, size, background and input text) and
 * runs colorize passes over it. The setters that return bool refuse while a pass runs, store the
 * value, then emit a signal, so slots read the new state. RunPass gathers that state into one
 * request, checks it against the memory at hand and runs it. The request of a successful pass is
 * kept, and CopyOfLastPass and WebPageBody work from it and not from the current settings.
 */
#include "WindowModel.h"

#include <new>

#include "AvailableMemory.h"
#include "ColorizePass.h"
#include "FontList.h"
#include "FormattedCopy.h"
#include "PaneWords.h"
#include "PassTarget.h"
#include "WebPageBody.h"

namespace vantrel {

const QString WindowModel::FallbackFontName = QStringLiteral("Arial");
const QString WindowModel::DesignedSizeText = QStringLiteral("1");

WindowModel::WindowModel(QObject* parent)
    : QObject(parent), m_sizeText(DesignedSizeText), m_memoryGauge(&AvailableMemoryBytes) {}

WindowModel::~WindowModel() = default;

// An empty string means the count is allowed; exactly MostColors still is.
QString WindowModel::ColorCountProblem(std::size_t count) {
    if (count <= MostColors) {
        return {};
    }
    return QStringLiteral("The list would have %1 colors; the window takes at most %2.")
        .arg(count)
        .arg(MostColors);
}

bool WindowModel::AddColor(ColorValue color) {
    if (m_passRunning || m_colors.size() >= MostColors) {
        return false;
    }
    // Only the low 24 bits are stored. The other colour setters mask the same way, so that colours
    // can be compared directly.
    m_colors.push_back(color & 0xFFFFFF);
    Q_EMIT colorAdded(qsizetype(m_colors.size()) - 1);
    return true;
}

bool WindowModel::RemoveColor() {
    if (m_passRunning || m_colors.empty()) {
        return false;
    }
    m_colors.pop_back();
    // After the pop the size equals the index the removed colour had: with three colours, 2 is
    // sent.
    Q_EMIT colorRemoved(qsizetype(m_colors.size()));
    return true;
}

// Masked before the comparison, so 0xFF112233 counts as equal to a stored 0x112233 and no signal
// goes out. False therefore also means that nothing had to change.
bool WindowModel::SetColor(qsizetype index, ColorValue color) {
    color &= 0xFFFFFF;
    if (m_passRunning || index < 0 || index >= qsizetype(m_colors.size()) ||
        m_colors[std::size_t(index)] == color) {
        return false;
    }
    m_colors[std::size_t(index)] = color;
    Q_EMIT colorChanged(index);
    return true;
}

// Takes the whole list or none of it. An empty list is accepted and clears the colours.
bool WindowModel::ReplaceColors(std::vector<ColorValue> colors) {
    for (ColorValue& color : colors) {
        color &= 0xFFFFFF;
    }
    if (m_passRunning || colors.size() > MostColors || colors == m_colors) {
        return false;
    }
    m_colors = std::move(colors);
    Q_EMIT colorsReplaced();
    return true;
}

bool WindowModel::SetOptions(const OutputOptions& options) {
    if (m_passRunning || options == m_options) {
        return false;
    }
    m_options = options;
    Q_EMIT optionsChanged();
    return true;
}

bool WindowModel::SetOutput(const FormatOptions& output) {
    if (m_passRunning || SameOutputChoice(output, m_output)) {
        return false;
    }
    m_output = output;
    Q_EMIT outputChanged();
    return true;
}

// Shares outputChanged with SetOutput, so a listener cannot tell from the signal which of the two
// changed.
bool WindowModel::SetBbcode(const BbcodeWrappers& wrappers) {
    if (m_passRunning || wrappers == m_bbcode) {
        return false;
    }
    m_bbcode = wrappers;
    Q_EMIT outputChanged();
    return true;
}

// The chosen font is an index into the old list and could point at another name or past the end of
// the new one, so it is dropped. Only fontNamesChanged tells of this.
void WindowModel::SetFontNames(const QStringList& names) {
    m_fontNames = names;
    m_chosenFont.reset();
    Q_EMIT fontNamesChanged();
}

// An index outside the list means no choice: with five names, 5 is turned into none and FontName
// gives the fallback. FontName indexes without a check and relies on this.
bool WindowModel::ChooseFont(std::optional<qsizetype> index) {
    if (index && (*index < 0 || *index >= m_fontNames.size())) {
        index.reset();
    }
    if (m_passRunning || index == m_chosenFont) {
        return false;
    }
    m_chosenFont = index;
    Q_EMIT fontChoiceChanged();
    return true;
}

// Looks for the full name first and for its FamilyName form only if that fails; case is ignored
// and the first match wins. An unknown name clears the choice, so true means the choice changed,
// not that the name was found.
bool WindowModel::ChooseFontNamed(const QString& name) {
    auto find = [this](const QString& wanted) -> std::optional<qsizetype> {
        for (qsizetype i = 0; i < m_fontNames.size(); ++i) {
            if (QString::compare(m_fontNames[i], wanted, Qt::CaseInsensitive) == 0) {
                return i;
            }
        }
        return std::nullopt;
    };
    std::optional<qsizetype> index = find(name);
    if (!index) {
        index = find(FamilyName(name));
    }
    return ChooseFont(index);
}

QString WindowModel::FontName() const {
    return m_chosenFont ? m_fontNames[*m_chosenFont] : FallbackFontName;
}

bool WindowModel::SetSizeText(const QString& text) {
    if (m_passRunning || text == m_sizeText) {
        return false;
    }
    m_sizeText = text;
    Q_EMIT sizeTextChanged();
    return true;
}

bool WindowModel::SetBackground(ColorValue color) {
    color &= 0xFFFFFF;
    if (m_passRunning || color == m_background) {
        return false;
    }
    m_background = color;
    Q_EMIT backgroundChanged();
    return true;
}

bool WindowModel::SetStayOnTop(bool on) {
    if (m_passRunning || on == m_stayOnTop) {
        return false;
    }
    m_stayOnTop = on;
    Q_EMIT stayOnTopChanged();
    return true;
}

// Unlike the other setters this does not compare, so setting the same text again still emits
// inputChanged.
bool WindowModel::SetInput(const QString& text) {
    if (m_passRunning) {
        return false;
    }
    m_input->SetText(text);
    Q_EMIT inputChanged();
    return true;
}

// Makes every check before the first change, so a refused paste leaves both the colours and the
// input as they were. AsWritten takes the text in its written form; Colors leaves the input alone.
Outcome WindowModel::TakeColored(const ColoredPaste& paste, ColoredTextUse use) {
    const bool takesText = use != ColoredTextUse::Colors;
    const bool takesColors = use == ColoredTextUse::Colors || use == ColoredTextUse::Both;
    const QString& text = use == ColoredTextUse::AsWritten ? paste.written : paste.text;
    if (m_passRunning) {
        return Outcome::Failed(QStringLiteral("Wait for the colorize pass to end."));
    }
    if (takesColors && !paste.HasColors()) {
        return Outcome::Failed(
            QStringLiteral("This text has no colors to take as the color list."));
    }
    if (takesColors && paste.lifted.colors.size() > MostColors) {
        return Outcome::Failed(ColorCountProblem(paste.lifted.colors.size()));
    }
    if (const qsizetype most = MostInputUnits(); takesText && text.size() > most) {
        return Outcome::Failed(QStringLiteral("This text is too long for the window: it has %1 "
                                              "characters, and the most is %2. vantrel-fade "
                                              "reads texts of any length.")
                                   .arg(text.size())
                                   .arg(most));
    }
    if (takesColors) {
        // The result can be ignored: the pass and the count were checked above, so false means the
        // list was equal already.
        ReplaceColors(paste.lifted.colors);
    }
    if (takesText) {
        SetInput(text);
    }
    return {};
}

// The lent object is not owned and must outlive the loan; null goes back to the model's own text.
// No text is carried over and no signal is sent.
void WindowModel::LendInputText(InputText* text) {
    m_input = text ? text : &m_heldInput;
}

// The colours are checked first, so with both missing the user is told about the colours. RunPass
// does not make this check; its caller does.
WindowModel::ColorizeCheck WindowModel::CheckColorize() const {
    if (m_colors.size() < 2) {
        return ColorizeCheck::TooFewColors;
    }
    return m_input->IsEmpty() ? ColorizeCheck::NoInput : ColorizeCheck::Ready;
}

QString WindowModel::RefusalFor(ColorizeCheck check) {
    switch (check) {
        case ColorizeCheck::TooFewColors:
            return QStringLiteral("At least two colors are needed for fade");
        case ColorizeCheck::NoInput:
            return QStringLiteral("You have to enter some text in the Input-Field!");
        case ColorizeCheck::Ready:
            break;
    }
    return {};
}

void WindowModel::SetMemoryGauge(MemoryGauge gauge) {
    // An empty gauge brings back the default, because MostInputUnits and RunPass call the gauge
    // without testing it.
    m_memoryGauge = gauge ? std::move(gauge) : MemoryGauge(&AvailableMemoryBytes);
}

FadeOptions WindowModel::PassOptions() const {
    FadeOptions options;
    options.includeName = m_options.includeName;
    options.includeSize = m_options.includeSize;
    options.quote = m_options.quote;
    options.fontName = FontName().toStdString();
    options.sizeText = m_sizeText.toStdString();
    options.mode = TextMode::Characters;
    options.bbcodeFont = m_bbcode.font.toStdString();
    options.bbcodeSize = m_bbcode.size.toStdString();
    return options;
}

// The limit depends on the options, the format and the memory free at this moment, so it should be
// asked for anew and not stored.
qsizetype WindowModel::MostInputUnits() const {
    return ColorizePass::MostUnitsIn(PassOptions(), m_memoryGauge(), PassChoice(m_output));
}

Outcome WindowModel::RunPass(PassTarget& target) {
    // A call that arrives during a pass, for example from a slot, does nothing and reports
    // success.
    if (m_passRunning) {
        return {};
    }
    if (const QString problem = TemplateProblem(m_output); !problem.isEmpty()) {
        return Outcome::Failed(problem);
    }
    // The pass works on its own copy of the state, and the same object can then be kept for later
    // copying.
    PassRequest request;
    request.colors = m_colors;
    request.options = PassOptions();
    request.format = PassChoice(m_output);
    request.fontName = FontName();
    request.background = m_background;
    try {
        request.text = m_input->Text();
    } catch (const std::bad_alloc&) {
        return Outcome::Failed(
            QStringLiteral("There is not enough free memory to colorize this text."));
    }
    // Refused before anything changes: the input, the HTML and the preview stay as they are.
    if (const QString refusal = ColorizePass::Refusal(request.text.size(), request.options,
                                                      m_memoryGauge(), request.format);
        !refusal.isEmpty()) {
        return Outcome::Failed(refusal);
    }
    // Set before the signal, so slots on passRunningChanged(true) already find the new format.
    m_passFormat = m_output.format;
    m_lastPass.reset();  // its text goes before the new pass needs the memory
    m_passRunning = true;
    Q_EMIT passRunningChanged(true);
    Outcome outcome = ColorizePass::Run(request, target);
    // What Copy as Formatted Text copies: this pass, while its output is in the pane.
    if (outcome.ok()) {
        // The request is moved from here, so it must not be used below. Being const, the kept pass
        // stays as it ran whatever the settings become.
        m_lastPass = std::make_shared<const PassRequest>(std::move(request));
    } else {
        m_lastPass.reset();
    }
    // Cleared before the signal, so slots can use the setters again, and m_lastPass is already
    // settled for them.
    m_passRunning = false;
    Q_EMIT passRunningChanged(false);
    return outcome;
}

Outcome WindowModel::CopyOfLastPass(FormattedCopy& copy) const {
    if (!m_lastPass) {
        return Outcome::Failed(WordsFor(PaneFormat()).nothingToCopy);
    }
    return MakeFormattedCopy(*m_lastPass, copy);
}

Outcome WindowModel::WebPageBody(const QString& paneText, QString& body) const {
    if (!m_lastPass) {
        return Outcome::Failed(WordsFor(PaneFormat()).nothingToCopy);
    }
    // Goes by the format of the pass that ran, since the output choice may have changed while its
    // text is still in the pane.
    switch (m_lastPass->format.format) {
        case OutputFormat::Span:
            body = paneText;
            return {};
        case OutputFormat::Font:
            // The options must be those of the pass too: the pane's text is matched against the
            // opening tag they give.
            if (std::optional<QString> safe = SafeFontPageBody(paneText, m_lastPass->options)) {
                body = *std::move(safe);
                return {};
            }
            break;  // not the pass's output after all: the spans are safe whatever it was
        default:
            break;  // not HTML: the page shows the pass as spans
    }
    FormattedCopy copy;
    Outcome outcome = MakeFormattedCopy(*m_lastPass, copy);
    // Filled whatever the outcome, so the caller should use body only when the outcome is ok.
    body = std::move(copy.html);
    return outcome;
}

}  // namespace vantrel
