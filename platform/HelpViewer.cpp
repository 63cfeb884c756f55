/*
 * Shows a help document as a filtered topic list beside the chosen topic. Typing in the find box
 * runs refill, which maps list rows to topic indexes in m_listed and selects a row; that selection
 * runs currentRowChanged, which fills the browser and marks the words found. Links inside the
 * document and showTopic take the same path by selecting a row. m_current is a topic index, not a
 * row, and is -1 while no topic is chosen.
 */
#include "HelpViewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vantrel {

using namespace Qt::StringLiterals;

#ifndef VANTREL_HELP_INSTALL_DIR
// Used when the build defines no directory; openFile appends it to the parent of the executable's
// directory, so it has to be a relative path.
#define VANTREL_HELP_INSTALL_DIR "share/vantrel"
#endif

HelpViewer::HelpViewer(QWidget* owner)
    // A dialog of its owner, as the Help Topics window is: the window manager keeps it above
    // the owner, also when the owner stays on top of all others.
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_find(new QLineEdit),
      m_list(new QListWidget),
      m_browser(new QTextBrowser) {
    setObjectName(QStringLiteral("HelpTopics"));
    setWindowTitle(QStringLiteral("Help Topics: Vantrel"));
    m_find->setObjectName(QStringLiteral("edHelpFind"));
    m_find->setClearButtonEnabled(true);
    m_find->setPlaceholderText(QStringLiteral("Words to find"));
    m_list->setObjectName(QStringLiteral("ltbHelpTopics"));
    m_browser->setObjectName(QStringLiteral("txtHelpTopic"));
    // The browser then only reports clicks, and linkClicked decides where each one leads.
    m_browser->setOpenLinks(false);

    auto* findLabel = new QLabel(QStringLiteral("&Find:"));
    findLabel->setBuddy(m_find);
    auto* topicsLabel = new QLabel(QStringLiteral("&Topics:"));
    topicsLabel->setBuddy(m_list);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(findLabel);
    leftLayout->addWidget(m_find);
    leftLayout->addWidget(topicsLabel);
    leftLayout->addWidget(m_list);

    m_splitter = new QSplitter;
    m_splitter->addWidget(left);
    m_splitter->addWidget(m_browser);
    // Extra width goes to the topic, not to the list.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({190, 450});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);
    resize(680, 460);

    connect(m_find, &QLineEdit::textChanged, this, &HelpViewer::refill);
    connect(m_list, &QListWidget::currentRowChanged, this, &HelpViewer::currentRowChanged);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpViewer::linkClicked);
}

HelpViewer* HelpViewer::showTopics(QWidget* owner, const QString& helpFile) {
    // Only direct children count, so a viewer belonging to a nested widget is not taken for this
    // owner's. Without an owner each call makes a new window.
    HelpViewer* viewer =
        owner ? owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!viewer) {
        viewer = new HelpViewer(owner);
    }
    viewer->openFile(helpFile);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

bool HelpViewer::openFile(const QString& path) {
    m_fileName = path;
    QString loadedFrom = path;
    bool loaded = m_document.load(path);
    if (!loaded) {
        // An installed program keeps its help with its other data, not beside the executable:
        // <prefix>/bin/vantrel finds <prefix>/share/vantrel/vtl.html under any prefix.
        const QString installed = QCoreApplication::applicationDirPath() + u"/../"_s +
                                  QString::fromUtf8(VANTREL_HELP_INSTALL_DIR) + u'/' +
                                  QFileInfo(path).fileName();
        loaded = m_document.load(installed);
        loadedFrom = installed;
    }
    // The document's pictures lie beside it.
    m_browser->setSearchPaths({QFileInfo(loadedFrom).absolutePath()});
    // Indexes of the previous document mean nothing in the new one, so refill must not keep the
    // old choice.
    m_current = -1;
    refill();
    fitTopicList();
    if (!loaded) {
        // Comes after refill, which leaves the browser untouched when the document has no topics.
        m_browser->setPlainText(
            QStringLiteral("The help file \"%1\" could not be opened.").arg(path));
    }
    return loaded;
}

void HelpViewer::fitTopicList() {
    // Wide enough for every topic's whole title: the window grows to keep the topic its room.
    m_list->doItemsLayout();
    const int titles = m_list->sizeHintForColumn(0);
    const int needed =
        titles + 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width() + 8;
    // Titles needing 260 beside a topic of 450 give 260 + 450 + 24 = 734, so a window 680 wide
    // grows to 734. Short titles fall back to 190, which needs 664 and changes nothing. Only
    // listed titles are measured, so refill has to run first.
    const int left = std::max(190, needed);
    const QList<int> sizes = m_splitter->sizes();
    const int right = sizes.size() > 1 ? std::max(sizes[1], 450) : 450;
    if (width() < left + right + 24) {
        resize(left + right + 24, height());
    }
    m_splitter->setSizes({left, right});
}

void HelpViewer::refill() {
    const int keep = m_current;
    m_listed = m_document.find(m_find->text());
    // m_listed already holds the new result while the list is still being rebuilt; a row change
    // reported now would be looked up in the wrong state.
    m_list->blockSignals(true);
    m_list->clear();
    int row = -1;
    for (qsizetype i = 0; i < m_listed.size(); ++i) {
        m_list->addItem(m_document.topics()[m_listed[i]].title);
        // The chosen topic stays chosen if it is still listed, though its row may differ: topic 5
        // in a result of 2 and 5 is row 1. Otherwise the first row is taken.
        if (m_listed[i] == keep) {
            row = int(i);
        }
    }
    m_list->blockSignals(false);
    if (m_listed.isEmpty()) {
        // The choice is forgotten here, so the next search that finds something starts at its
        // first topic.
        m_current = -1;
        if (!m_document.topics().isEmpty()) {
            m_browser->setPlainText(QStringLiteral("No topic holds these words."));
        }
        return;
    }
    m_list->setCurrentRow(row >= 0 ? row : 0);
    if (row >= 0) {
        markFoundWords();  // same topic, new words
    }
}

void HelpViewer::currentRowChanged(int row) {
    if (row < 0 || row >= m_listed.size()) {
        return;
    }
    // The row counts within the filtered list and must be translated before it is used on the
    // document.
    m_current = m_listed[row];
    m_browser->setHtml(m_document.topics()[m_current].html);
    markFoundWords();
}

void HelpViewer::markFoundWords() {
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat mark;
    mark.setBackground(QColor(255, 240, 120));
    bool scrolled = false;
    for (const QString& word : HelpDocument::words(m_find->text())) {
        // Each word is searched from the start of the topic. Every find continues behind the
        // previous match, and a null cursor ends the loop.
        QTextCursor cursor(m_browser->document());
        while (!(cursor = m_browser->document()->find(word, cursor)).isNull()) {
            marks.append({cursor, mark});
            // The view moves once, to the first match of the first word that has one, which need
            // not be the topmost mark.
            if (!scrolled) {
                m_browser->setTextCursor(cursor);
                m_browser->ensureCursorVisible();
                scrolled = true;
            }
        }
    }
    // Replaces the earlier marks, so an empty list removes them.
    m_browser->setExtraSelections(marks);
}

void HelpViewer::showTopic(int topicIndex) {
    int row = int(m_listed.indexOf(topicIndex));
    if (row < 0 && topicIndex >= 0 && topicIndex < m_document.topics().size()) {
        m_find->clear();  // the topic was filtered out: show all again
        // Clearing the box has already run refill through textChanged, so m_listed now holds all
        // topics. Topic 3, missing from a result of 0 and 5, is found at row 3.
        row = int(m_listed.indexOf(topicIndex));
    }
    if (row >= 0) {
        m_list->setCurrentRow(row);
    }
}

void HelpViewer::setFindText(const QString& text) {
    m_find->setText(text);
}

QStringList HelpViewer::listedTopics() const {
    QStringList titles;
    for (int index : m_listed) {
        titles.append(m_document.topics()[index].title);
    }
    return titles;
}

QString HelpViewer::currentTitle() const {
    return m_current >= 0 ? m_document.topics()[m_current].title : QString();
}

QString HelpViewer::currentText() const {
    return m_browser->toPlainText();
}

void HelpViewer::linkClicked(const QUrl& url) {
    // A bare "#id" link stays in this window. An unknown id gives -1, which showTopic ignores.
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        showTopic(m_document.indexOfId(url.fragment()));
        return;
    }
    QDesktopServices::openUrl(url);
}

}  // namespace vantrel
