#pragma once
// The questions the window's file and gradient commands ask: which file, what name, whether to
// go on. The window asks through this seam, so tests answer without driving dialogs.

#include <QString>
#include <optional>

#include "ColoredPaste.h"

namespace vantrel {

class WindowDialogs {
  public:
    virtual ~WindowDialogs() = default;
    // The chosen file, or empty when the user cancels.
    virtual QString OpenFileName(const QString& caption, const QString& folder,
                                 const QString& filter);
    virtual QString SaveFileName(const QString& caption, const QString& proposed,
                                 const QString& filter);
    // A line of text (several lines when `multiLine`), or nothing when the user cancels.
    virtual std::optional<QString> AskText(const QString& caption, const QString& label,
                                           const QString& text, bool multiLine = false);
    // Yes (true) or No.
    virtual bool Confirm(const QString& question);
    // What to take of coloured text: its text, its colours (offered only when it `hasColors`),
    // both, or the text as written; nothing when the user cancels.
    virtual std::optional<ColoredTextUse> AskColoredTextUse(const QString& caption,
                                                            const QString& question,
                                                            bool hasColors);
};

}  // namespace vantrel
