// The window's own questions show names and texts as written: a gradient's name that looks like
// markup is never rendered, in the name dialog or in a confirmation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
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

// Qt's own file dialog takes double quotes as marks around several names: the name typed is
// the name saved, quotes and all, in the folder the dialog shows.
TEST(WindowDialogs, ASaveNameIsTheNameTyped) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct Case {
        QString typed;
        QString saved;  // relative to the folder
    } cases[] = {
        {QStringLiteral("t\"x.html"), QStringLiteral("t\"x.html")},
        {QStringLiteral("\"quoted\".html"), QStringLiteral("\"quoted\".html")},
        {QStringLiteral("say \"hi\""), QStringLiteral("say \"hi\"")},
        {QStringLiteral("plain.html"), QStringLiteral("plain.html")},
    };
    vantrel::WindowDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QTimer typist;
        bool typed = false;
        QString proposed;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (typed || !dialog || !dialog->isVisible()) {
                return;
            }
            typed = true;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            proposed = name->text();
            name->setText(c.typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        typist.start(10);
        const QString path = dialogs.SaveFileName(
            QStringLiteral("Save Result"), folder.filePath(QStringLiteral("Vantrel.html")),
            QStringLiteral("HTML files (*.html *.htm);;All files (*)"));
        EXPECT_TRUE(typed);
        EXPECT_EQ(proposed, QStringLiteral("Vantrel.html"));  // the name proposed is filled in
        EXPECT_EQ(path, folder.filePath(c.saved));
    }
}

// A quoted name of a file that is there already is replaced only when the user says so; No
// leaves the dialog open for another name.
TEST(WindowDialogs, AQuotedNameOfAnExistingFileAsksFirst) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("t\"x.html"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    vantrel::WindowDialogs dialogs;
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        QTimer user;
        bool typed = false;
        bool pressed = false;
        QString asked;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
                asked = box->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog || !dialog->isVisible()) {
                return;
            }
            if (typed) {
                if (pressed) {
                    dialog->reject();  // still open after No: the user gives up
                }
                return;
            }
            typed = true;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("t\"x.html"));
            // Pressed from the event loop, not from this timer's slot: a timer does not fire
            // again while its slot runs, and the question box runs inside the key press.
            QMetaObject::invokeMethod(
                name,
                [name, &pressed] {
                    pressed = true;
                    QTest::keyClick(name, Qt::Key_Return);
                },
                Qt::QueuedConnection);
        });
        user.start(10);
        const QString path = dialogs.SaveFileName(
            QStringLiteral("Save Result"), folder.filePath(QStringLiteral("Vantrel.html")),
            QStringLiteral("HTML files (*.html *.htm);;All files (*)"));
        EXPECT_EQ(asked, QStringLiteral("t\"x.html already exists.\nDo you want to replace it?"));
        EXPECT_EQ(path, replace ? existing : QString());
    }
}

}  // namespace

// What to take of coloured text: each button gives its choice; the colours are not offered for
// text without any, and a cancel takes nothing.
TEST(WindowDialogs, ColoredTextUseIsTheButtonPressed) {
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    using vantrel::ColoredTextUse;
    const struct Case {
        bool hasColors;
        const char* press;  // nullptr: Escape
        std::optional<ColoredTextUse> use;
        bool colorsOffered;
    } cases[] = {
        {true, "btnTakeBoth", ColoredTextUse::Both, true},
        {true, "btnTakeText", ColoredTextUse::Text, true},
        {true, "btnTakeColors", ColoredTextUse::Colors, true},
        {true, "btnTakeAsWritten", ColoredTextUse::AsWritten, true},
        {true, nullptr, std::nullopt, true},
        {false, "btnTakeText", ColoredTextUse::Text, false},
    };
    vantrel::WindowDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press ? c.press : "Escape");
        std::optional<bool> colorsEnabled;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (colorsEnabled || !box || !box->isVisible()) {
                return;
            }
            colorsEnabled =
                box->findChild<QPushButton*>(QStringLiteral("btnTakeColors"))->isEnabled();
            EXPECT_EQ(box->findChild<QPushButton*>(QStringLiteral("btnTakeBoth"))->isEnabled(),
                      *colorsEnabled);
            if (c.press) {
                QTest::mouseClick(box->findChild<QPushButton*>(QString::fromLatin1(c.press)),
                                  Qt::LeftButton);
            } else {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        presser.start(10);
        EXPECT_EQ(dialogs.AskColoredTextUse(QStringLiteral("Paste Coloured Text"),
                                            QStringLiteral("<b>coloured</b> text"), c.hasColors),
                  c.use);
        ASSERT_TRUE(colorsEnabled.has_value());
        EXPECT_EQ(*colorsEnabled, c.colorsOffered);
    }  // The question quotes nothing as markup.
    ExpectPlainLabels([&] {
        EXPECT_EQ(dialogs.AskColoredTextUse(QStringLiteral("Open Text File"),
                                            QStringLiteral("<b>coloured</b> text"), true),
                  std::nullopt);
    });
}
