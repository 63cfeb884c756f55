/*
 * Claims drags that carry exactly one local file and opens that file on the drop. The constructor
 * hooks the filter into the target; eventFilter then puts enter, move and drop events to the same
 * test, DroppedFile, so what is accepted while hovering is also taken when let go. Other events go
 * on to the widget.
 */
#include "FileDropFilter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace vantrel {

namespace {
// The local file a drag carries, or empty when it carries none (or text as well as files).
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) {
        return {};
    }
    const QList<QUrl> urls = data->urls();
    // Two files, or a single web address, give an empty path, which leaves the drag to the widget.
    return urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
}
}  // namespace

FileDropFilter::FileDropFilter(QWidget* target, std::function<void(const QString&)> open)
    : QObject(target), m_open(std::move(open)) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (DroppedFile(drag->mimeData()).isEmpty()) {
                break;
            }
            // Copy is set even where the source proposes a move, so the source has no cause to
            // remove its file.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString file = DroppedFile(drop->mimeData());
            if (file.isEmpty()) {
                break;
            }
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            m_open(file);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vantrel
