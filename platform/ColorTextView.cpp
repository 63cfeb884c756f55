/*
 * Measures the text when its content, font or effects change, then paints from the stored numbers.
 * setText, and takeFont on a font or effect change, end in measureLines, which splits m_text into
 * m_lines, sums their widths and sets the scroll ranges; a resize redoes just the ranges.
 * paintEvent finds the visible lines from the scroll value and the line height, and paintLine
 * shapes a window of characters of each. Colours play no part in measuring, so setColorRuns only
 * asks for a repaint. Runs index into m_text, so they are set after the text.
 */
#include "ColorTextView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "EmojiText.h"

namespace vantrel {

namespace {
// Characters laid out beyond each visible edge, so shaping at the edges stays right.
constexpr qsizetype kLayoutSlack = 32;
}  // namespace

ColorTextView::ColorTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // paintEvent fills the whole viewport itself, so Qt need not paint a background first.
    viewport()->setAutoFillBackground(false);
    // Needed before any measuring or painting: it fills m_asciiAdvance, which advance() indexes
    // without a size check.
    takeFont();
}

void ColorTextView::setText(const QString& text) {
    m_text = text;
    m_runs.clear();
    measureLines();
}

// The runs must be sorted by start, because colorAt searches them by bisection and nothing here
// sorts them.
void ColorTextView::setColorRuns(std::vector<ColorRun> runs) {
    m_runs = std::move(runs);
    viewport()->update();
}

QRgb ColorTextView::colorAt(qsizetype index) const {
    // The last run starting at or before the index.
    const auto after =
        std::upper_bound(m_runs.begin(), m_runs.end(), index,
                         [](qsizetype at, const ColorRun& run) { return at < run.start; });
    // With runs starting at 0, 5 and 9, index 7 makes `after` the run at 9, so the run at 5
    // applies. No runs, or an index before the first, gives begin(), which has no predecessor;
    // testing that first keeps std::prev valid.
    if (index < 0 || index >= m_text.size() || after == m_runs.begin() ||
        std::prev(after)->color == NoColor) {
        return palette().color(QPalette::Text).rgb();
    }
    // Forces full opacity, so a run's alpha is ignored. Black as 0xFF000000 is a real colour,
    // while plain 0 is NoColor.
    return std::prev(after)->color | 0xFF000000u;
}

void ColorTextView::setBackground(const QColor& color) {
    m_background = color;
    viewport()->update();
}

void ColorTextView::setFace(const QString& face) {
    QFont changed = font();
    changed.setFamily(face);
    // Measuring is not called here: setFont raises FontChange, and changeEvent then runs takeFont.
    setFont(changed);
}

void ColorTextView::setPointSize(int points) {
    if (points > 0) {
        QFont changed = font();
        changed.setPointSize(points);
        setFont(changed);
    }
}

void ColorTextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        takeFont();
    }
}

void ColorTextView::setEffects(const Effects& effects) {
    // Equal effects return early, since takeFont measures the whole text again.
    if (effects != m_effects) {
        m_effects = effects;
        takeFont();
    }
}

void ColorTextView::takeFont() {
    // Starts from the widget's font each time, so an effect that was switched off leaves no trace
    // in m_font.
    m_font = font();
    // An effect adds to the font's own style; a font that is bold stays bold without it.
    if (m_effects.bold) {
        m_font.setBold(true);
    }
    if (m_effects.italic) {
        m_font.setItalic(true);
    }
    if (m_effects.underline) {
        m_font.setUnderline(true);
    }
    if (m_effects.strikeOut) {
        m_font.setStrikeOut(true);
    }
    // Copied after the effects are applied, so emoji get the same size and style; measuring comes
    // last because it uses both fonts.
    m_emojiFont = ColorEmojiFont(m_font);
    measureLines();
}

void ColorTextView::scrollToStart() {
    verticalScrollBar()->setValue(0);
    // The first line is centred: show its start, or the middle when it fits.
    horizontalScrollBar()->setValue(0);
}

qreal ColorTextView::advance(char32_t codePoint) const {
    // ASCII comes from the table; other code points build font metrics on each call, which is much
    // slower.
    if (codePoint < 128) {
        return m_asciiAdvance[codePoint];
    }
    const QFontMetricsF metrics(IsEmojiCodePoint(codePoint) ? m_emojiFont : m_font);
    // A code point above 0xFFFF takes two UTF-16 units, which one QChar cannot hold.
    return codePoint > 0xFFFF ? metrics.horizontalAdvance(QString::fromUcs4(&codePoint, 1))
                              : metrics.horizontalAdvance(QChar(char16_t(codePoint)));
}

qreal ColorTextView::measure(qsizetype start, qsizetype length) const {
    // Summed advances: exact enough to centre and scroll, and linear in the line's length.
    qreal width = 0;
    const QChar* chars = m_text.constData();
    for (qsizetype i = start; i < start + length; ++i) {
        char32_t cp = chars[i].unicode();
        // A pair counts once, as its joined code point. The bound keeps the look-ahead inside the
        // measured range; a lone surrogate is measured as it stands.
        if (chars[i].isHighSurrogate() && i + 1 < start + length && chars[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(chars[i], chars[i + 1]);
            ++i;
        }
        width += advance(cp);
    }
    return width;
}

void ColorTextView::measureLines() {
    const QFontMetricsF metrics(m_font);
    m_lineHeight = std::max<qreal>(1, metrics.lineSpacing());
    // Rebuilt before any line is measured. Control characters other than tab keep width 0.
    m_asciiAdvance.assign(128, 0);
    for (char16_t c = 32; c < 127; ++c) {
        m_asciiAdvance[c] = metrics.horizontalAdvance(QChar(c));
    }
    m_asciiAdvance[u'\t'] = metrics.horizontalAdvance(QChar(u' ')) * 8;
    m_lines.clear();
    m_maxWidth = 0;
    const qsizetype n = m_text.size();
    qsizetype start = 0;
    // Runs one step past the last character to close the final line, so even an empty text yields
    // one line of length 0. For "a\r\nb", the CR at 1 stores {0, 1}, the LF is skipped, and the
    // end stores {3, 1}.
    for (qsizetype i = 0; i <= n; ++i) {
        const bool end = i == n;
        const QChar c = end ? QChar() : m_text.at(i);
        if (end || c == u'\r' || c == u'\n') {
            Line line{start, i - start, 0};
            line.width = measure(line.start, line.length);
            m_maxWidth = std::max(m_maxWidth, line.width);
            m_lines.push_back(line);
            if (!end && c == u'\r' && i + 1 < n && m_text.at(i + 1) == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    updateScrollBars();
    viewport()->update();
}

void ColorTextView::updateScrollBars() {
    const int viewWidth = viewport()->width();
    const int viewHeight = viewport()->height();
    const int contentHeight = int(std::ceil(m_lineHeight * qreal(m_lines.size())));
    // Content 1000 high in a view of 300 scrolls from 0 to 700; content that fits gets the range 0
    // to 0.
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewHeight));
    verticalScrollBar()->setPageStep(viewHeight);
    verticalScrollBar()->setSingleStep(int(m_lineHeight));
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(m_maxWidth)) - viewWidth));
    horizontalScrollBar()->setPageStep(viewWidth);
    horizontalScrollBar()->setSingleStep(20);
}

void ColorTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Lines do not wrap, so their widths hold at any view size and need no new measuring.
    updateScrollBars();
}

void ColorTextView::scrollContentsBy(int, int) {
    // Repaints everything, because paintEvent takes the positions from the scroll bars.
    viewport()->update();
}

void ColorTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_background);
    if (m_lines.empty()) {
        return;
    }
    const qreal top = verticalScrollBar()->value();
    const auto first = std::size_t(std::max<qreal>(0, std::floor(top / m_lineHeight)));
    const qreal viewWidth = viewport()->width();
    for (std::size_t i = first; i < m_lines.size(); ++i) {
        const qreal y = qreal(i) * m_lineHeight - top;
        if (y > viewport()->height()) {
            break;
        }
        paintLine(painter, m_lines[i], y, viewWidth);
    }
}

void ColorTextView::paintLine(QPainter& painter, const Line& line, qreal y, qreal viewWidth) {
    if (line.length == 0) {
        return;
    }
    // Centred within the wider of the view and the widest line, then scrolled.
    const qreal area = std::max(viewWidth, m_maxWidth);
    // In a view of 400 with a widest line of 1000, a line of 200 starts at 400, or at 100 once
    // scrolled by 300.
    qreal x = (area - line.width) / 2 - horizontalScrollBar()->value();
    // Skip the characters left of the view, lay out only those that can show.
    qsizetype from = line.start;
    const qsizetype end = line.start + line.length;
    const QChar* chars = m_text.constData();
    // Stops at the first character that reaches the left edge, with x as that character's
    // position.
    while (from < end && x + advance(chars[from].unicode()) < 0) {
        if (chars[from].isHighSurrogate() && from + 1 < end) {
            break;  // keep pairs whole; close enough to the edge
        }
        x += advance(chars[from].unicode());
        ++from;
    }
    qreal slackWidth = 0;
    for (qsizetype k = 0; k < kLayoutSlack && from > line.start; ++k) {
        --from;
        slackWidth += advance(chars[from].unicode());
    }
    if (from > line.start && chars[from].isLowSurrogate()) {
        --from;
        slackWidth += advance(QChar::surrogateToUcs4(chars[from], chars[from + 1]));
    }
    // Moves the origin left by the width of the slack, so the first visible character stays where
    // it was.
    x -= slackWidth;
    qsizetype to = from;
    qreal right = x;
    while (to < end && right < viewWidth) {
        right += advance(chars[to].unicode());
        ++to;
    }
    to = std::min(end, to + kLayoutSlack);
    // Takes in the second half of a pair that the cut would split.
    if (to < end && chars[to].isLowSurrogate()) {
        ++to;
    }

    const QString piece = m_text.mid(from, to - from);
    QTextLayout layout(piece, m_font, viewport());
    QList<QTextLayout::FormatRange> formats;
    // Emoji come from the colour emoji font, before the text face's own fallbacks.
    const QString& emojiFamily = ColorEmojiFamily();
    const std::vector<bool> emoji = emojiFamily.isEmpty()
                                        ? std::vector<bool>(std::size_t(piece.size()), false)
                                        : EmojiUnits(piece);
    qsizetype runStart = 0;
    // Closes a range where the colour or the emoji flag changes. Colours A, A, B give ranges (0,
    // 2) and (2, 1). The end test comes first, so emoji is not read past its last element. colorAt
    // takes an index into the whole text, hence the added `from`.
    for (qsizetype i = 1; i <= piece.size(); ++i) {
        if (i == piece.size() || colorAt(from + i) != colorAt(from + runStart) ||
            emoji[std::size_t(i)] != emoji[std::size_t(runStart)]) {
            QTextLayout::FormatRange range;
            range.start = int(runStart);
            range.length = int(i - runStart);
            range.format.setForeground(QColor::fromRgb(colorAt(from + runStart)));
            if (emoji[std::size_t(runStart)]) {
                range.format.setFontFamilies({emojiFamily});
            }
            formats.append(range);
            runStart = i;
        }
    }
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // A single line is enough, as wrapping is off and the piece holds no line breaks.
    QTextLine textLine = layout.createLine();
    if (textLine.isValid()) {
        textLine.setLineWidth(1e7);
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(x, y));
}

}  // namespace vantrel
