#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vantrel {

// The program's help: one HTML file in which every <h2> starts a topic that runs to the next one.
class HelpDocument {
  public:
    struct Topic {
        QString id;     // the heading's id attribute, target of "#id" links
        QString title;  // the heading's text
        QString html;   // heading and body
        QString plainText;
    };

    // Reads a file; false when it cannot be read (the document is then empty).
    bool load(const QString& path);
    void setHtml(const QString& html);

    const QList<Topic>& topics() const { return m_topics; }
    int indexOfId(const QString& id) const;
    // Topics whose text holds every word of `query`, ignoring case; all topics for a blank query.
    QList<int> find(const QString& query) const;
    static QStringList words(const QString& query);

  private:
    QList<Topic> m_topics;
};

}  // namespace vantrel
