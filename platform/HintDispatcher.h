#pragma once
// Keeps the application's current hint: the hint of the widget under the pointer (or of its
// nearest parent that has one), or of the highlighted menu item. Reports only changes, so a
// message written elsewhere stays visible until the pointer reaches a different hint.

#include <QObject>
#include <QString>

namespace vantrel {

class HintDispatcher : public QObject {
    Q_OBJECT
  public:
    // Installs itself on the application; removed again when destroyed.
    explicit HintDispatcher(QObject* parent = nullptr);
    ~HintDispatcher() override;

    QString currentHint() const { return m_hint; }
    // The hint a widget shows: its own, else that of the nearest parent with one ("" if none).
    static QString hintFor(const QWidget* widget);

  Q_SIGNALS:
    void hintChanged(const QString& hint);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setHint(const QString& hint);

    QString m_hint;
};

}  // namespace vantrel
