#pragma once
// A toolbar that, dragged off its dock, floats in a small tool window whose title bar carries the
// toolbar's caption. Qt's own floating toolbar is a frameless window without one. Dragging its
// handle back over the dock docks it again.

#include <QToolBar>

namespace vantrel {

class CaptionedToolBar : public QToolBar {
    Q_OBJECT
  public:
    explicit CaptionedToolBar(const QString& caption, QWidget* parent = nullptr);

  protected:
    bool event(QEvent* event) override;

  private:
    // Once a drag has left the toolbar floating: a titled tool window instead of a bare one.
    void giveCaption();
};

}  // namespace vantrel
