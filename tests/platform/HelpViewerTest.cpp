/*
 * Checks the splitting of help HTML into topics, the search over them, the window that lists and
 * shows them, and the shipped help file itself. The document cuts the HTML at its second-level
 * headings; the viewer lists the topics that match the find text and shows one of them. Several
 * tests open the shipped file and look for certain ids, words and titles, so rewording the help
 * can make them fail.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "HelpDocument.h"
#include "HelpViewer.h"

using vantrel::HelpDocument;
using vantrel::HelpViewer;

namespace {

// The build has to define the macro as a string literal, because QStringLiteral needs one at
// compile time.
const QString shippedHelp = QStringLiteral(SHIPPED_HELP_FILE);

TEST(HelpDocument, SplitsAtEachHeading) {
    HelpDocument doc;
    doc.setHtml(
        QStringLiteral("<html><body><p>preface</p>"
                       "<H2 id=\"one\">First <b>topic</b></H2><p>alpha beta</p>"
                       "<h2 id='two'>Second</h2><p>Beta gamma</p>"
                       "<h2>Third</h2>delta</body><h2>not a topic</h2></html>"));
    // Four headings give three topics, as the one after the end of the body doesn't count. Tags
    // may be in either case and ids in either kind of quotes.
    ASSERT_EQ(doc.topics().size(), 3);
    EXPECT_EQ(doc.topics()[0].title, QStringLiteral("First topic"));
    EXPECT_EQ(doc.topics()[0].id, QStringLiteral("one"));
    EXPECT_EQ(doc.topics()[1].id, QStringLiteral("two"));
    EXPECT_TRUE(doc.topics()[2].id.isEmpty());
    EXPECT_FALSE(doc.topics()[0].plainText.contains(QStringLiteral("gamma")));
    EXPECT_EQ(doc.indexOfId(QStringLiteral("two")), 1);
    // The third topic has an empty id, yet asking for an empty id must not find it.
    EXPECT_EQ(doc.indexOfId(QString()), -1);

    struct Case {
        const char* query;
        QList<int> expected;
    };
    // A blank query keeps all topics. Case doesn't matter, "second" is found through a heading,
    // and the preface belongs to no topic, so it is never found.
    const Case cases[] = {
        {"", {0, 1, 2}},    {"   ", {0, 1, 2}}, {"beta", {0, 1}}, {"BETA GAMMA", {1}},
        {"beta delta", {}}, {"second", {1}},    {"preface", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(doc.find(QString::fromUtf8(c.query)), c.expected);
    }
}

TEST(HelpDocument, ShippedDocumentCoversTheProgramAndItsLinksResolve) {
    HelpDocument doc;
    ASSERT_TRUE(doc.load(shippedHelp)) << shippedHelp.toStdString();
    // Every subject a user looks up has a topic.
    for (const char* id :
         {"about", "colors", "colorize", "fonts", "options", "copy", "remembered", "keys"}) {
        SCOPED_TRACE(id);
        EXPECT_GE(doc.indexOfId(QString::fromLatin1(id)), 0);
    }
    // Captures the id after the #, so only links within the document are followed.
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    for (const HelpDocument::Topic& topic : doc.topics()) {
        SCOPED_TRACE(topic.title.toStdString());
        EXPECT_FALSE(topic.id.isEmpty());
        // The 40 characters on top of the title's length catch a topic that is little more than
        // its heading.
        EXPECT_GT(topic.plainText.size(), topic.title.size() + 40);
        for (auto it = link.globalMatch(topic.html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_GE(doc.indexOfId(target), 0) << "dangling link #" << target.toStdString();
        }
    }
}

TEST(HelpViewer, ListsFindsAndShowsTopics) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.openFile(shippedHelp));
    const QStringList all = viewer.listedTopics();
    ASSERT_GE(all.size(), 8);
    EXPECT_EQ(viewer.currentTitle(), all.front());
    EXPECT_TRUE(viewer.currentText().contains(QStringLiteral("font colour")));

    viewer.setFindText(QStringLiteral("autocolorize"));
    const QStringList found = viewer.listedTopics();
    EXPECT_GE(found.size(), 2);
    // Fewer than all, or the search would have filtered nothing.
    EXPECT_LT(found.size(), all.size());
    // The search was in small letters, and the text now shown must already be that of a matching
    // topic.
    EXPECT_TRUE(viewer.currentText().contains(QStringLiteral("AutoColorize")));
    EXPECT_FALSE(viewer.findChild<QTextBrowser*>()->extraSelections().isEmpty())
        << "found words are marked";

    viewer.setFindText(QStringLiteral("no-such-word-anywhere"));
    EXPECT_TRUE(viewer.listedTopics().isEmpty());
    viewer.setFindText(QString());
    EXPECT_EQ(viewer.listedTopics(), all);

    // The place in the full list is the row to show only because the find text was cleared before.
    viewer.showTopic(int(all.indexOf(QStringLiteral("Keys"))));
    EXPECT_EQ(viewer.currentTitle(), QStringLiteral("Keys"));
    EXPECT_TRUE(viewer.currentText().contains(QStringLiteral("F2")));
}

TEST(HelpViewer, MissingFileIsReportedByTheViewerOnly) {
    QTemporaryDir dir;
    HelpViewer viewer;
    // The temporary directory is new and empty, so this file can't exist.
    const QString missing = dir.filePath(QStringLiteral("vtl.html.gone"));
    EXPECT_FALSE(viewer.openFile(missing));
    EXPECT_TRUE(viewer.listedTopics().isEmpty());
    // The failure is told in the text pane, with the path that was tried.
    EXPECT_TRUE(viewer.currentText().contains(missing));
}

TEST(HelpViewer, OneWindowPerOwner) {
    QWidget owner;
    HelpViewer* first = HelpViewer::showTopics(&owner, shippedHelp);
    HelpViewer* second = HelpViewer::showTopics(&owner, shippedHelp);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Help Topics: Vantrel"));
}

TEST(HelpViewer, EveryTopicTitleShowsWhole) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.openFile(shippedHelp));
    viewer.show();
    // Lets the pending show and layout events run, as the widths read below depend on them.
    QCoreApplication::processEvents();
    // Found by its object name, which therefore has to stay the same in the viewer.
    auto* list = viewer.findChild<QListWidget*>(QStringLiteral("ltbHelpTopics"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), 3);
    for (int row = 0; row < list->count(); ++row) {
        const QString title = list->item(row)->text();
        SCOPED_TRACE(title.toStdString());
        // The title needs its own width and the spacing on both sides; the viewport is the list
        // without its frame and scroll bar.
        EXPECT_LE(list->fontMetrics().horizontalAdvance(title) + 2 * list->spacing(),
                  list->viewport()->width());
    }
}

}  // namespace
