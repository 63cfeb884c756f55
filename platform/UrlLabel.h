#pragma once

#include <QLabel>
#include <QUrl>

namespace vantrel {

// A link label: blue and underlined, red while the pointer is over it, a hand pointer, and a click
// hands its address to the desktop's default handler (browser, mail program).
// Its status-bar text is a hint like every other control's (Hint.h).
class UrlLabel : public QLabel {
    Q_OBJECT
  public:
    explicit UrlLabel(QWidget* parent = nullptr);

    void setUrl(const QUrl& url);
    QUrl url() const { return m_url; }
    void setHint(const QString& hint);
    bool isHovered() const { return m_hovered; }

  Q_SIGNALS:
    void clicked();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void applyLook();

    QUrl m_url;
    bool m_hovered = false;
    bool m_pressed = false;
};

}  // namespace vantrel
