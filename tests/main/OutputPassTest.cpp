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
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ColorTextView.h"
#include "MainWindowFixture.h"
#include "OutputChoice.h"
#include "TextEffects.h"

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

// Every format the list offers, with and without effects, against vantrel-fade's bytes for the
// input with CR LF line breaks: the characters each format escapes, a comma and digits after a
// colour code, joined emoji and combining marks. An effect the format cannot show stays chosen
// in the window and is not written, as vantrel-fade cannot be asked for it.
TEST_F(OutputPass, EveryFormatWithItsEffectsWritesWhatVantrelFadeWrites) {
    const QString typed = QStringLiteral(
        "<b>\\ & \"q\", 12,3\n\u00E9e\u0301 \U0001F468\u200D\U0001F469\u200D\U0001F467!\n\n\tend");
    child<QPlainTextEdit>("memInput")->setPlainText(typed);
    QString crlf = typed;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray input = crlf.toUtf8();
    // One pass per comparison, not one per box.
    vantrel::OutputOptions manual = window->model().Options();
    manual.autoColorize = false;
    window->model().SetOptions(manual);
    const QString element = QStringLiteral("{{{r},{g},{b}}}{text}|{HEX}");
    child<QLineEdit>("edTemplateElement")->setText(element);
    child<QLineEdit>("edTemplateBegin")->setText(QStringLiteral("<<"));
    child<QLineEdit>("edTemplateEnd")->setText(QStringLiteral(">>\u00BB"));
    const struct Variant {
        vantrel::TextEffects effects;
        Choice space;
        const char* switches[2];  // boxes switched on
    } variants[] = {
        {{}, kSpaces[0], {}},
        {{.bold = true, .italic = true, .underline = true, .strikethrough = true},
         kSpaces[1],
         {"ckbMerge"}},
        {{.italic = true, .underline = true}, kSpaces[2], {"ckbPerLine", "ckbSkipWhitespace"}},
    };
    const struct Effect {
        const char* box;
        const char* argument;
        bool vantrel::TextEffects::*on;
    } effects[] = {{"ckbBold", "--bold", &vantrel::TextEffects::bold},
                   {"ckbItalic", "--italic", &vantrel::TextEffects::italic},
                   {"ckbUnderline", "--underline", &vantrel::TextEffects::underline},
                   {"ckbStrikethrough", "--strikethrough", &vantrel::TextEffects::strikethrough}};
    int compared = 0;
    for (const vantrel::OutputFormat format : vantrel::OfferedFormats()) {
        const QString name = vantrel::StoredFormatName(format);
        pick("cmbOutputFormat", vantrel::FormatListName(format).toUtf8().constData());
        for (const Variant& variant : variants) {
            QStringList arguments{
                QStringLiteral("--colors"), QStringLiteral("FF0000,00FF00,0000FF,000000"),
                QStringLiteral("--font"),   QStringLiteral("Arial"),
                QStringLiteral("--size"),   QStringLiteral("1"),
                QStringLiteral("--format"), name};
            pick("cmbColorSpace", variant.space.format);
            arguments << QStringLiteral("--space")
                      << QString::fromLatin1(variant.space.formatArgument);
            for (const Choice& box : kSwitches) {
                const bool on = std::ranges::any_of(variant.switches, [&](const char* wanted) {
                    return wanted != nullptr && std::strcmp(wanted, box.format) == 0;
                });
                child<QCheckBox>(box.format)->setChecked(on);
                if (on) {
                    arguments << QString::fromLatin1(box.formatArgument);
                }
            }
            for (const Effect& effect : effects) {
                const bool on = variant.effects.*effect.on;
                child<QCheckBox>(effect.box)->setChecked(on);
                vantrel::TextEffects alone;
                alone.*effect.on = true;
                if (on && !vantrel::EffectNotShown(format, alone)) {
                    arguments << QString::fromLatin1(effect.argument);
                }
            }
            if (format == vantrel::OutputFormat::Template) {
                arguments << QStringLiteral("--template") << element
                          << QStringLiteral("--template-begin") << QStringLiteral("<<")
                          << QStringLiteral("--template-end") << QStringLiteral(">>\u00BB");
            }
            SCOPED_TRACE(arguments.join(u' ').toStdString());
            window->mitColorizeClick();
            ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
            const QByteArray expected = Fade(arguments, input);
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_EQ(htmlText().toUtf8().toStdString(), expected.toStdString());
            ++compared;
        }
    }
    EXPECT_EQ(compared, 13 * 3);
}

// The preview shows what the target shows: a palette format's own colours, as vantrel-fade
// lists them, and the text in the effects the format writes.
TEST_F(OutputPass, ThePreviewShowsTheColoursAndEffectsTheTargetShows) {
    const QString typed = QStringLiteral("Gradient text for a chat\nand a terminal");
    child<QPlainTextEdit>("memInput")->setPlainText(typed);
    QString crlf = typed;
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    child<QCheckBox>("ckbItalic")->setChecked(true);
    auto* preview = child<vantrel::ColorTextView>("rePreview");
    const struct Case {
        vantrel::OutputFormat format;
        bool italic;  // shown
    } cases[] = {{vantrel::OutputFormat::Irc, true},
                 {vantrel::OutputFormat::Ansi256, true},
                 {vantrel::OutputFormat::Ansi16, true},
                 {vantrel::OutputFormat::Discord, false},
                 {vantrel::OutputFormat::Minecraft, true}};
    for (const Case& c : cases) {
        const QString name = vantrel::StoredFormatName(c.format);
        SCOPED_TRACE(name.toStdString());
        pick("cmbOutputFormat", vantrel::FormatListName(c.format).toUtf8().constData());
        window->mitColorizeClick();
        QList<QByteArray> listed =
            Fade({QStringLiteral("--colors"), QStringLiteral("FF0000,00FF00,0000FF,000000"),
                  QStringLiteral("--format"), name, QStringLiteral("--list-colors")},
                 crlf.toUtf8())
                .split('\n');
        listed.removeAll(QByteArray());
        // vantrel-fade lists the colours the format shows (the model's tests check that they
        // are the palette's).
        EXPECT_EQ(previewColors(), listed);
        EXPECT_EQ(preview->textFont().italic(), c.italic);
        EXPECT_FALSE(preview->font().italic()) << "the stored font is the user's";
    }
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
