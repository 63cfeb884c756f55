#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "ExactTextEdit.h"

using vantrel::ExactTextEdit;

TEST(ExactTextEdit, KeepsEveryTextExactly) {
    const QString longLine = QString(3 * ExactTextEdit::ChunkSize, u'x') + QStringLiteral("<a>");
    const QString texts[] = {
        QString(),
        QStringLiteral("a"),
        QStringLiteral("\r\n"),
        QStringLiteral("\r"),
        QStringLiteral("\n"),
        QStringLiteral("\n\r"),
        QStringLiteral("<F>\r</F><F>\n</F>"),
        QStringLiteral("a\r\n\r\nb\u2029c\u2028d\u00A0e"),
        QStringLiteral("\U0001F600 end"),
        longLine,
        longLine + QStringLiteral("\r\n") + longLine,
    };
    ExactTextEdit edit;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        edit.setExactText(text);
        EXPECT_EQ(edit.exactText(), text);
        EXPECT_EQ(edit.exactLength(), text.size());
    }
}

TEST(ExactTextEdit, ALongTextFilledInPiecesIsExactAndReportsItsProgress) {
    // Breaks of every kind and surrogate pairs around the piece boundaries.
    QString text;
    const QString sample = QStringLiteral("<F>a</F>\r\n<F>\U0001F600</F>\r<F>b</F>\n\u2029");
    while (text.size() < 3 * ExactTextEdit::FillPiece + 7) {
        text += sample;
    }
    text += QString(5 * ExactTextEdit::ChunkSize, u'z');
    ExactTextEdit edit;
    edit.setExactText(QStringLiteral("earlier\r\n"));
    QList<double> reports;
    edit.setExactText(text, [&](double filled) { reports.append(filled); });
    EXPECT_EQ(edit.exactText(), text);
    EXPECT_EQ(edit.exactLength(), text.size());
    ASSERT_GE(reports.size(), 3);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_EQ(edit.textCursor().position(), 0);

    // A user's edit afterwards is tracked as in a text set at once.
    QTextCursor cursor = edit.textCursor();
    cursor.insertText(QStringLiteral("x"));
    EXPECT_EQ(edit.exactText(), QStringLiteral("x") + text);
}

TEST(ExactTextEdit, LongLinesAreCutIntoBlocks) {
    ExactTextEdit edit;
    const QString line = QString(30 * ExactTextEdit::ChunkSize, u'y');
    edit.setExactText(line);
    EXPECT_GE(edit.document()->blockCount(), 25);
    int longest = 0;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        longest = std::max(longest, b.length());
    }
    EXPECT_LE(longest, ExactTextEdit::ChunkSize + 201);
}

TEST(ExactTextEdit, UserEditsUpdateTheExactText) {
    ExactTextEdit edit;
    edit.show();
    QSignalSpy changes(&edit, &ExactTextEdit::exactTextChanged);
    edit.setExactText(QStringLiteral("ab\rcd"));
    QTextCursor cursor = edit.textCursor();
    auto placeAt = [&](int position) {
        cursor.setPosition(position);
        edit.setTextCursor(cursor);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        QString expected;
    } steps[] = {
        {"type at the end",
         [&] {
             placeAt(5);
             QTest::keyClicks(&edit, QStringLiteral("x"));
         },
         QStringLiteral("ab\rcdx")},
        {"Enter is CR LF", [&] { QTest::keyClick(&edit, Qt::Key_Return); },
         QStringLiteral("ab\rcdx\r\n")},
        {"backspace over it", [&] { QTest::keyClick(&edit, Qt::Key_Backspace); },
         QStringLiteral("ab\rcdx")},
        {"join over the lone CR",
         [&] {
             placeAt(3);
             QTest::keyClick(&edit, Qt::Key_Backspace);
         },
         QStringLiteral("abcdx")},
        {"Enter in the middle",
         [&] {
             placeAt(2);
             QTest::keyClick(&edit, Qt::Key_Enter);
         },
         QStringLiteral("ab\r\ncdx")},
        {"delete forward over the break",
         [&] {
             placeAt(2);
             QTest::keyClick(&edit, Qt::Key_Delete);
         },
         QStringLiteral("abcdx")},
        {"replace a selection",
         [&] {
             edit.selectAll();
             QTest::keyClicks(&edit, QStringLiteral("q"));
         },
         QStringLiteral("q")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(edit.exactText(), step.expected);
        EXPECT_EQ(edit.exactLength(), step.expected.size());
    }
    EXPECT_GE(changes.count(), int(std::size(steps)));
}

TEST(ExactTextEdit, EditsInsideALongLineLandInPlace) {
    ExactTextEdit edit;
    QString text = QString(10 * ExactTextEdit::ChunkSize, u'z');
    edit.setExactText(text);
    QTextCursor cursor = edit.textCursor();
    const QTextBlock fifth = edit.document()->findBlockByNumber(4);
    cursor.setPosition(fifth.position() + 10);
    edit.setTextCursor(cursor);
    QTest::keyClicks(&edit, QStringLiteral("!"));
    const qsizetype exactPosition = fifth.position() - 4 + 10;  // four cuts stand before it
    text.insert(exactPosition, u'!');
    EXPECT_EQ(edit.exactText(), text);
    EXPECT_EQ(edit.exactLength(), text.size());
}

TEST(ExactTextEdit, PasteKeepsLoneBreaksAndCopyGivesThemBack) {
    ExactTextEdit edit;
    edit.setExactText(QStringLiteral("[]"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(1);
    edit.setTextCursor(cursor);
    QApplication::clipboard()->setText(QStringLiteral("1\n2\r3\r\n4"));
    edit.paste();
    EXPECT_EQ(edit.exactText(), QStringLiteral("[1\n2\r3\r\n4]"));
    EXPECT_EQ(edit.exactLength(), 10);
    edit.selectAll();
    edit.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("[1\n2\r3\r\n4]"));
}
