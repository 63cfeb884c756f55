#pragma once
// The input pane as the place where the model's input text lives: the text is held once, in the
// pane, and read from there when a pass or a save needs it.

#include "InputText.h"

namespace vantrel {

class InputTextEdit;

class InputPaneText final : public InputText {
  public:
    explicit InputPaneText(InputTextEdit& pane) : m_pane(pane) {}

    // A line separator pasted into the pane ends a line too: CR LF, as every break there.
    QString Text() const override;
    void SetText(const QString& text) override;
    bool IsEmpty() const override;

  private:
    InputTextEdit& m_pane;
};

}  // namespace vantrel
