#pragma once
// The window's panes as a colorize pass fills them: the HTML goes into the output pane as it is
// made, the colours gather into runs that the preview takes at the end, and the status bar shows
// how far the pass has come.

#include <vector>

#include "ColorTextView.h"
#include "PassTarget.h"

class TUStatusBar;

namespace vantrel {

class ExactTextEdit;

class PassPanes final : public PassTarget {
  public:
    PassPanes(ExactTextEdit& html, ColorTextView& preview, TUStatusBar& status);

    void PassStarting(const QString& progressText) override;
    void PreviewStarting(const QString& text, const QString& face, ColorValue background,
                         const TextEffects& effects) override;
    void PreviewColors(qsizetype start, qsizetype length, ColorValue color) override;
    void HtmlPiece(QStringView piece) override;
    // Repaints the status bar and lets the window paint; input waits for the pass to end.
    void PassProgress(const QString& progressText, int percent) override;
    void PassFinished(const QString& finishText) override;
    void PassFailed() override;

  private:
    void showPreview();

    ExactTextEdit& m_html;
    ColorTextView& m_preview;
    TUStatusBar& m_status;
    std::vector<ColorTextView::ColorRun> m_runs;
    qsizetype m_colored = 0;  // units the runs cover
};

}  // namespace vantrel
