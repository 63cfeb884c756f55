#pragma once
// Takes a file dropped on a widget (the input pane's viewport) and hands its path on, instead
// of the widget pasting the file's address as text. Drops of text pass through untouched.

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace vantrel {

class FileDropFilter : public QObject {
    Q_OBJECT
  public:
    FileDropFilter(QWidget* target, std::function<void(const QString&)> open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const QString&)> m_open;
};

}  // namespace vantrel
