#pragma once
// Where the input text is kept while the user edits it. The window lends its input pane, so the
// text is held once; without one (in a test, or before the window exists) a plain text serves.

#include <QString>

namespace vantrel {

class InputText {
  public:
    virtual ~InputText() = default;
    // The whole text, every line break CR LF (a colorize pass takes it as it is).
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual bool IsEmpty() const = 0;
};

class HeldInputText final : public InputText {
  public:
    QString Text() const override { return m_text; }
    void SetText(const QString& text) override { m_text = text; }
    bool IsEmpty() const override { return m_text.isEmpty(); }

  private:
    QString m_text;
};

}  // namespace vantrel
