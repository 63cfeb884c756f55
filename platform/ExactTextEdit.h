#pragma once
// A plain-text edit that holds an exact text: raw CR and LF characters, lone or paired, and
// lines of any length. The document shows the text in blocks; every block remembers which
// line break of the exact text ended it, or that it ended nowhere (a long line is cut into
// blocks of a few thousand characters, since Qt lays out each block as a whole). The exact
// text is rebuilt from the blocks on demand; its length is kept up to date at every edit, at a
// cost that does not grow with the size of the text.

#include <QPlainTextEdit>
#include <functional>
#include <vector>

namespace vantrel {

class ExactTextEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    // How a block ends in the exact text.
    enum class Break : unsigned char { None, CrLf, Cr, Lf, ParagraphSeparator };
    static constexpr qsizetype ChunkSize = 2400;
    // setExactText fills the document in pieces of about this many characters.
    static constexpr qsizetype FillPiece = 1 << 20;

    explicit ExactTextEdit(QWidget* parent = nullptr);

    // A long text goes in piece by piece, and progress (when given) hears how far it is, from
    // 0 to 1, after each piece.
    void setExactText(const QString& text, const std::function<void(double)>& progress = {});
    QString exactText() const;
    qsizetype exactLength() const { return m_length; }
    bool isExactlyEmpty() const { return m_length == 0; }
    void clearExactText();

  Q_SIGNALS:
    // Raised whenever the exact text changes, by the program or by the user.
    void exactTextChanged();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

  private:
    static qsizetype breakLength(Break kind);
    static void appendBreak(QString& text, Break kind);
    void onContentsChange(int position, int removed, int added);
    void insertExact(const QString& text);

    std::vector<Break> m_breaks;         // one per block; the last block's is always None
    std::vector<Break> m_pendingBreaks;  // the breaks of text about to be inserted by us
    qsizetype m_length = 0;
    qsizetype m_breakChars = 0;  // sum of the break lengths
    int m_blockCount = 1;
    bool m_loading = false;
};

}  // namespace vantrel
