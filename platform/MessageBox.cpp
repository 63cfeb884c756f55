#include "MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

#include "TitleFitWidth.h"

namespace vantrel {

namespace {
MessageBox::Interceptor& interceptor() {
    static MessageBox::Interceptor instance;
    return instance;
}

MessageBox::Interceptor& errorInterceptor() {
    static MessageBox::Interceptor instance;
    return instance;
}

// What a box takes on either side of its text, at the most.
constexpr int kBoxEdges = 20;

// A box that the window manager keeps above its owner, yet centred on the screen rather than
// on the owner.
class OwnedMessageBox : public QMessageBox {
  public:
    OwnedMessageBox(QMessageBox::Icon icon, const QString& text, QWidget* owner)
        : QMessageBox(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                      owner) {
        setTextFormat(Qt::PlainText);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        // Wide enough for the title bar to show "Vantrel" whole above a short sentence: the
        // text's minimum width, which the box sizes itself to, leaves that room.
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setMinimumWidth(TitleFitWidth(windowTitle()) - kBoxEdges);
        }
        QMessageBox::showEvent(event);  // sizes the box and centres it on its owner
        if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
    }
};

void execBox(QMessageBox::Icon icon, const QString& text) {
    // A pop-up holds the keyboard and the pointer: the modal box could take no input under it.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close()) {
            break;
        }
    }
    OwnedMessageBox box(icon, text, MessageBox::ownerWindow());
    box.exec();
}
}  // namespace

QWidget* MessageBox::ownerWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active->window();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
            return window;
        }
    }
    return nullptr;
}

void MessageBox::show(const QString& text) {
    if (interceptor()) {
        interceptor()(text);
        return;
    }
    execBox(QMessageBox::NoIcon, text);
}

void MessageBox::showError(const QString& text) {
    if (errorInterceptor()) {
        errorInterceptor()(text);
        return;
    }
    execBox(QMessageBox::Critical, text);
}

void MessageBox::setInterceptor(Interceptor replacement) {
    interceptor() = std::move(replacement);
}

void MessageBox::setErrorInterceptor(Interceptor replacement) {
    errorInterceptor() = std::move(replacement);
}

}  // namespace vantrel
