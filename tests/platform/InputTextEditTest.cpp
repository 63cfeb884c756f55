// The input edit: line breaks come out as CR LF whatever came in, and a line of any length, of
// any shape, is held in blocks short enough for Qt to lay out at once, without changing the text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "InputTextEdit.h"

using vantrel::ExactTextEdit;
using vantrel::InputTextEdit;

namespace {
// Every kind of line break as the input edit gives it back: CR LF.
QString WithCrLf(QString text) {
    // CR LF has to be folded first: were the CR replaced alone, a CR LF would turn into two
    // breaks. Once every break is an LF, the last step can widen them all without doubling any.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

int LongestBlock(const QTextDocument& document) {
    int longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // length() includes the separator, so even an empty block counts 1.
        longest = std::max(longest, block.length());
    }
    return longest;
}

// Adds whole pieces until the length is reached, so the result can be longer by up to one unit
// less than a piece, and no surrogate pair is split. The piece must not be empty, or the loop
// would never end.
QString Repeated(const QString& piece, qsizetype length) {
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length) {
        text += piece;
    }
    return text;
}

// No block is longer than a cut leaves it (a chunk, the reach to a blank, a surrogate half).
constexpr int kLongestBlock = int(ExactTextEdit::ChunkSize) + 200 + 2;
}  // namespace

TEST(InputTextEdit, PastedTextsOfEveryShapeStayWholeInShortBlocks) {
    const struct Case {
        const char* label;
        QString text;
    } cases[] = {
        {"a million letters in one line", QString(InputTextEdit::LongInsert, u'a')},
        {"prose in one long line", Repeated(QStringLiteral("the quick brown fox "), 300'000)},
        {"CJK without blanks", Repeated(QStringLiteral("\u6587\u5b57\u5217"), 200'000)},
        {"emoji without blanks",
         Repeated(QStringLiteral("\U0001F600\U0001F1E9\U0001F1EA"), 100'000)},
        {"short lines of every break", Repeated(QStringLiteral("ab\rcd\nef\r\ngh\u2029"), 50'000)},
        {"long lines between breaks", QString(10'000, u'x') + QStringLiteral("\r\n\r\n") +
                                          QString(7'000, u'y') + u'\r' + QString(5'000, u'z')},
    };
    // Shown at a fixed size, so that the repaint below has real lines to lay out and draw.
    InputTextEdit edit;
    edit.resize(400, 200);
    edit.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        edit.setExactText(QStringLiteral("[]"));
        QTextCursor cursor = edit.textCursor();
        // Between the brackets, so a unit lost or added at either end of the paste shows up.
        cursor.setPosition(1);
        edit.setTextCursor(cursor);
        QApplication::clipboard()->setText(c.text);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        // The clipboard keeps its own breaks; only what the edit gives back has them all as CR LF.
        const QString expected = u'[' + WithCrLf(c.text) + u']';
        EXPECT_EQ(edit.exactText(), expected);
        EXPECT_EQ(edit.exactLength(), expected.size());
        EXPECT_LE(LongestBlock(*edit.document()), kLongestBlock);
        // Laid out and painted in one go, the caret blinking in the longest line.
        edit.repaint();
    }
}

TEST(InputTextEdit, TextsSetWholeComeBackWithCrLfInShortBlocks) {
    const QString texts[] = {
        QStringLiteral("<Type your text here>\n"),
        QStringLiteral("a\rb\nc\r\nd\u2029e"),
        QString(50'000, u'w'),
        Repeated(QStringLiteral("word "), 40'000) + QStringLiteral("\n\n"),
    };
    InputTextEdit edit;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(30).toStdString());
        edit.setExactText(text);
        // The second text, with four different breaks between its five letters, has to come back
        // with four times CR LF.
        EXPECT_EQ(edit.exactText(), WithCrLf(text));
        EXPECT_LE(LongestBlock(*edit.document()), kLongestBlock);
    }
}

TEST(InputTextEdit, ALongLineOfProseIsCutAfterBlanks) {
    InputTextEdit edit;
    // The piece is 18 units with a blank after every five letters, so a blank is close to wherever
    // a chunk ends.
    edit.setExactText(Repeated(QStringLiteral("lorem ipsum dolor "), 100'000));
    ASSERT_GT(edit.document()->blockCount(), 10);
    // The last block ends with the text and not at a cut, so it is left out.
    for (QTextBlock block = edit.document()->begin(); block != edit.document()->lastBlock();
         block = block.next()) {
        EXPECT_TRUE(block.text().endsWith(u' ')) << block.blockNumber();
    }
}

TEST(InputTextEdit, TypedBreaksAreCrLfAndALongPasteCanBeUndone) {
    InputTextEdit edit;
    edit.show();
    edit.setExactText(QStringLiteral("ab"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(1);
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_Return);
    // In a plain Qt edit Shift+Return puts in a line separator; here it has to be a CR LF like the
    // other.
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(edit.exactText(), QStringLiteral("a\r\n\r\nb"));

    const QString before = edit.exactText();
    QSignalSpy starting(&edit, &InputTextEdit::longInsertStarting);
    QSignalSpy finished(&edit, &InputTextEdit::longInsertFinished);
    QApplication::clipboard()->setText(QString(2 * InputTextEdit::LongInsert, u'a'));
    edit.paste();
    // One signal before and one after for the whole paste, however many blocks it is cut into.
    EXPECT_EQ(starting.count(), 1);
    EXPECT_EQ(finished.count(), 1);
    const QString after = edit.exactText();
    // The pasted text has no breaks to widen, so the length grows by exactly its units and the
    // cuts add nothing.
    EXPECT_EQ(after.size(), before.size() + 2 * InputTextEdit::LongInsert);
    edit.undo();
    // A single undo takes back the whole paste but leaves the two typed breaks, which came before
    // it.
    EXPECT_EQ(edit.exactText(), before);
    edit.redo();
    EXPECT_EQ(edit.exactText(), after);
    // Measured after the redo, so the cuts must have come back along with the text.
    EXPECT_LE(LongestBlock(*edit.document()), kLongestBlock);
}
