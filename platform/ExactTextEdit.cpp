#include "ExactTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <new>

namespace vantrel {

namespace {
using Break = ExactTextEdit::Break;

// The block format property that records the break before a block. Absent means CR LF, the
// break a typed Enter makes, so most blocks carry nothing.
constexpr int kBreakBefore = QTextFormat::UserProperty + 0x5642;

// Qt's document turns these into block separators wherever they stand in inserted text.
bool isBlockSeparator(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// Cuts an exact text into display blocks: at every line break, and a long line after a tag's end
// (HTML) or a blank (prose) near ChunkSize, else at ChunkSize plus the reach, never inside a
// surrogate pair. The text may arrive in pieces that end anywhere; the blocks are the same as for
// the whole text, since a cut depends on no more than ChunkSize plus the reach of what follows.
// The sink hears each block's characters (Text, in parts); then NewBlock with the break before the
// next block and the surrogate pairs of the block that ended (a pair parted by a cut counts in
// the block where it ends); and at the end Done with the pairs of the last block.
class BlockCutter {
  public:
    explicit BlockCutter(bool uniform) : m_uniform(uniform), m_cutAfter(uniform ? u' ' : u'>') {}

    template <typename Sink>
    void Feed(QStringView piece, Sink& sink) {
        const char16_t* data = reinterpret_cast<const char16_t*>(piece.data());
        const qsizetype n = piece.size();
        qsizetype i = 0;
        if (m_pendingCR && n > 0) {
            m_pendingCR = false;
            if (data[0] == u'\n') {
                EndLine(Break::CrLf, sink);
                i = 1;
            } else {
                EndLine(Break::Cr, sink);
            }
        }
        while (i < n) {
            qsizetype j = i;
            while (j < n && !isBlockSeparator(data[j])) {
                ++j;
            }
            AddToLine(QStringView(data + i, j - i), sink);
            if (j == n) {
                break;
            }
            const char16_t c = data[j];
            i = j + 1;
            if (c == u'\r') {
                if (i == n) {
                    m_pendingCR = true;  // the next piece tells whether LF follows
                } else if (data[i] == u'\n') {
                    EndLine(Break::CrLf, sink);
                    ++i;
                } else {
                    EndLine(Break::Cr, sink);
                }
            } else if (c == u'\n') {
                EndLine(Break::Lf, sink);
            } else if (c == 0x2029) {
                EndLine(Break::ParagraphSeparator, sink);
            } else {
                EndLine(Break::CrLf, sink);  // a frame mark, which the document cannot hold
            }
        }
    }

    template <typename Sink>
    void Finish(Sink& sink) {
        if (std::exchange(m_pendingCR, false)) {
            EndLine(Break::Cr, sink);
        }
        CutLine(sink);
        Emit(m_line, sink);
        m_line.clear();
        sink.Done(std::exchange(m_pairs, 0));
    }

  private:
    static constexpr qsizetype kChunk = ExactTextEdit::ChunkSize;
    static constexpr qsizetype kReach = 200;

    // Where a line at least `size` long is cut, when it goes on for `lineEnds` more or less.
    qsizetype CutAt(const char16_t* data, qsizetype size, bool lineEnds) const {
        qsizetype cut = kChunk;
        const qsizetype limit = lineEnds ? std::min(size, kChunk + kReach) : kChunk + kReach;
        while (cut < limit && data[cut - 1] != m_cutAfter) {
            ++cut;
        }
        if (QChar::isHighSurrogate(data[cut - 1]) && cut < size) {
            ++cut;
        }
        return cut;
    }

    template <typename Sink>
    void Emit(QStringView text, Sink& sink) {
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(m_previous)) {
                ++m_pairs;
            }
            m_previous = c;
        }
        sink.Text(text);
    }

    template <typename Sink>
    void CutBlock(qsizetype cut, Sink& sink) {
        Emit(QStringView(m_line).left(cut), sink);
        sink.NewBlock(Break::None, std::exchange(m_pairs, 0));
        m_line.remove(0, cut);
    }

    // Characters of the current line: whatever is certain to be cut goes out at once.
    template <typename Sink>
    void AddToLine(QStringView text, Sink& sink) {
        constexpr qsizetype kDecided = kChunk + kReach;
        while (!text.isEmpty()) {
            if (m_line.isEmpty() && text.size() > kDecided) {
                const auto* data = reinterpret_cast<const char16_t*>(text.data());
                const qsizetype cut = CutAt(data, text.size(), false);
                Emit(text.left(cut), sink);
                sink.NewBlock(Break::None, std::exchange(m_pairs, 0));
                text = text.sliced(cut);
                continue;
            }
            const qsizetype take = std::min(text.size(), kDecided + 1 - m_line.size());
            m_line.append(text.left(take));
            text = text.sliced(take);
            if (m_line.size() > kDecided) {
                CutBlock(CutAt(reinterpret_cast<const char16_t*>(m_line.constData()), m_line.size(),
                               false),
                         sink);
            }
        }
    }

    // The line has ended: what is left of it is cut where the whole line would be.
    template <typename Sink>
    void CutLine(Sink& sink) {
        while (m_line.size() > kChunk) {
            CutBlock(
                CutAt(reinterpret_cast<const char16_t*>(m_line.constData()), m_line.size(), true),
                sink);
        }
    }

    template <typename Sink>
    void EndLine(Break kind, Sink& sink) {
        CutLine(sink);
        Emit(m_line, sink);
        m_line.clear();
        sink.NewBlock(m_uniform ? Break::CrLf : kind, std::exchange(m_pairs, 0));
        m_previous = 0;
    }

    const bool m_uniform;
    const char16_t m_cutAfter;
    QString m_line;  // the current line's characters not yet given out
    bool m_pendingCR = false;
    char16_t m_previous = 0;  // the last character given out, in this line
    int m_pairs = 0;          // pairs of the current block
};

// An exact text as display blocks joined by '\n' (which the document turns into block
// separators), the break before each block after the first, and each block's surrogate pairs.
struct Blocks {
    QString display;
    std::vector<Break> breaks;
    std::vector<int> pairs;

    void Text(QStringView text) { display.append(text); }
    void NewBlock(Break before, int endedPairs) {
        pairs.push_back(endedPairs);
        breaks.push_back(before);
        display.append(u'\n');
    }
    void Done(int lastPairs) { pairs.push_back(lastPairs); }
};

Blocks splitIntoBlocks(const QString& text, bool uniform) {
    Blocks blocks;
    blocks.display.reserve(text.size() + text.size() / ExactTextEdit::ChunkSize + 1);
    BlockCutter cutter(uniform);
    cutter.Feed(text, blocks);
    cutter.Finish(blocks);
    return blocks;
}
}  // namespace

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    m_records.assign(1, BlockRecord{});
    connect(document(), &QTextDocument::contentsChange, this, &ExactTextEdit::onContentsChange);
}

ExactTextEdit::~ExactTextEdit() = default;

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

ExactTextEdit::Break ExactTextEdit::breakBefore(const QTextBlock& block) {
    if (block.blockNumber() == 0) {
        return Break::None;
    }
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(kBreakBefore) ? Break(format.intProperty(kBreakBefore)) : Break::CrLf;
}

void ExactTextEdit::setBreaksAfter(QTextDocument* document, int blockNumber,
                                   const std::vector<Break>& breaks) {
    QTextBlock block = document->findBlockByNumber(blockNumber);
    // One edit for all: the document reports and lays out the change once.
    QTextCursor edit(document);
    edit.beginEditBlock();
    for (const Break kind : breaks) {
        block = block.next();
        if (!block.isValid()) {
            break;
        }
        if (breakBefore(block) == kind) {
            continue;
        }
        QTextBlockFormat format = block.blockFormat();
        if (kind == Break::CrLf) {
            format.clearProperty(kBreakBefore);
        } else {
            format.setProperty(kBreakBefore, int(kind));
        }
        QTextCursor(block).setBlockFormat(format);
    }
    edit.endEditBlock();
}

ExactTextEdit::BlockRecord ExactTextEdit::recordOf(const QTextBlock& block) const {
    BlockRecord record;
    record.before = breakBefore(block);
    const QString text = block.text();
    char16_t previous = 0;
    if (record.before == Break::None && block.position() >= 2) {
        // The last character of the block before, which a cut may have parted from this one.
        previous = document()->characterAt(block.position() - 2).unicode();
    }
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(previous)) {
            ++record.pairs;
        }
        previous = c;
    }
    return record;
}

void ExactTextEdit::rebuildRecords() {
    m_records.clear();
    m_records.reserve(std::size_t(document()->blockCount()));
    m_breakChars = 0;
    m_pairs = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        m_records.push_back(recordOf(block));
        m_breakChars += breakLength(m_records.back().before);
        m_pairs += m_records.back().pairs;
    }
    m_length = qsizetype(document()->characterCount()) - document()->blockCount() + m_breakChars;
}

// Builds the document of a text that arrives in pieces, one document change a piece, with the
// edit's records of it. The document is a new one that no view shows yet: the pane would lay out
// and measure at every change. The edit takes it, and the records, when the text is complete.
class ExactTextEdit::Appender {
  public:
    explicit Appender(ExactTextEdit& edit)
        : m_document(new QTextDocument(&edit)), m_cutter(edit.m_uniform) {
        m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document));
        m_document->setDefaultFont(edit.font());
        m_document->setUndoRedoEnabled(false);
        m_records.assign(1, BlockRecord{});
    }
    ~Appender() { delete m_document; }

    void Feed(QStringView piece) {
        m_cutter.Feed(piece, *this);
        Flush();
    }
    // The whole document, the edit's records of it and the length of its exact text.
    void Finish() {
        m_cutter.Finish(*this);
        Flush();
        m_document->setUndoRedoEnabled(true);
    }
    QTextDocument* TakeDocument() { return std::exchange(m_document, nullptr); }

    std::vector<BlockRecord> m_records;
    qsizetype m_breakChars = 0;
    qsizetype m_pairs = 0;
    qsizetype m_characters = 0;  // of the exact text but its breaks

    // What the cutter hands over.
    void Text(QStringView text) {
        m_display.append(text);
        m_characters += text.size();
    }
    void NewBlock(Break before, int endedPairs) {
        AddPairs(endedPairs);
        m_records.push_back({before, 0});
        m_breakChars += breakLength(before);
        m_breaks.push_back(before);
        m_display.append(u'\n');
    }
    void Done(int lastPairs) { AddPairs(lastPairs); }

  private:
    void AddPairs(int pairs) {
        m_records.back().pairs += pairs;
        m_pairs += pairs;
    }

    void Flush() {
        if (m_display.isEmpty()) {
            return;
        }
        QTextCursor end(m_document);
        end.movePosition(QTextCursor::End);
        const int last = m_document->blockCount() - 1;
        end.beginEditBlock();
        end.insertText(m_display);
        setBreaksAfter(m_document, last, m_breaks);
        end.endEditBlock();
        // Kept for the next piece: the buffer is as large each time.
        m_display.truncate(0);
        m_breaks.clear();
    }

    QTextDocument* m_document;
    BlockCutter m_cutter;
    QString m_display;  // what goes into the document next, blocks parted by '\n'
    std::vector<Break> m_breaks;
};

void ExactTextEdit::setExactText(const QString& text) {
    // In pieces, so the document's own copy is the only whole one.
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    beginAppending();
    for (qsizetype from = 0; from < text.size(); from += kPiece) {
        appendExactText(QStringView(text).mid(from, kPiece));
    }
    endAppending();
}

void ExactTextEdit::beginAppending() {
    clearExactText();
    // Nothing of it is kept for undo: a pass's HTML is large, and it is not an edit.
    m_appender = std::make_unique<Appender>(*this);
}

void ExactTextEdit::appendExactText(QStringView piece) {
    if (m_appender) {
        m_appender->Feed(piece);
    }
}

void ExactTextEdit::endAppending() {
    if (!m_appender) {
        return;
    }
    m_appender->Finish();
    QTextDocument* complete = m_appender->TakeDocument();
    const QPointer<QTextDocument> previous = document();
    setDocument(complete);
    // A document made here before goes as the next comes; the first is the pane's own.
    if (previous && previous != complete && previous->parent() == this) {
        delete previous;
    }
    connect(complete, &QTextDocument::contentsChange, this, &ExactTextEdit::onContentsChange);
    m_records = std::move(m_appender->m_records);
    m_breakChars = m_appender->m_breakChars;
    m_pairs = m_appender->m_pairs;
    m_length = m_appender->m_characters + m_breakChars;
    m_appender.reset();
    moveCursor(QTextCursor::Start);
    Q_EMIT exactTextChanged();
}

void ExactTextEdit::clearExactText() {
    // Emptying makes no change event, as the memo's own clear does not.
    m_appender.reset();
    m_loading = true;
    document()->setUndoRedoEnabled(false);
    document()->clear();
    document()->setUndoRedoEnabled(true);
    m_loading = false;
    m_records.assign(1, BlockRecord{});
    m_breakChars = 0;
    m_pairs = 0;
    m_length = 0;
}

QString ExactTextEdit::exactText() const {
    QString text;
    text.reserve(m_length);
    std::size_t index = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++index) {
        if (index > 0) {
            appendBreak(text, index < m_records.size() ? m_records[index].before : Break::CrLf);
        }
        text.append(block.text());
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
    const int oldBlockCount = int(m_records.size());
    const int first = doc->findBlock(position).blockNumber();
    const int last = std::max(first, doc->findBlock(position + added).blockNumber());
    // The old blocks from `first` on that the edit replaced; one more on each side is read
    // again, since the one after may have gained or lost the first half of a surrogate pair.
    const int removedSeparators = oldBlockCount - newBlockCount + (last - first);
    if (first < 0 || removedSeparators < 0 || first + removedSeparators >= oldBlockCount) {
        // A change report Qt did not describe exactly: read every block again.
        rebuildRecords();
        Q_EMIT exactTextChanged();
        return;
    }
    const int oldEnd = std::min(first + removedSeparators + 1, oldBlockCount - 1);
    const int newEnd = std::min(last + 1, newBlockCount - 1);
    std::vector<BlockRecord> replacement;
    replacement.reserve(std::size_t(newEnd - first + 1));
    QTextBlock block = doc->findBlockByNumber(first);
    for (int number = first; number <= newEnd && block.isValid(); ++number, block = block.next()) {
        replacement.push_back(recordOf(block));
    }
    for (int i = first; i <= oldEnd; ++i) {
        m_breakChars -= breakLength(m_records[std::size_t(i)].before);
        m_pairs -= m_records[std::size_t(i)].pairs;
    }
    for (const BlockRecord& record : replacement) {
        m_breakChars += breakLength(record.before);
        m_pairs += record.pairs;
    }
    m_records.erase(m_records.begin() + first, m_records.begin() + oldEnd + 1);
    m_records.insert(m_records.begin() + first, replacement.begin(), replacement.end());
    if (m_records.size() != std::size_t(newBlockCount)) {
        rebuildRecords();
    }
    // Characters of the document less its block separators, plus the breaks they stand for.
    m_length = qsizetype(doc->characterCount()) - newBlockCount + m_breakChars;
    Q_EMIT exactTextChanged();
}

bool ExactTextEdit::insertExact(const QString& text) {
    Blocks blocks;
    try {
        blocks = splitIntoBlocks(text, m_uniform);
    } catch (const std::bad_alloc&) {
        return false;  // nothing has changed yet
    }
    QTextCursor cursor = textCursor();
    // One undo step, and one change report once the breaks are recorded.
    cursor.beginEditBlock();
    bool complete = true;
    try {
        cursor.removeSelectedText();
        const int first = cursor.blockNumber();
        cursor.insertText(blocks.display);
        setBreaksAfter(document(), first, blocks.breaks);
    } catch (const std::bad_alloc&) {
        complete = false;
    }
    cursor.endEditBlock();
    if (!complete) {
        document()->undo();
        return false;
    }
    setTextCursor(cursor);
    return true;
}

void ExactTextEdit::keyPressEvent(QKeyEvent* event) {
    // Redo answers Ctrl+Y as well as the platform's Ctrl+Shift+Z, as in most editors.
    if (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        redo();
        ensureCursorVisible();
        return;
    }
    // A typed line break is CR LF, as in the memo (Shift+Enter too; Ctrl+Enter is no text).
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !command &&
        !isReadOnly()) {
        QTextCursor cursor = textCursor();
        QTextBlockFormat format = cursor.blockFormat();
        format.clearProperty(kBreakBefore);
        cursor.insertBlock(format);
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ExactTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly()) {
        return;
    }
    // Pasted text keeps its own line breaks, lone CR and LF included (unless they are uniform).
    if (!insertExact(source->text())) {
        Q_EMIT insertFailed();
        return;
    }
    ensureCursorVisible();
}

QMimeData* ExactTextEdit::createMimeDataFromSelection() const {
    auto* mimeData = new QMimeData;
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return mimeData;
    }
    // Map the selection back onto the exact text through the blocks it spans.
    QString text;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextBlock block = document()->findBlock(start);
    while (block.isValid() && block.position() <= end) {
        if (block.position() > start) {
            const auto index = std::size_t(block.blockNumber());
            appendBreak(text, index < m_records.size() ? m_records[index].before : Break::CrLf);
        }
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        text.append(block.text().mid(from, std::max(0, to - from)));
        block = block.next();
    }
    mimeData->setText(text);
    return mimeData;
}

// The characters a recorded line break stands for in the exact text.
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
