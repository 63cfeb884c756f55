#pragma once
// A plain text edit that says when a paste or drop is large enough to keep the window busy for a
// while, so the window can tell the user instead of seeming to hang.

#include <QPlainTextEdit>

namespace vantrel {

class InputTextEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    // From about this many characters an insert takes a noticeable time.
    static constexpr qsizetype LongInsert = 1'000'000;

    using QPlainTextEdit::QPlainTextEdit;

  Q_SIGNALS:
    void longInsertStarting(qsizetype characters);
    void longInsertFinished();

  protected:
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace vantrel
