#pragma once

#include <QWidget>

#include "HelpDocument.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTextBrowser;
class QUrl;

namespace vantrel {

// The Help Topics window: the topics of the help document on the left, a box that finds words in
// them above the list, and the chosen topic on the right.
class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    explicit HelpViewer(QWidget* owner = nullptr);

    // Opens (or brings forward) the one Help Topics window of `owner`, showing `helpFile`.
    static HelpViewer* showTopics(QWidget* owner, const QString& helpFile);

    // Loads the document; when it cannot be read the window says so itself.
    bool openFile(const QString& path);
    QString fileName() const { return m_fileName; }

    void setFindText(const QString& text);
    QStringList listedTopics() const;
    QString currentTitle() const;
    QString currentText() const;
    void showTopic(int topicIndex);

  private:
    void refill();
    void fitTopicList();
    void currentRowChanged(int row);
    void linkClicked(const QUrl& url);
    void markFoundWords();

    HelpDocument m_document;
    QString m_fileName;
    QList<int> m_listed;  // topic index of each row of the list
    int m_current = -1;
    QLineEdit* m_find;
    QListWidget* m_list;
    QTextBrowser* m_browser;
    QSplitter* m_splitter = nullptr;
};

}  // namespace vantrel
