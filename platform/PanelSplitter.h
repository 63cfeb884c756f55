#pragma once
// A thin bar that resizes the panel below it: a line follows the pointer while dragging, the
// new height is applied on release, Esc cancels. The height is kept between the minimum and
// the maximum that the owner computes for the moment of the drag.

#include <QPointer>
#include <QWidget>
#include <functional>

namespace vantrel {

class PanelSplitter : public QWidget {
    Q_OBJECT
  public:
    PanelSplitter(QWidget* target, QWidget* parent = nullptr);

    void setMinSize(int minSize) { m_minSize = minSize; }
    int minSize() const { return m_minSize; }
    // Largest height the target may take; evaluated when a drag starts.
    void setMaximumFunction(std::function<int()> maximum) { m_maximum = std::move(maximum); }

    bool isDragging() const { return m_dragging; }
    QWidget* dragLine() const { return m_line; }
    int clampedHeight(int wanted) const;

  Q_SIGNALS:
    void moved(int newHeight);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int heightForPointer(int globalY) const;
    void placeLine(int height);
    void endDrag();

    QPointer<QWidget> m_target;
    QWidget* m_line = nullptr;
    std::function<int()> m_maximum;
    int m_minSize = 30;
    bool m_dragging = false;
    int m_startGlobalY = 0;
    int m_startHeight = 0;
    int m_maxAtStart = 0;
    int m_pendingHeight = 0;
};

}  // namespace vantrel
