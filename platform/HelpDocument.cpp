/*
 * Cuts an HTML text into topics at its h2 headings and looks them up by id or by words. Loading a
 * file ends in setHtml, which rebuilds the topic list; both lookups answer with positions in that
 * list, so an index taken before a load must not be used after it.
 */
#include "HelpDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace vantrel {

bool HelpDocument::load(const QString& path) {
    m_topics.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    setHtml(QString::fromUtf8(file.readAll()));
    return true;
}

void HelpDocument::setHtml(const QString& html) {
    m_topics.clear();
    static const QRegularExpression heading(
        QStringLiteral(R"(<h2\b([^>]*)>(.*?)</h2\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression idAttr(QStringLiteral(R"(\bid\s*=\s*["']([^"']*)["'])"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bodyEnd(QStringLiteral(R"(</body\s*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Headings at or past the closing body tag are dropped, and the last topic stops there. With
    // headings at 10 and 50 and the tag at 90, the topics cover 10 to 50 and 50 to 90; text before
    // 10 belongs to none.
    qsizetype end = html.indexOf(bodyEnd);
    if (end < 0) {
        end = html.size();
    }
    QList<QRegularExpressionMatch> headings;
    for (auto it = heading.globalMatch(html); it.hasNext();) {
        QRegularExpressionMatch match = it.next();
        if (match.capturedStart() < end) {
            headings.append(match);
        }
    }
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const QRegularExpressionMatch& match = headings[i];
        const qsizetype stop = i + 1 < headings.size() ? headings[i + 1].capturedStart() : end;
        Topic topic;
        topic.id = idAttr.match(match.captured(1)).captured(1);
        // Going through a fragment strips inner tags and decodes entities.
        topic.title = QTextDocumentFragment::fromHtml(match.captured(2)).toPlainText().simplified();
        topic.html = html.mid(match.capturedStart(), stop - match.capturedStart());
        topic.plainText = QTextDocumentFragment::fromHtml(topic.html).toPlainText();
        m_topics.append(topic);
    }
}

int HelpDocument::indexOfId(const QString& id) const {
    for (qsizetype i = 0; i < m_topics.size(); ++i) {
        // Headings without an id store an empty one, so an empty id must match nothing. Among
        // duplicates the first topic wins.
        if (!id.isEmpty() && m_topics[i].id == id) {
            return int(i);
        }
    }
    return -1;
}

QStringList HelpDocument::words(const QString& query) {
    static const QRegularExpression space(QStringLiteral(R"(\s+)"));
    return query.split(space, Qt::SkipEmptyParts);
}

QList<int> HelpDocument::find(const QString& query) const {
    const QStringList wanted = words(query);
    QList<int> found;
    for (qsizetype i = 0; i < m_topics.size(); ++i) {
        const QString& text = m_topics[i].plainText;
        // Words match as substrings, so "color" also finds "Colorize". A blank query yields no
        // words, which leaves this true for every topic.
        bool all = true;
        for (const QString& word : wanted) {
            if (!text.contains(word, Qt::CaseInsensitive)) {
                all = false;
                break;
            }
        }
        if (all) {
            found.append(int(i));
        }
    }
    return found;
}

}  // namespace vantrel
