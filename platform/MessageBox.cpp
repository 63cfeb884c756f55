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

// A long path is one word to the label, which cannot wrap it and so runs past the screen's
// edge. In a word that long a zero-width space after each slash, and at least every
// kLongWord characters, gives the label places to wrap; the words read the same.
QString WrappableText(const QString& text) {
    constexpr qsizetype kLongWord = 40;
    QString shown;
    shown.reserve(text.size() + text.size() / 8);
    qsizetype wordStart = 0;
    while (wordStart < text.size()) {
        qsizetype wordEnd = wordStart;
        while (wordEnd < text.size() && !text[wordEnd].isSpace()) {
            ++wordEnd;
        }
        const QStringView word = QStringView(text).mid(wordStart, wordEnd - wordStart);
        if (word.size() <= kLongWord) {
            shown += word;
        } else {
            qsizetype sinceBreak = 0;
            for (qsizetype i = 0; i < word.size(); ++i) {
                shown += word[i];
                ++sinceBreak;
                const bool last = i + 1 == word.size();
                if (!last && !word[i].isHighSurrogate() &&
                    (word[i] == u'/' || sinceBreak >= kLongWord)) {
                    shown += QChar(0x200B);
                    sinceBreak = 0;
                }
            }
        }
        // The blanks after the word, as they are.
        wordStart = wordEnd;
        while (wordStart < text.size() && text[wordStart].isSpace()) {
            shown += text[wordStart++];
        }
    }
    return shown;
}
// What a box takes on either side of its text, at the most.
constexpr int kBoxEdges = 20;

// A box that the window manager keeps above its owner, yet centred on the screen rather than
// on the owner.
class OwnedMessageBox : public QMessageBox {
  public:
    OwnedMessageBox(QMessageBox::Icon icon, const QString& text, QWidget* owner)
        : QMessageBox(icon, QGuiApplication::applicationDisplayName(), WrappableText(text),
                      QMessageBox::Ok, owner) {
        setTextFormat(Qt::PlainText);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        // Wide enough for the title bar to show "Vantrel" whole above a short sentence: the
        // text's minimum width, which the box sizes itself to, leaves that room.
        // A long text is wider than the title anyway, and a minimum would keep the label from
        // wrapping it.
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            label != nullptr &&
            label->fontMetrics().horizontalAdvance(label->text()) < TitleFitWidth(windowTitle())) {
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
