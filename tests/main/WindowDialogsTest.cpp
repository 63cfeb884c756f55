// The window's own questions show names and texts as written: a gradient's name that looks like
// markup is never rendered, in the name dialog or in a confirmation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "WindowDialogs.h"

namespace {

// Expects every label of the dialog `ask` opens to show its text as plain text; the dialog is
// read once it is up, then cancelled.
void ExpectPlainLabels(const std::function<void()>& ask) {
    QStringList texts;
    QTimer reader;
    bool read = false;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (read || !dialog || !dialog->isVisible()) {
            return;
        }
        read = true;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;  // the icon
            }
            const bool plain =
                label->textFormat() == Qt::PlainText ||
                (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
            texts << (plain ? QStringLiteral("plain: ") : QStringLiteral("rich: ")) + label->text();
        }
        dialog->reject();
    });
    reader.start(10);
    ask();
    EXPECT_TRUE(read);
    EXPECT_FALSE(texts.isEmpty());
    for (const QString& text : texts) {
        EXPECT_TRUE(text.startsWith(u"plain: ")) << text.toStdString();
    }
}

TEST(WindowDialogs, NamesAndQuestionsAreShownAsWritten) {
    const QString names[] = {
        QStringLiteral("<img src=\"/some/local.png\" width=900>"),
        QStringLiteral("<b>Bold</b> & <i>it</i>"),
        QStringLiteral("<qt>rich</qt>"),
        QStringLiteral("plain name"),
    };
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    vantrel::WindowDialogs dialogs;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ExpectPlainLabels([&] {
            EXPECT_EQ(dialogs.AskText(QStringLiteral("Rename Gradient"),
                                      QStringLiteral("&New name of \"%1\":").arg(name), name),
                      std::nullopt);
        });
        ExpectPlainLabels([&] {
            EXPECT_FALSE(dialogs.Confirm(QStringLiteral("Delete the gradient \"%1\"?").arg(name)));
        });
    }
}

}  // namespace
