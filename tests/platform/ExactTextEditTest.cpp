/*
 * Checks that the edit gives back each text unit for unit, with its own kinds of line break, while
 * the document holds long lines cut into several blocks. Texts arrive whole, in pieces, by keys,
 * by paste and through undo and redo, and the exact text and length are then compared with strings
 * the tests hold themselves. A cut takes up a position in the document but none in the exact text,
 * and CR LF is one position there but two units here, so the two kinds of position must not be
 * mixed.
 */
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
    // Three chunks make the line long enough to be cut, and the tag at its end shows whether the
    // tail survives.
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
    // One edit takes all the texts in turn, so anything left over from the text before would show
    // too.
    ExactTextEdit edit;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        edit.setExactText(text);
        EXPECT_EQ(edit.exactText(), text);
        EXPECT_EQ(edit.exactLength(), text.size());
    }
}

// The blocks of the document, each with the text it shows.
QStringList BlockTexts(const ExactTextEdit& edit) {
    QStringList texts;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        // text() leaves out the separator, so two lists are equal only when the documents are cut
        // at the same places.
        texts.append(b.text());
    }
    return texts;
}

TEST(ExactTextEdit, ATextAppendedInPiecesIsTheTextSetWhole) {
    // Breaks of every kind and surrogate pairs, long lines cut after tags and lines cut
    // nowhere near one: pieces of every size end inside all of them somewhere.
    QString text;
    const QString sample = QStringLiteral("<F>a</F>\r\n<F>\U0001F600</F>\r<F>b</F>\n\u2029");
    while (text.size() < 40'000) {
        text += sample;
    }
    // The lone CR ends the line of z, so the tagged text after it starts a line of its own.
    text += QString(5 * ExactTextEdit::ChunkSize, u'z') + QStringLiteral("\r");
    // Each round adds 5 units, three for the tag and two for the surrogate pair, which makes one
    // line of 10,000 units.
    for (int i = 0; i < 2000; ++i) {
        text += QStringLiteral("<x>\U0001F600");
    }
    ExactTextEdit whole;
    whole.setExactText(text);
    const QStringList blocks = BlockTexts(whole);
    ASSERT_GT(blocks.size(), 100);

    // Pieces of 1 part every CR from its LF and every high half from its low half; the larger ones
    // end at scattered places.
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(2401), qsizetype(65536)}) {
        SCOPED_TRACE(piece);
        ExactTextEdit edit;
        // An earlier text is there on purpose: appending has to start from nothing, or it would
        // stand before the new text.
        edit.setExactText(QStringLiteral("earlier\r\n"));
        // Created after the first text is set, so that one is not counted.
        QSignalSpy changes(&edit, &ExactTextEdit::exactTextChanged);
        edit.beginAppending();
        for (qsizetype from = 0; from < text.size(); from += piece) {
            edit.appendExactText(QStringView(text).mid(from, piece));
        }
        EXPECT_EQ(changes.count(), 0) << "told once, when the text is whole";
        edit.endAppending();
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(edit.exactText(), text);
        EXPECT_EQ(edit.exactLength(), text.size());
        EXPECT_EQ(edit.codePointCount(), whole.codePointCount());
        EXPECT_EQ(BlockTexts(edit), blocks);
        EXPECT_EQ(edit.textCursor().position(), 0);
        EXPECT_FALSE(edit.document()->isUndoAvailable());

        // A user's edit afterwards is tracked as in a text set at once.
        QTextCursor cursor = edit.textCursor();
        // The caret was just found at position 0, so the letter goes before the whole text.
        cursor.insertText(QStringLiteral("x"));
        EXPECT_EQ(edit.exactText(), QStringLiteral("x") + text);
    }
}

TEST(ExactTextEdit, LongLinesAreCutIntoBlocks) {
    ExactTextEdit edit;
    const QString line = QString(30 * ExactTextEdit::ChunkSize, u'y');
    edit.setExactText(line);
    // Fewer than 30 blocks are allowed, since a cut may come somewhat later than a full chunk.
    EXPECT_GE(edit.document()->blockCount(), 25);
    int longest = 0;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        longest = std::max(longest, b.length());
    }
    // length() counts the block's separator too, so the text itself may pass the chunk by 200
    // units.
    EXPECT_LE(longest, ExactTextEdit::ChunkSize + 201);
}

TEST(ExactTextEdit, UserEditsUpdateTheExactText) {
    ExactTextEdit edit;
    edit.show();
    QSignalSpy changes(&edit, &ExactTextEdit::exactTextChanged);
    edit.setExactText(QStringLiteral("ab\rcd"));
    QTextCursor cursor = edit.textCursor();
    // textCursor() gives a copy, so a move reaches the edit only once the cursor is handed back.
    auto placeAt = [&](int position) {
        cursor.setPosition(position);
        edit.setTextCursor(cursor);
    };
    // The steps build on each other: each one starts from the text the step before it left, so
    // they can't be reordered or dropped singly.
    struct Step {
        const char* what;
        std::function<void()> act;
        QString expected;
    } steps[] = {
        {"type at the end",
         [&] {
             // The lone CR takes one position, so a, b, the break, c and d put the end at 5.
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
             // Position 3 is the start of the second block, where Backspace removes the break
             // before it.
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
             // The break is CR LF in the exact text but a single position in the document, so one
             // Delete has to take both units.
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
    // A lower bound, as the spy was already listening when the first text was set.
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
    // If the first four blocks held 100 units each, the fifth would start at 4 * 101 = 404, and
    // the exact place would be 404 - 4 + 10 = 410. Typing inside the block doesn't move its start,
    // so it can still be read here.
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
    // Five characters besides the brackets would be wrong: the four digits, two brackets, the lone
    // LF, the lone CR and the two units of CR LF make 10.
    EXPECT_EQ(edit.exactLength(), 10);
    edit.selectAll();
    edit.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("[1\n2\r3\r\n4]"));
}

TEST(ExactTextEdit, EveryEditCanBeUndoneAndRedoneWithItsLineBreaks) {
    ExactTextEdit edit;
    edit.show();
    const QString longLine = QString(3 * ExactTextEdit::ChunkSize, u'L');
    edit.setExactText(QStringLiteral("ab\rcd\nef") + longLine);
    // A loaded text is not a step to undo.
    EXPECT_FALSE(edit.document()->isUndoAvailable());
    QTextCursor cursor = edit.textCursor();
    // Without an anchor both calls go to the same position and nothing is selected; with one, the
    // text between the two is.
    auto placeAt = [&](int position, int anchor = -1) {
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    };
    auto paste = [&](const QString& text) {
        QApplication::clipboard()->setText(text);
        edit.paste();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
    } const steps[] = {
        {"paste lone breaks", [&] { placeAt(1), paste(QStringLiteral("1\n2\r3\r\n")); }},
        {"type", [&] { QTest::keyClicks(&edit, QStringLiteral("xy")); }},
        {"Enter", [&] { QTest::keyClick(&edit, Qt::Key_Return); }},
        {"join over a lone CR",
         [&] {
             // By now the text begins a1 LF 2 CR 3 CR LF xy, so block 2 is the one with the 3 and
             // the break before it is the lone CR.
             placeAt(edit.document()->findBlockByNumber(2).position());
             QTest::keyClick(&edit, Qt::Key_Backspace);
         }},
        {"delete across a cut of the long line",
         [&] {
             const QTextBlock cut = edit.document()->lastBlock();
             placeAt(cut.position() + 5, cut.position() - 5);
             QTest::keyClick(&edit, Qt::Key_Delete);
         }},
        {"paste a long line in the middle",
         [&] { placeAt(4), paste(QString(2 * ExactTextEdit::ChunkSize, u'P') + u'\n'); }},
        {"replace everything",
         [&] { edit.selectAll(), QTest::keyClicks(&edit, QStringLiteral("q")); }},
    };
    // states[0] is the loaded text and states[i + 1] the text after steps[i]; both loops below
    // rest on this shift.
    QStringList states{edit.exactText()};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QString before = edit.exactText();
        step.act();
        // A step that changed nothing would add no undo step, and every later comparison would be
        // off by one.
        ASSERT_NE(edit.exactText(), before);
        states.append(edit.exactText());
    }
    // Starts at the text before the last step: seven steps give eight states, so i runs from 6
    // down to 0.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        SCOPED_TRACE(steps[i].what);
        // One key press per step, so the two typed letters must undo together, and so must the
        // removal and the letter that replace everything.
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit.exactText(), states[i]);
        EXPECT_EQ(edit.exactLength(), states[i].size());
    }
    EXPECT_FALSE(edit.document()->isUndoAvailable());
    // Redo by either key, Ctrl+Y and Ctrl+Shift+Z in turn.
    for (qsizetype i = 1; i < states.size(); ++i) {
        SCOPED_TRACE(steps[i - 1].what);
        if (i % 2 == 1) {
            QTest::keyClick(&edit, Qt::Key_Y, Qt::ControlModifier);
        } else {
            QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        EXPECT_EQ(edit.exactText(), states[i]);
        EXPECT_EQ(edit.exactLength(), states[i].size());
    }
    // A new text leaves nothing to undo.
    edit.setExactText(QStringLiteral("new"));
    EXPECT_FALSE(edit.document()->isUndoAvailable());
}

TEST(ExactTextEdit, CountsCodePoints) {
    // A surrogate pair is one code point, a line break CR LF two; a cut of a long line is none.
    const QString family =
        QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
    QString emojiLine;
    // Whole pairs only, so the code points are exactly half the units, wherever the line is cut.
    while (emojiLine.size() < 3 * ExactTextEdit::ChunkSize) {
        emojiLine += QStringLiteral("\U0001F600");
    }
    // The family is four people and three joiners, 7 code points in 11 units. The tagged flag is 3
    // for the opening tag, 2 for the flag, 4 for the closing tag and 2 for CR LF, 11 in all. A
    // half without its partner counts as one.
    const struct Case {
        const char* label;
        QString text;
        qsizetype codePoints;
    } cases[] = {
        {"empty", QString(), 0},
        {"one letter", QStringLiteral("a"), 1},
        {"one emoji", QStringLiteral("\U0001F600"), 1},
        {"a family of four", family, 7},
        {"CR LF", QStringLiteral("\r\n"), 2},
        {"lone high half", QStringLiteral("\xD83D") + QStringLiteral("a"), 2},
        {"a long line of emoji", emojiLine, emojiLine.size() / 2},
        {"tags around a flag", QStringLiteral("<F>\U0001F1E9\U0001F1EA</F>\r\n"), 11},
    };
    ExactTextEdit edit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        edit.setExactText(c.text);
        EXPECT_EQ(edit.codePointCount(), c.codePoints);
        // Typed after the text, at the start and as a pasted line: still counted exactly.
        QTextCursor cursor = edit.textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\U0001F600x"));
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(QStringLiteral("\U0001F600"));
        // The emoji and the x at the end and the emoji at the start add three, though they are
        // five units.
        EXPECT_EQ(edit.codePointCount(), c.codePoints + 3);
        cursor.movePosition(QTextCursor::Start);
        // Removes both halves of the emoji at the start, so the count falls by one.
        cursor.deleteChar();
        EXPECT_EQ(edit.codePointCount(), c.codePoints + 2);
    }
}
