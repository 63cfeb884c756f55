#include "ExactTextEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

// An exact text as display blocks and the break before each block after the first.
struct Blocks {
    QString display;  // blocks joined by '\n', which the document turns into block separators
    std::vector<Break> breaks;
};

Blocks splitIntoBlocks(const QString& text, bool uniform) {
    constexpr qsizetype chunk = ExactTextEdit::ChunkSize;
    // A cut goes after a tag's end in HTML and after a blank in prose, where one is this near.
    constexpr qsizetype reach = 200;
    const char16_t cutAfter = uniform ? u' ' : u'>';
    Blocks result;
    result.display.reserve(text.size() + text.size() / chunk + 1);
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    // Copies a run between breaks, cutting a long one, never inside a surrogate pair.
    auto appendRun = [&](qsizetype from, qsizetype to) {
        while (to - from > chunk) {
            qsizetype cut = from + chunk;
            const qsizetype limit = std::min(to, from + chunk + reach);
            while (cut < limit && data[cut - 1] != cutAfter) {
                ++cut;
            }
            if (QChar::isHighSurrogate(data[cut - 1]) && cut < to) {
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
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = data[i];
        if (!isBlockSeparator(c)) {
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
        } else if (c != u'\n') {
            kind = Break::CrLf;  // a frame mark, which the document cannot hold as a character
        }
        result.display.append(u'\n');
        result.breaks.push_back(uniform ? Break::CrLf : kind);
        ++i;
        runStart = i;
    }
    appendRun(runStart, n);
    return result;
}

// The surrogate pairs of each display block: a pair whose halves a block boundary parts (only
// at a cut, where the exact text has no break between them) counts in the later block.
std::vector<int> pairsPerBlock(const QString& display, const std::vector<Break>& breaks) {
    std::vector<int> pairs(breaks.size() + 1, 0);
    std::size_t block = 0;
    char16_t previous = 0;
    for (const QChar qc : display) {
        const char16_t c = qc.unicode();
        if (c == u'\n') {
            ++block;
            if (breaks[block - 1] != Break::None) {
                previous = 0;
            }
            continue;
        }
        if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(previous)) {
            ++pairs[block];
        }
        previous = c;
    }
    return pairs;
}
}  // namespace

ExactTextEdit::ExactTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    m_records.assign(1, BlockRecord{});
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

ExactTextEdit::Break ExactTextEdit::breakBefore(const QTextBlock& block) {
    if (block.blockNumber() == 0) {
        return Break::None;
    }
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(kBreakBefore) ? Break(format.intProperty(kBreakBefore)) : Break::CrLf;
}

void ExactTextEdit::setBreaksAfter(int blockNumber, const std::vector<Break>& breaks) {
    QTextBlock block = document()->findBlockByNumber(blockNumber);
    // One edit for all: the document reports and lays out the change once.
    QTextCursor edit(document());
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

void ExactTextEdit::setExactText(const QString& text, const std::function<void(double)>& progress) {
    Blocks blocks = splitIntoBlocks(text, m_uniform);
    std::vector<int> pairs = pairsPerBlock(blocks.display, blocks.breaks);
    m_loading = true;
    // Nothing of a loaded text is kept for undo: a pass's HTML is large, and it is not an edit.
    document()->setUndoRedoEnabled(false);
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
        moveCursor(QTextCursor::Start);
    }
    blocks.display.clear();
    setBreaksAfter(0, blocks.breaks);
    document()->setUndoRedoEnabled(true);
    m_loading = false;
    if (std::size_t(document()->blockCount()) == pairs.size()) {
        m_records.resize(pairs.size());
        m_breakChars = 0;
        m_pairs = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            m_records[i] = {i == 0 ? Break::None : blocks.breaks[i - 1], pairs[i]};
            m_breakChars += breakLength(m_records[i].before);
            m_pairs += pairs[i];
        }
        m_length = text.size();
    } else {
        rebuildRecords();
    }
    Q_EMIT exactTextChanged();
}

void ExactTextEdit::clearExactText() {
    // Emptying makes no change event, as the memo's own clear does not.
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

void ExactTextEdit::insertExact(const QString& text) {
    const Blocks blocks = splitIntoBlocks(text, m_uniform);
    QTextCursor cursor = textCursor();
    // One undo step, and one change report once the breaks are recorded.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int first = cursor.blockNumber();
    cursor.insertText(blocks.display);
    setBreaksAfter(first, blocks.breaks);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void ExactTextEdit::keyPressEvent(QKeyEvent* event) {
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
        if (block.position() > start) {
            const auto index = std::size_t(block.blockNumber());
            appendBreak(text, index < m_records.size() ? m_records[index].before : Break::CrLf);
        }
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        text.append(block.text().mid(from, std::max(0, to - from)));
        block = block.next();
    }
    data->setText(text);
    return data;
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
