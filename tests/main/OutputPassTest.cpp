// Every combination of the Output pop-up's choices, picked in its controls: the pane holds the
// bytes vantrel-fade writes with the matching options for the input with CR LF line breaks,
// and the preview shows the colours of that output (the text colour where a position takes
// none).
//
// With VANTREL_RECORD_GRADIENTS=1 the test also grabs the preview of one fade in each colour
// space and writes the help's picture of them side by side (platform/help/vtl.gradients.png).

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <cstdlib>

#include "ColorTextView.h"
#include "MainWindowFixture.h"

namespace {

struct Choice {
    const char* format;  // as the list shows it
    const char* formatArgument;
};
const Choice kFormats[] = {{"FONT tags", "font"},
                           {"HTML5 spans", "span"},
                           {"BBCode", "bbcode"},
                           {"ANSI (terminal)", "ansi"}};
const Choice kSpaces[] = {
    {"RGB", "rgb"}, {"OKLab (even to the eye)", "oklab"}, {"HSV (round the color wheel)", "hsv"}};
const Choice kSwitches[] = {{"ckbMerge", "--merge"},
                            {"ckbPerLine", "--per-line"},
                            {"ckbSkipWhitespace", "--skip-whitespace"}};

class OutputPass : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A text colour no fade gives here, so the uncoloured positions stand out from black.
        auto* preview = child<vantrel::ColorTextView>("rePreview");
        QPalette palette = preview->palette();
        palette.setColor(QPalette::Text, QColor(1, 2, 3));
        preview->setPalette(palette);
    }

    static QByteArray Fade(const QStringList& arguments, const QByteArray& input) {
        QProcess fade;
        fade.start(QStringLiteral(VANTREL_FADE_BINARY), arguments);
        EXPECT_TRUE(fade.waitForStarted());
        fade.write(input);
        fade.closeWriteChannel();
        EXPECT_TRUE(fade.waitForFinished(30000));
        EXPECT_EQ(fade.exitCode(), 0) << fade.readAllStandardError().toStdString();
        return fade.readAllStandardOutput();
    }

    void pick(const char* list, const char* text) {
        auto* box = child<QComboBox>(list);
        box->setCurrentIndex(box->findText(QString::fromUtf8(text)));
        ASSERT_EQ(box->currentText(), QString::fromUtf8(text));
    }

    // The preview's colour of every UTF-16 unit, as vantrel-fade lists the positions'.
    QList<QByteArray> previewColors() const {
        auto* preview = child<vantrel::ColorTextView>("rePreview");
        const QRgb plain = preview->palette().color(QPalette::Text).rgb();
        QList<QByteArray> colors;
        for (qsizetype i = 0; i < preview->text().size(); ++i) {
            const QRgb color = preview->colorAt(i);
            colors.append(
                color == plain
                    ? QByteArray("-")
                    : QByteArray::number(color & 0xFFFFFF, 16).rightJustified(6, '0').toUpper());
        }
        return colors;
    }
};

TEST_F(OutputPass, EveryCombinationWritesWhatVantrelFadeWrites) {
    // Each position one UTF-16 unit, so the preview's units are the listed positions: blanks,
    // a tab, an empty line, characters to escape, letters beyond ASCII.
    const QString typed =
        QStringLiteral("Fade <me> & \"you\"\n\n\tsecond  line \u00E9\u00DF\u20AC\nlast");
    child<QPlainTextEdit>("memInput")->setPlainText(typed);
    QString crlf = typed;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray input = crlf.toUtf8();
    const QStringList common{
        QStringLiteral("--colors"), QStringLiteral("FF0000,00FF00,0000FF,000000"),
        QStringLiteral("--font"),   QStringLiteral("Arial"),
        QStringLiteral("--size"),   QStringLiteral("1")};
    int combinations = 0;
    QHash<QString, QList<QByteArray>> listed;
    for (const Choice& format : kFormats) {
        for (const Choice& space : kSpaces) {
            for (int switches = 0; switches < 8; ++switches) {
                QStringList arguments = common;
                arguments << QStringLiteral("--space") << QString::fromLatin1(space.formatArgument);
                std::string label = std::string(format.formatArgument) + ' ' + space.formatArgument;
                pick("cmbOutputFormat", format.format);
                pick("cmbColorSpace", space.format);
                for (int s = 0; s < 3; ++s) {
                    const bool on = (switches >> s) & 1;
                    child<QCheckBox>(kSwitches[s].format)->setChecked(on);
                    if (on) {
                        arguments << QString::fromLatin1(kSwitches[s].formatArgument);
                        label += std::string(" ") + kSwitches[s].formatArgument;
                    }
                }
                SCOPED_TRACE(label);
                window->mitColorizeClick();
                ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
                const QByteArray expected =
                    Fade(arguments + QStringList{QStringLiteral("--format"),
                                                 QString::fromLatin1(format.formatArgument)},
                         input);
                ASSERT_FALSE(expected.isEmpty());
                EXPECT_EQ(htmlText().toUtf8().toStdString(), expected.toStdString());

                // The colours depend on neither the format nor compact runs: each list once.
                QStringList listing = arguments;
                listing.removeAll(QStringLiteral("--merge"));
                listing << QStringLiteral("--list-colors");
                const QString key = listing.join(u' ');
                if (!listed.contains(key)) {
                    QList<QByteArray> colors = Fade(listing, input).split('\n');
                    colors.removeAll(QByteArray());
                    listed.insert(key, colors);
                }
                EXPECT_EQ(previewColors(), listed.value(key));
                ++combinations;
            }
        }
    }
    EXPECT_EQ(combinations, 4 * 3 * 8);
}

TEST_F(OutputPass, TheOptionsShapeEveryFormatAsTheyShapeVantrelFade) {
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("a b\nc"));
    const struct Case {
        const char* box;  // switched off
        const char* argument;
    } cases[] = {{"ckbIncName", "--no-name"},
                 {"ckbIncSize", "--no-size"},
                 {"ckbIncludeQuote", "--no-quote"}};
    for (const Choice& format : kFormats) {
        pick("cmbOutputFormat", format.format);
        QStringList arguments{
            QStringLiteral("--colors"), QStringLiteral("FF0000,00FF00,0000FF,000000"),
            QStringLiteral("--format"), QString::fromLatin1(format.formatArgument),
            QStringLiteral("--font"),   QStringLiteral("Arial")};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(format.formatArgument) + ' ' + c.argument);
            child<QCheckBox>(c.box)->setChecked(false);
            arguments << QString::fromLatin1(c.argument);
            window->mitColorizeClick();
            EXPECT_EQ(htmlText().toUtf8().toStdString(),
                      Fade(arguments, QByteArrayLiteral("a b\r\nc")).toStdString());
        }
        for (const Case& c : cases) {
            child<QCheckBox>(c.box)->setChecked(true);
        }
    }
}

TEST_F(OutputPass, EachGradientSpaceInThePreview) {
    constexpr int kBlocks = 16;
    const char* const names[] = {"RGB", "OKLab", "HSV"};
    // Yellow to blue: grey in the middle in RGB, even in OKLab, round by green in HSV.
    while (window->model().Colors().size() > 2) {
        window->model().RemoveColor();
    }
    window->model().SetColor(0, 0x00FFFF);  // red in the low byte
    window->model().SetColor(1, 0xFF0000);
    child<QPlainTextEdit>("memInput")->setPlainText(QString(kBlocks, QChar(0x2588)));
    auto* preview = child<vantrel::ColorTextView>("rePreview");
    preview->setPointSize(11);  // a small picture
    QList<QImage> strips;
    for (const Choice& space : kSpaces) {
        SCOPED_TRACE(space.formatArgument);
        pick("cmbColorSpace", space.format);
        window->mitColorizeClick();
        const QList<QByteArray> listed =
            Fade({QStringLiteral("--colors"), QStringLiteral("FFFF00,0000FF"),
                  QStringLiteral("--space"), QString::fromLatin1(space.formatArgument),
                  QStringLiteral("--list-colors")},
                 QString(kBlocks, QChar(0x2588)).toUtf8())
                .split('\n');
        EXPECT_EQ(previewColors(), listed.mid(0, kBlocks));
        strips.append(preview->viewport()->grab().toImage());
    }
    if (std::getenv("VANTREL_RECORD_GRADIENTS") == nullptr) {
        return;
    }
    // The strips side by side, each under its name, cut to the blocks' line.
    const QFontMetrics metrics(preview->font());
    const int stripHeight = metrics.height();
    const int stripWidth = metrics.horizontalAdvance(QString(kBlocks, QChar(0x2588)));
    const int gap = 12;
    QImage picture(3 * stripWidth + 4 * gap, stripHeight + 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont caption = preview->font();
    caption.setPixelSize(12);
    painter.setFont(caption);
    for (int i = 0; i < 3; ++i) {
        const QImage& strip = strips[i];
        const QRect source((strip.width() - stripWidth) / 2, 2, stripWidth, stripHeight);
        const int x = gap + i * (stripWidth + gap);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, 2, stripWidth, 18), Qt::AlignCenter,
                         QString::fromLatin1(names[i]));
        painter.drawImage(QPoint(x, 22), strip, source);
    }
    painter.end();
    ASSERT_TRUE(picture.save(QStringLiteral(VANTREL_HELP_DIR "/vtl.gradients.png")));
}

}  // namespace
