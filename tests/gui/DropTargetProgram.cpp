// Another program that takes dropped text, as editors do: it accepts a drag on its format list
// alone and fetches the text only in its drop handler, after the source has been told of the
// drop. Shows a window at the geometry given, says "ready" once it is shown, and on the first
// drop writes the text it fetched to the file given (UTF-8) and quits.
//     vantrel-drop-target X Y WIDTH HEIGHT OUTFILE [PAUSE-MS]
// PAUSE-MS makes it wait that long in the drop handler before it asks for the text.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class LateReader : public QWidget {
  public:
    LateReader(QString outFile, unsigned long pauseMs)
        : m_outFile(std::move(outFile)), m_pauseMs(pauseMs) {
        setAcceptDrops(true);
    }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        // Only the offered formats are looked at here; the data is not fetched.
        if (event->mimeData()->formats().contains(QStringLiteral("text/plain"))) {
            event->acceptProposedAction();
        }
    }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override {
        QThread::msleep(m_pauseMs);
        const QString text = event->mimeData()->text();
        event->acceptProposedAction();
        QFile file(m_outFile);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text.toUtf8());
        }
        file.close();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

  private:
    QString m_outFile;
    unsigned long m_pauseMs;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 6) {
        std::fputs("usage: vantrel-drop-target X Y WIDTH HEIGHT OUTFILE [PAUSE-MS]\n", stderr);
        return 2;
    }
    LateReader target(args.at(5), args.size() > 6 ? args.at(6).toULong() : 0);
    target.setWindowTitle(QStringLiteral("Drop target"));
    target.setGeometry(args.at(1).toInt(), args.at(2).toInt(), args.at(3).toInt(),
                       args.at(4).toInt());
    target.show();
    QTimer::singleShot(300, &app, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
