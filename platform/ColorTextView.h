#pragma once
// A read-only view that shows a text with its own colour for every character, centred line by
// line, without wrapping, on a background colour. It lays out only what is on screen, so a text
// of any size, or a single line of a million characters, shows at once.

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QRgb>
#include <vector>

namespace vantrel {

class ColorTextView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit ColorTextView(QWidget* parent = nullptr);

    // Lines end at CR LF, CR or LF; the breaks take colour slots but are not drawn.
    void setText(const QString& text);
    const QString& text() const { return m_text; }

    // The text's colours as runs: each from its start to the next run's start, the last to the
    // end of the text, in order of their starts. A run of NoColor, and the units before the
    // first run, take the text colour. A new text starts without colours.
    static constexpr QRgb NoColor = 0;
    struct ColorRun {
        qsizetype start = 0;
        QRgb color = NoColor;
    };
    void setColorRuns(std::vector<ColorRun> runs);
    QRgb colorAt(qsizetype index) const;

    QColor background() const { return m_background; }
    void setBackground(const QColor& color);
    // Face and size are the widget's own font, so they can be stored like any font property.
    QString face() const { return font().family(); }
    void setFace(const QString& face);
    int pointSize() const { return font().pointSize(); }
    void setPointSize(int points);
    // Bold, italic, underline and strike-out over the whole text, on top of the font: they are
    // what the text is shown with, not part of the font that is stored.
    struct Effects {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool operator==(const Effects&) const = default;
    };
    const Effects& effects() const { return m_effects; }
    void setEffects(const Effects& effects);
    // The font the text is drawn in: the widget's font with the effects.
    const QFont& textFont() const { return m_font; }

    // Back to the start of the text, as a collapsed selection at position 0 would scroll.
    void scrollToStart();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;  // without its break
        qreal width = 0;
    };
    qreal advance(char32_t codePoint) const;
    qreal measure(qsizetype start, qsizetype length) const;
    void measureLines();
    void updateScrollBars();
    void takeFont();
    void paintLine(QPainter& painter, const Line& line, qreal y, qreal viewWidth);

    QString m_text;
    std::vector<ColorRun> m_runs;
    std::vector<Line> m_lines;
    QColor m_background = Qt::white;
    Effects m_effects;
    QFont m_font;
    QFont m_emojiFont;  // the same size, from the colour emoji font
    qreal m_maxWidth = 0;
    qreal m_lineHeight = 1;
    mutable std::vector<qreal> m_asciiAdvance;
};

}  // namespace vantrel
