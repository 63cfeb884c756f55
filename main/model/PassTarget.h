#pragma once
// Where a colorize pass puts what it makes: the window's output pane, preview and status bar
// (or a test's recorder). The pass calls these in this order: PassStarting, PreviewStarting, then
// colours, HTML and progress as they come, and last PassFinished or, when memory ran out
// part-way, PassFailed.

#include <QString>
#include <QStringView>

#include "ColorValue.h"
#include "TextEffects.h"

namespace vantrel {

class PassTarget {
  public:
    virtual ~PassTarget() = default;

    // The output pane is emptied and the status bar shows `progressText` at once.
    virtual void PassStarting(const QString& progressText) = 0;
    // The preview is hidden until the pass ends. It shows `text` in `face` with `effects` on
    // `background`; the colours it has are kept for a text it holds already, until new ones
    // come.
    virtual void PreviewStarting(const QString& text, const QString& face, ColorValue background,
                                 const TextEffects& effects) = 0;
    // The colour of the text's UTF-16 units [start, start + length). Runs come in order, from
    // the start of the text.
    virtual void PreviewColors(qsizetype start, qsizetype length, ColorValue color) = 0;
    // The next piece of the HTML, for the end of the output pane.
    virtual void HtmlPiece(QStringView piece) = 0;
    // How far a long pass has come. The target may repaint what shows it, but must let no input
    // reach the window: nothing may change under a running pass.
    virtual void PassProgress(const QString& progressText, int percent) = 0;
    // The preview shows again and the status bar shows `finishText`.
    virtual void PassFinished(const QString& finishText) = 0;
    // Memory ran out part-way: the output pane is emptied, the status bar's pass text cleared
    // and the preview shown again.
    virtual void PassFailed() = 0;
};

}  // namespace vantrel
