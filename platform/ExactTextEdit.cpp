#include "ExactTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vantrel {

namespace {
// Splits an exact text into display blocks and the break that ends each one.
struct Blocks {
    QString display;  // blocks joined by '\n', which the document turns into block separators
    std::vector<ExactTextEdit::Break> breaks;
};

Blocks splitIntoBlocks(const QString& text) {
    using Break = ExactTextEdit::Break;
    constexpr qsizetype chunk = ExactTextEdit::ChunkSize;
    Blocks result;
    result.display.reserve(text.size() + text.size() / chunk + 1);
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Copies whole runs between breaks; a long run is cut after a tag's end where one is near,
    // never inside a surrogate pair.
    auto appendRun = [&](qsizetype from, qsizetype to) {
        while (to - from > chunk) {
            qsizetype cut = from + chunk;
            const qsizetype limit = std::min(to, from + chunk + 200);
            while (cut < limit && data[cut - 1] != u'>') {
                ++cut;
            }
            if (QChar::isHighSurrogate(data[cut - 1])) {
                ++cut;
            }
            result.display.append(QStringView(data + from, cut - from));
            result.display.append(u'\n');
            result.breaks.push_back(Break::None);
            from = cut;
        }
        result.display.append(QStringView(data + from, to - from));
    };
    qsizetype runStart = 0;
    while (i < n) {
        const char16_t c = data[i];
        if (c != u'\r' && c != u'\n' && c != 0x2029) {
            ++i;
            continue;
        }
        appendRun(runStart, i);
        Break kind = Break::Lf;
        if (c == u'\r') {
            const bool pair = i + 1 < n && data[i + 1] == u'\n';
            kind = pair ? Break::CrLf : Break::Cr;
            i += pair ? 1 : 0;
        } else if (c == 0x2029) {
            kind = Break::ParagraphSeparator;
        }
        result.display.append(u'\n');
        result.breaks.push_back(kind);
        ++i;
        runStart = i;
    }
    appendRun(runStart, n);
    result.breaks.push_back(Break::None);
    return result;
}
}  // namespace

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // Undo would restore characters without their breaks' record; the memo offers none either.
    setUndoRedoEnabled(false);
    m_breaks.assign(1, Break::None);
    connect(document(), &QTextDocument::contentsChange, this, &ExactTextEdit::onContentsChange);
}

qsizetype ExactTextEdit::breakLength(Break kind) {
    switch (kind) {
        case Break::None:
            return 0;
        case Break::CrLf:
            return 2;
        default:
            return 1;
    }
}

void ExactTextEdit::setExactText(const QString& text, const std::function<void(double)>& progress) {
    Blocks blocks = splitIntoBlocks(text);
    m_loading = true;
    if (!progress || blocks.display.size() <= FillPiece) {
        setPlainText(blocks.display);
    } else {
        // Appended at the end piece by piece, which costs what one insertion would.
        setPlainText(QString());
        QTextCursor end(document());
        const qsizetype total = blocks.display.size();
        for (qsizetype from = 0; from < total;) {
            qsizetype to = std::min(total, from + FillPiece);
            if (to < total && blocks.display.at(to - 1).isHighSurrogate()) {
                ++to;
            }
            end.insertText(QStringView(blocks.display).mid(from, to - from).toString());
            from = to;
            progress(double(from) / double(total));
        }
        blocks.display.clear();
        moveCursor(QTextCursor::Start);
    }
    m_loading = false;
    m_breaks = std::move(blocks.breaks);
    m_blockCount = document()->blockCount();
    m_breakChars = 0;
    for (Break kind : m_breaks) {
        m_breakChars += breakLength(kind);
    }
    m_length = text.size();
    Q_EMIT exactTextChanged();
}

void ExactTextEdit::clearExactText() {
    // Emptying makes no change event, as the memo's own clear does not.
    m_loading = true;
    document()->clear();
    m_loading = false;
    m_breaks.assign(1, Break::None);
    m_blockCount = 1;
    m_breakChars = 0;
    m_length = 0;
}

QString ExactTextEdit::exactText() const {
    QString text;
    text.reserve(m_length);
    std::size_t index = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++index) {
        text.append(block.text());
        appendBreak(text, index < m_breaks.size() ? m_breaks[index] : Break::None);
    }
    return text;
}

void ExactTextEdit::onContentsChange(int position, int /*removed: the block counts tell*/,
                                     int added) {
    if (m_loading) {
        return;
    }
    QTextDocument* doc = document();
    const int newBlockCount = doc->blockCount();
    const int first = doc->findBlock(position).blockNumber();
    const int newSpan = doc->findBlock(position + added).blockNumber() - first;
    const int removedSeparators = m_blockCount - newBlockCount + newSpan;
    const std::size_t firstIndex = std::size_t(first);
    const std::size_t lastOld =
        std::min(firstIndex + std::size_t(std::max(0, removedSeparators)), m_breaks.size() - 1);

    // The edited range's old blocks give way to its new ones; the last keeps the old last
    // block's break, since its tail after the edit is untouched.
    std::vector<Break> replacement;
    replacement.reserve(std::size_t(newSpan) + 1);
    for (int i = 0; i < newSpan; ++i) {
        replacement.push_back(std::size_t(i) < m_pendingBreaks.size()
                                  ? m_pendingBreaks[std::size_t(i)]
                                  : Break::CrLf);
    }
    replacement.push_back(m_breaks[lastOld]);
    qsizetype removedBreakChars = 0;
    for (std::size_t i = firstIndex; i < lastOld; ++i) {
        removedBreakChars += breakLength(m_breaks[i]);
    }
    qsizetype addedBreakChars = 0;
    for (std::size_t i = 0; i + 1 < replacement.size(); ++i) {
        addedBreakChars += breakLength(replacement[i]);
    }
    m_breaks.erase(m_breaks.begin() + std::ptrdiff_t(firstIndex),
                   m_breaks.begin() + std::ptrdiff_t(lastOld) + 1);
    m_breaks.insert(m_breaks.begin() + std::ptrdiff_t(firstIndex), replacement.begin(),
                    replacement.end());
    m_breakChars += addedBreakChars - removedBreakChars;
    m_blockCount = newBlockCount;
    m_pendingBreaks.clear();

    if (m_breaks.size() != std::size_t(newBlockCount)) {
        // A change report Qt did not describe exactly: fall back to a full recount.
        m_breaks.resize(std::size_t(newBlockCount), Break::CrLf);
        m_breakChars = 0;
        for (Break kind : m_breaks) {
            m_breakChars += breakLength(kind);
        }
    }
    if (m_breaks.back() != Break::None) {
        m_breakChars -= breakLength(m_breaks.back());
        m_breaks.back() = Break::None;
    }
    // Characters of the document less its block separators, plus the breaks they stand for.
    m_length = qsizetype(doc->characterCount()) - newBlockCount + m_breakChars;
    Q_EMIT exactTextChanged();
}

void ExactTextEdit::insertExact(const QString& text) {
    Blocks blocks = splitIntoBlocks(text);
    blocks.breaks.pop_back();
    m_pendingBreaks = std::move(blocks.breaks);
    textCursor().insertText(blocks.display);
    m_pendingBreaks.clear();
}

void ExactTextEdit::keyPressEvent(QKeyEvent* event) {
    // A typed line break is CR LF, as in the memo.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !isReadOnly()) {
        m_pendingBreaks.assign(1, Break::CrLf);
        textCursor().insertBlock();
        m_pendingBreaks.clear();
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ExactTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) {
        return;
    }
    // Pasted text keeps its own line breaks, lone CR and LF included.
    insertExact(source->text());
    ensureCursorVisible();
}

QMimeData* ExactTextEdit::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return data;
    }
    // Map the selection back onto the exact text through the blocks it spans.
    QString text;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextBlock block = document()->findBlock(start);
    while (block.isValid() && block.position() <= end) {
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        text.append(block.text().mid(from, std::max(0, to - from)));
        const auto index = std::size_t(block.blockNumber());
        if (block.position() + block.length() - 1 < end && index < m_breaks.size()) {
            appendBreak(text, m_breaks[index]);
        }
        block = block.next();
    }
    data->setText(text);
    return data;
}

// The characters a block's recorded line break stands for in the exact text.
void ExactTextEdit::appendBreak(QString& text, Break kind) {
    switch (kind) {
        case Break::None:
            break;
        case Break::CrLf:
            text.append(u"\r\n");
            break;
        case Break::Cr:
            text.append(u'\r');
            break;
        case Break::Lf:
            text.append(u'\n');
            break;
        case Break::ParagraphSeparator:
            text.append(QChar::ParagraphSeparator);
            break;
    }
}

}  // namespace vantrel
