// The Colorize command, the colorize pass and the preview's colours, face and size.

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QStringDecoder>
#include <QTextDocument>

#include "AvailableMemory.h"
#include "ColorButton.h"
#include "ColorTextView.h"
#include "ExactTextEdit.h"
#include "FadeEngine.h"
#include "InputTextEdit.h"
#include "MessageBox.h"
#include "TfmMain.h"
#include "UStatusBar.h"

namespace {
// The pass's percentage in the status bar. Only a pass that lasts shows it (the first quarter
// second stays quiet); each report repaints the window but lets no input in until the end.
class PassProgress {
  public:
    PassProgress(TUStatusBar* status, QString text) : m_status(status), m_text(std::move(text)) {
        m_clock.start();
    }

    void report(double fraction) {
        if (m_clock.elapsed() < 250 || m_clock.elapsed() - m_lastReport < 100) {
            return;
        }
        m_lastReport = m_clock.elapsed();
        const int percent = std::clamp(int(fraction * 100), 0, 100);
        m_status->setWholeBarText(m_text + QStringLiteral(" %1%").arg(percent));
        m_status->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

  private:
    TUStatusBar* m_status;
    QString m_text;
    QElapsedTimer m_clock;
    qint64 m_lastReport = 0;
};

// Where the pass's stages start in its percentage: the engine first, then the HTML read as
// text, then filling the HTML pane.
constexpr double kEngineShare = 0.3;
constexpr double kPaneStart = 0.45;

// The engine's UTF-8 HTML as text, read in pieces so that a long one shows its progress (the
// decoder carries a character split between two pieces over to the next).
QString HtmlAsText(const std::string& html, PassProgress& progress) {
    constexpr std::size_t kPiece = std::size_t(1) << 22;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text;
    text.reserve(qsizetype(html.size()));
    for (std::size_t from = 0; from < html.size(); from += kPiece) {
        const std::size_t length = std::min(kPiece, html.size() - from);
        text.append(decoder.decode(QByteArrayView(html.data() + from, qsizetype(length))));
        progress.report(kEngineShare +
                        (kPaneStart - kEngineShare) * double(from + length) / double(html.size()));
    }
    return text;
}

// Receives the engine's results: colours go straight into the preview, the HTML is gathered,
// and a long pass reports its progress while it keeps the window painted.
class WindowFadeSink : public vantrel::FadeSink {
  public:
    WindowFadeSink(const std::string& text, vantrel::ColorTextView* preview, PassProgress& progress)
        : m_text(text), m_preview(preview), m_progress(progress) {}

    std::string html;

    void OnStart(std::int64_t positionCount) override {
        m_total = std::max<std::int64_t>(1, positionCount);
    }

    void OnColors(std::span<const vantrel::PositionColor> colors) override {
        for (const vantrel::PositionColor& position : colors) {
            advanceTo(position.byteOffset);
            const qsizetype start = m_unit;
            advanceTo(position.byteOffset + position.byteLength);
            m_preview->setColors(
                start, m_unit - start,
                qRgb(vantrel::RedOf(position.color), vantrel::GreenOf(position.color),
                     vantrel::BlueOf(position.color)));
        }
    }

    void OnHtml(std::string_view piece) override { html.append(piece); }

    void OnProgress(std::int64_t positionsDone) override {
        m_progress.report(kEngineShare * double(positionsDone) / double(m_total));
    }

  private:
    // Walks the UTF-8 text to find where a byte offset falls in the preview's UTF-16 text.
    void advanceTo(std::size_t byteOffset) {
        while (m_byte < byteOffset && m_byte < m_text.size()) {
            const auto b = static_cast<unsigned char>(m_text[m_byte]);
            if ((b & 0xC0) != 0x80) {
                m_unit += b >= 0xF0 ? 2 : 1;
            }
            ++m_byte;
        }
    }

    const std::string& m_text;
    vantrel::ColorTextView* m_preview;
    PassProgress& m_progress;
    std::int64_t m_total = 1;
    std::size_t m_byte = 0;
    qsizetype m_unit = 0;
};
}  // namespace

void TfmMain::mitColorizeClick() {
    if (FColorButtons.size() < 2) {
        vantrel::MessageBox::show(QStringLiteral("At least two colors are needed for fade"));
        return;
    }
    if (memInput->isExactlyEmpty()) {
        vantrel::MessageBox::show(
            QStringLiteral("You have to enter some text in the Input-Field!"));
        memInput->setFocus(Qt::OtherFocusReason);
        return;
    }
    DoMultipleFade();
}

QString TfmMain::InputText() const {
    // The edit's line breaks are CR LF already; a pasted line separator ends a line too.
    QString text = memInput->exactText();
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

QString TfmMain::ExcerptOf(const QString& text) {
    constexpr int kLimit = 30;
    qsizetype units = 0;
    int characters = 0;
    while (units < text.size() && characters < kLimit) {
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
        ++characters;
    }
    return units < text.size() ? text.left(units) + QStringLiteral("...") : text;
}

void TfmMain::DoMultipleFade() {
    // A timer firing while a long pass repaints must not start a second pass inside it.
    if (m_inPass) {
        return;
    }
    m_inPass = true;
    struct PassEnd {
        bool& flag;
        ~PassEnd() { flag = false; }
    } passEnd{m_inPass};

    const QString input = InputText();
    // Refused before anything changes: the input, the HTML and the preview stay as they are.
    if (const QString refusal = PassRefusal(input.size(), vantrel::AvailableMemoryBytes());
        !refusal.isEmpty()) {
        vantrel::MessageBox::show(refusal);
        return;
    }
    memHTML->clearExactText();
    const QString excerpt = ExcerptOf(input);
    const QString progress =
        QStringLiteral("Generating \"") + excerpt + QStringLiteral("\" Please wait!");
    stbMain->setWholeBarText(progress);
    stbMain->repaint();

    const QListWidgetItem* selected =
        ltbFonts->currentRow() >= 0 ? ltbFonts->currentItem() : nullptr;
    const QString fontName = selected ? selected->text() : QStringLiteral("Arial");
    vantrel::FadeOptions options;
    options.includeName = ckbIncName->isChecked();
    options.includeSize = ckbIncSize->isChecked();
    options.quote = ckbIncludeQuote->isChecked();
    options.fontName = fontName.toStdString();
    options.sizeText = edSize->text().toStdString();
    options.mode = vantrel::TextMode::Characters;

    rePreview->hide();
    // Shown again however the pass ends, even when it runs out of memory part-way.
    struct ShowAgain {
        QWidget* preview;
        ~ShowAgain() { preview->show(); }
    } showAgain{rePreview};
    if (btnBack->color() != rePreview->background()) {
        rePreview->setBackground(btnBack->color());
    }
    // The same text keeps the colours it has; they are overwritten position by position.
    if (rePreview->text() != input) {
        rePreview->setText(input);
    }
    rePreview->setFace(fontName);

    std::vector<vantrel::ColorValue> colors;
    colors.reserve(std::size_t(FColorButtons.size()));
    for (const QColor& color : colorValues()) {
        colors.push_back(vantrel::PackColor(unsigned(color.red()), unsigned(color.green()),
                                            unsigned(color.blue())));
    }
    try {
        const std::string text = input.toStdString();
        PassProgress passProgress(stbMain, progress);
        WindowFadeSink sink(text, rePreview, passProgress);
        vantrel::DoMultipleFade(text, colors, options, sink);
        QString html = HtmlAsText(sink.html, passProgress);
        sink.html = std::string();  // a long pass's HTML is large; keep one copy at a time
        memHTML->setExactText(html, [&](double filled) {
            passProgress.report(kPaneStart + (1 - kPaneStart) * filled);
        });
    } catch (const std::bad_alloc&) {
        // Everything the pass held is released by now; the input is untouched.
        memHTML->clearExactText();
        stbMain->setWholeBarText(QString());
        vantrel::MessageBox::show(
            QStringLiteral("There is not enough free memory to colorize this text."));
        return;
    }
    rePreview->scrollToStart();
    stbMain->setWholeBarText(QStringLiteral("Finish! \"") + excerpt +
                             QStringLiteral("\" Generated"));
}

void TfmMain::btnBackColorChange() {
    if (btnBack->color() != rePreview->background()) {
        rePreview->setBackground(btnBack->color());
    }
}

void TfmMain::tbbPreviewSizeDownClick() {
    const int size = rePreview->pointSize();
    // Never below 9 points, and a smaller size (restored from an earlier run) stays.
    if (size > PreviewSmallest) {
        rePreview->setPointSize(size - 1);
    }
    rePreview->scrollToStart();
}

void TfmMain::tbbPreviewSizeUpClick() {
    rePreview->setPointSize(rePreview->pointSize() + 1);
    rePreview->scrollToStart();
}

int TfmMain::PreviewSize() const {
    return rePreview->pointSize();
}

void TfmMain::SetPreviewSize(int points) {
    rePreview->setPointSize(points);
}

void TfmMain::SetPreviewFace(const QString& face) {
    rePreview->setFace(face);
}
