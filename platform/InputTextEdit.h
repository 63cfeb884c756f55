#pragma once
// The input edit: every line break in it is CR LF, however it came in, and a line of any length
// stays quick to show and edit. It says when a paste or drop is large enough to keep the window
// busy for a while, so the window can tell the user instead of seeming to hang.

#include "ExactTextEdit.h"

namespace vantrel {

class InputTextEdit : public ExactTextEdit {
    Q_OBJECT
  public:
    // From about this many characters an insert takes a noticeable time.
    static constexpr qsizetype LongInsert = 1'000'000;

    explicit InputTextEdit(QWidget* parent = nullptr);

  Q_SIGNALS:
    void longInsertStarting(qsizetype characters);
    void longInsertFinished();

  protected:
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace vantrel
