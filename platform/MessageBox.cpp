#include "MessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace vantrel {

namespace {
MessageBox::Interceptor& interceptor() {
    static MessageBox::Interceptor instance;
    return instance;
}
}  // namespace

void MessageBox::show(const QString& text) {
    if (interceptor()) {
        interceptor()(text);
        return;
    }
    // No parent: the box is centred on the screen rather than on the window.
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.exec();
}

void MessageBox::setInterceptor(Interceptor replacement) {
    interceptor() = std::move(replacement);
}

}  // namespace vantrel
