#include "HintDispatcher.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>

#include "Hint.h"

namespace vantrel {

HintDispatcher::HintDispatcher(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

HintDispatcher::~HintDispatcher() {
    if (qApp) {
        qApp->removeEventFilter(this);
    }
}

QString HintDispatcher::hintFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QString hint = hintOf(w);
        if (!hint.isEmpty()) {
            // A hint may carry a short and a long form separated by "|": the long one is shown.
            const qsizetype bar = hint.indexOf(u'|');
            return bar < 0 ? hint : hint.mid(bar + 1);
        }
        if (w->isWindow() && !w->parentWidget()) {
            break;
        }
    }
    return {};
}

bool HintDispatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ToolTip:
            // Hints appear only in the status bar, never as tool tips.
            return true;
        case QEvent::StatusTip:
            // A highlighted menu item reports its status tip, empty when it has none.
            setHint(static_cast<QStatusTipEvent*>(event)->tip());
            return true;
        case QEvent::Enter:
        case QEvent::MouseMove: {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Menus speak through their items' status tips, not through the widget chain.
            if (!widget || qobject_cast<QMenu*>(widget)) {
                break;
            }
            // A move that a control without mouse tracking lets pass on to its parent is still
            // over that control: the hint is the one of what is under the pointer.
            if (event->type() == QEvent::MouseMove) {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                if (QWidget* under = widget->childAt(at)) {
                    widget = under;
                }
            }
            setHint(hintFor(widget));
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void HintDispatcher::setHint(const QString& hint) {
    if (hint == m_hint) {
        return;
    }
    m_hint = hint;
    Q_EMIT hintChanged(m_hint);
}

}  // namespace vantrel
