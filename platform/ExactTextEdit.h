#pragma once
// A plain-text edit that holds an exact text: raw CR and LF characters, lone or paired, and
// lines of any length. The document shows the text in blocks; every block's format records which
// line break of the exact text came before it, or that none did (a long line is cut into blocks
// of a few thousand characters, since Qt lays out each block as a whole and a line of millions
// of characters would freeze it). Being part of the document, that record follows every edit,
// undo and redo. The exact text is rebuilt from the blocks on demand; its length, in UTF-16
// units and in code points, is kept up to date at every edit at a cost bounded by the blocks
// the edit touches, not by the size of the text.
//
// A text that is being made (a colorize pass's HTML) goes straight into the document piece by
// piece, so it is never held anywhere else; it is cut into blocks exactly as the whole text
// would be.

#include <QPlainTextEdit>
#include <QString>
#include <memory>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace vantrel {

class ExactTextEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    // How a block ends in the exact text.
    enum class Break : unsigned char { None, CrLf, Cr, Lf, ParagraphSeparator };
    static constexpr qsizetype ChunkSize = 2400;

    explicit ExactTextEdit(QWidget* parent = nullptr);
    ~ExactTextEdit() override;

    // With uniform line breaks every line break that comes in, typed, pasted or set, becomes
    // CR LF, as in an edit that maps line breaks; long lines are then cut after a blank where one
    // is near rather than after a tag's end.
    void setUniformLineBreaks(bool uniform) { m_uniform = uniform; }
    bool uniformLineBreaks() const { return m_uniform; }

    // Replaces the text; not a step the user can undo.
    void setExactText(const QString& text);
    // Replaces the text with one that arrives in pieces, each appended as it comes (a piece may
    // end anywhere, inside a line break or a surrogate pair too); not a step the user can undo.
    // exactTextChanged is raised once, when the text is complete.
    void beginAppending();
    void appendExactText(QStringView piece);
    void endAppending();
    QString exactText() const;
    qsizetype exactLength() const { return m_length; }
    // Unicode code points of the exact text: a surrogate pair counts once.
    qsizetype codePointCount() const { return m_length - m_pairs; }
    bool isExactlyEmpty() const { return m_length == 0; }
    void clearExactText();

  Q_SIGNALS:
    // Raised whenever the exact text changes, by the program or by the user.
    void exactTextChanged();
    // A paste or drop that did not fit in memory; what of it went in is taken out again.
    void insertFailed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    // Puts an exact text in place of the selection, as one step the user can undo. False when
    // it did not fit in memory; the step is then undone.
    bool insertExact(const QString& text);

  private:
    // What the edit keeps of each block: the break before it and its surrogate pairs (a pair
    // split by a cut of a long line counts in the block where it ends).
    struct BlockRecord {
        Break before = Break::None;
        int pairs = 0;
    };
    class Appender;
    static qsizetype breakLength(Break kind);
    static void appendBreak(QString& text, Break kind);
    static Break breakBefore(const QTextBlock& block);
    static void setBreaksAfter(QTextDocument* document, int blockNumber,
                               const std::vector<Break>& breaks);
    BlockRecord recordOf(const QTextBlock& block) const;
    void rebuildRecords();
    void onContentsChange(int position, int removed, int added);

    std::unique_ptr<Appender> m_appender;  // while a text arrives in pieces
    std::vector<BlockRecord> m_records;    // one per block
    qsizetype m_length = 0;
    qsizetype m_breakChars = 0;  // sum of the break lengths
    qsizetype m_pairs = 0;       // surrogate pairs in the exact text
    bool m_loading = false;
    bool m_uniform = false;
};

}  // namespace vantrel
