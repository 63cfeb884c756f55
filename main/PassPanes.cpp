/*
 * Shows a colorize pass while it runs. PassStarting opens the output pane for appending and
 * PassFinished closes it. PreviewStarting hides the preview and empties the runs, PreviewColors
 * extends them with m_colored marking where they end, and PassFinished or PassFailed shows the
 * preview again.
 */
#include "PassPanes.h"

#include <QCoreApplication>

#include "ExactTextEdit.h"
#include "UStatusBar.h"

namespace vantrel {

PassPanes::PassPanes(ExactTextEdit& html, ColorTextView& preview, TUStatusBar& status)
    : m_html(html), m_preview(preview), m_status(status) {}

void PassPanes::PassStarting(const QString& progressText) {
    m_html.beginAppending();
    m_status.setWholeBarText(progressText);
    m_status.repaint();
}

void PassPanes::PreviewStarting(const QString& text, const QString& face, ColorValue background,
                                const TextEffects& effects) {
    m_preview.hide();
    const QColor color(RedOf(background), GreenOf(background), BlueOf(background));
    if (color != m_preview.background()) {
        m_preview.setBackground(color);
    }
    // The same text keeps the colours it has until the pass gives new ones.
    if (m_preview.text() != text) {
        m_preview.setText(text);
    }
    m_preview.setFace(face);
    m_preview.setEffects({effects.bold, effects.italic, effects.underline, effects.strikethrough});
    m_runs.clear();
    m_colored = 0;
}

void PassPanes::PreviewColors(qsizetype start, qsizetype length, ColorValue color) {
    // A run holds only its start and lasts until the next one, so a gap needs a run of its own:
    // after start 0 and length 3, a call with start 5 adds NoColor at 3, then the colour at 5.
    if (start > m_colored) {
        m_runs.push_back({m_colored, ColorTextView::NoColor});
    }
    m_runs.push_back({start, qRgb(RedOf(color), GreenOf(color), BlueOf(color))});
    m_colored = start + length;
}

void PassPanes::HtmlPiece(QStringView piece) {
    m_html.appendExactText(piece);
}

void PassPanes::PassProgress(const QString& progressText, int percent) {
    m_status.setWholeBarText(progressText + QStringLiteral(" %1%").arg(percent));
    m_status.repaint();
    // User input stays queued, so no click or key reaches the window halfway through the pass.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PassPanes::PassFinished(const QString& finishText) {
    m_html.endAppending();
    if (!m_runs.empty()) {
        // Text past the last coloured unit would otherwise take on the last run's colour.
        if (m_colored < m_preview.text().size()) {
            m_runs.push_back({m_colored, ColorTextView::NoColor});
        }
        m_preview.setColorRuns(std::exchange(m_runs, {}));
    }
    showPreview();
    m_status.setWholeBarText(finishText);
}

void PassPanes::PassFailed() {
    m_html.clearExactText();
    m_runs = {};
    m_status.setWholeBarText(QString());
    showPreview();
}

void PassPanes::showPreview() {
    m_preview.scrollToStart();
    m_preview.show();
}

}  // namespace vantrel
