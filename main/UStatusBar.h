#pragma once
// The main window's status bar: panel 0 shows the hint (and short confirmations), panel 1 is a
// bare strip on which the window places its small buttons as children of the bar itself.

#include <QLabel>
#include <QStatusBar>

class TUStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    static constexpr int DesignHeight = 19;

    explicit TUStatusBar(QWidget* parent = nullptr);

    QString panelText() const { return m_panel0->text(); }
    void setPanelText(const QString& text);
    int panel0Width() const { return m_panel0->width(); }
    void setPanel0Width(int width);
    int panel1Width() const { return m_panel1Width; }

    // The whole-bar text a colorize pass hands over. Shown in panel 0 until the hint next
    // changes, so panel 0 keeps its role of showing hints.
    QString wholeBarText() const { return m_wholeBarText; }
    void setWholeBarText(const QString& text);

  Q_SIGNALS:
    void resized();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* m_panel0 = nullptr;
    QString m_wholeBarText;
    int m_panel1Width = 58;
};
