#include "ColorizePass.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QStringDecoder>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "FadeDriver.h"
#include "PassTarget.h"

namespace vantrel {

namespace {

// UTF-16 units turned into UTF-8 at a time: the pieces stay small beside the text.
constexpr qsizetype kPieceUnits = qsizetype(1) << 20;
// Counting the positions comes first; it takes this share of the percentage.
constexpr double kCountShare = 0.1;

QString Grouped(quint64 number) {
    return QLocale(QLocale::English).toString(number);
}

// The pass's percentage for the status bar. Only a pass that lasts shows it: the first quarter
// second stays quiet, then a report at most every tenth of a second.
class Progress {
  public:
    Progress(PassTarget& target, QString text) : m_target(target), m_text(std::move(text)) {
        m_clock.start();
    }

    void Report(double fraction) {
        const qint64 now = m_clock.elapsed();
        if (now < 250 || now - m_lastReport < 100) {
            return;
        }
        m_lastReport = now;
        m_target.PassProgress(m_text, std::clamp(int(fraction * 100), 0, 100));
    }

  private:
    PassTarget& m_target;
    QString m_text;
    QElapsedTimer m_clock;
    qint64 m_lastReport = 0;
};

// The text as UTF-8, piece by piece, never parting a surrogate pair; a piece is appended to
// what the caller kept of the one before.
class Utf8Pieces {
  public:
    explicit Utf8Pieces(const QString& text) : m_text(text) {}

    bool AtEnd() const { return m_from >= m_text.size(); }
    qsizetype UnitsDone() const { return m_from; }
    void AppendNext(std::string& bytes) {
        qsizetype to = std::min(m_text.size(), m_from + kPieceUnits);
        if (to < m_text.size() && m_text.at(to - 1).isHighSurrogate() &&
            m_text.at(to).isLowSurrogate()) {
            ++to;
        }
        const QByteArray piece = QStringView(m_text).sliced(m_from, to - m_from).toUtf8();
        bytes.append(piece.constData(), std::size_t(piece.size()));
        m_from = to;
    }

  private:
    const QString& m_text;
    qsizetype m_from = 0;
};

// Where a byte of the text's UTF-8 falls in its UTF-16 units, for offsets that only grow. The
// UTF-8 is Qt's, which writes a surrogate without its partner as a replacement: as many bytes
// as Qt gives it.
class UnitWalker {
  public:
    explicit UnitWalker(const QString& text)
        : m_data(reinterpret_cast<const char16_t*>(text.constData())),
          m_size(text.size()),
          m_loneSurrogate(std::size_t(QString(QChar(0xD800)).toUtf8().size())) {}

    qsizetype UnitAt(std::size_t byteOffset) {
        while (m_byte < byteOffset && m_unit < m_size) {
            const char16_t c = m_data[m_unit];
            if (c < 0x80) {
                m_byte += 1;
                m_unit += 1;
            } else if (QChar::isHighSurrogate(c) && m_unit + 1 < m_size &&
                       QChar::isLowSurrogate(m_data[m_unit + 1])) {
                m_byte += 4;
                m_unit += 2;
            } else {
                m_byte += c < 0x800 ? 2 : QChar::isSurrogate(c) ? m_loneSurrogate : 3;
                m_unit += 1;
            }
        }
        return m_unit;
    }

  private:
    const char16_t* m_data;
    qsizetype m_size;
    std::size_t m_loneSurrogate;
    qsizetype m_unit = 0;
    std::size_t m_byte = 0;
};

// Takes what the engine gives: the colours become runs of units for the preview, the HTML is
// decoded piece by piece for the output pane, and the positions done drive the percentage.
class PassSink : public FadeSink {
  public:
    PassSink(const QString& text, PassTarget& target, Progress& progress)
        : m_units(text), m_target(target), m_progress(progress) {}

    void OnStart(std::int64_t positionCount) override {
        m_total = std::max<std::int64_t>(1, positionCount);
    }

    void OnColors(std::span<const PositionColor> colors) override {
        for (const PositionColor& position : colors) {
            const qsizetype start = m_units.UnitAt(position.byteOffset);
            const qsizetype end = m_units.UnitAt(position.byteOffset + position.byteLength);
            if (m_runLength > 0 && position.color == m_runColor &&
                start == m_runStart + m_runLength) {
                m_runLength = end - m_runStart;
                continue;
            }
            FlushRun();
            m_runStart = start;
            m_runLength = end - start;
            m_runColor = position.color;
        }
    }

    void OnHtml(std::string_view piece) override {
        // A UTF-8 piece never needs more UTF-16 units than it has bytes.
        if (m_html.size() < qsizetype(piece.size())) {
            m_html.resize(qsizetype(piece.size()));
        }
        QChar* end = m_decoder.appendToBuffer(
            m_html.data(), QByteArrayView(piece.data(), qsizetype(piece.size())));
        m_target.HtmlPiece(QStringView(m_html.constData(), end - m_html.constData()));
    }

    void OnProgress(std::int64_t positionsDone) override {
        m_progress.Report(kCountShare +
                          (1 - kCountShare) * double(positionsDone) / double(m_total));
    }

    void FlushRun() {
        if (m_runLength > 0) {
            m_target.PreviewColors(m_runStart, m_runLength, m_runColor);
            m_runLength = 0;
        }
    }

  private:
    UnitWalker m_units;
    PassTarget& m_target;
    Progress& m_progress;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_html;
    std::int64_t m_total = 1;
    qsizetype m_runStart = 0;
    qsizetype m_runLength = 0;
    ColorValue m_runColor = 0;
};

// The text's UTF-8, read from its start in pieces, as often as the engine asks (count, fade,
// and per line the counts running ahead of the fade); counting drives the first share of the
// percentage.
class Utf8Reader {
  public:
    Utf8Reader(const QString& text, std::function<void(double)> counted)
        : m_pieces(text),
          m_total(std::max<qsizetype>(1, text.size())),
          m_counted(std::move(counted)) {}

    std::size_t Read(char* buffer, std::size_t capacity) {
        if (m_at == m_bytes.size()) {
            m_bytes.clear();
            m_at = 0;
            if (m_pieces.AtEnd()) {
                return 0;
            }
            m_pieces.AppendNext(m_bytes);
            if (m_counted) {
                m_counted(double(m_pieces.UnitsDone()) / double(m_total));
            }
        }
        const std::size_t size = std::min(capacity, m_bytes.size() - m_at);
        std::memcpy(buffer, m_bytes.data() + m_at, size);
        m_at += size;
        return size;
    }

  private:
    Utf8Pieces m_pieces;
    qsizetype m_total;
    std::function<void(double)> m_counted;
    std::string m_bytes;
    std::size_t m_at = 0;
};

class PassText final : public FadeText {
  public:
    PassText(const QString& text, Progress& progress) : m_text(text), m_progress(progress) {}

    LineCountSource::Reader OpenReader(Purpose purpose) override {
        std::function<void(double)> counted;
        if (purpose == Purpose::Count) {
            counted = [this](double fraction) { m_progress.Report(kCountShare * fraction); };
        }
        auto reader = std::make_shared<Utf8Reader>(m_text, std::move(counted));
        return
            [reader](char* buffer, std::size_t capacity) { return reader->Read(buffer, capacity); };
    }

  private:
    const QString& m_text;
    Progress& m_progress;
};

// The engine's side of the pass. Per line the whole text is counted too, as the percentage is
// a share of all its positions.
FadeOutcome Fade(const PassRequest& request, PassSink& sink, Progress& progress) {
    PassText text(request.text, progress);
    const FadeRequest fade{request.colors, request.options, request.format, FadeLoops::Fast, true};
    const FadeOutcome outcome = RunFade(fade, text, sink);
    sink.FlushRun();
    return outcome;
}

}  // namespace

namespace {

// The most a unit's element adds for the effects, where a format writes them with every
// element: <B><I><U><S> and their ends, §l§o§n§m, SGR 1;3;4;9, "bold":true,...
qsizetype MostForEffects(const FormatOptions& format) {
    if (!format.effects.Any()) {
        return 0;
    }
    return format.format == OutputFormat::MinecraftJson ? 72 : 32;
}

qsizetype MostForColor(const FormatOptions& format) {
    switch (format.format) {
        case OutputFormat::Span:
            return 41;  // <span style="color:#RRGGBB">&quot;</span>
        case OutputFormat::Bbcode:
            return 24;  // [color=#RRGGBB]x[/color]
        case OutputFormat::Ansi:
            return 20;  // ESC[38;2;255;255;255m and the character
        case OutputFormat::Ansi256:
        case OutputFormat::Ansi16:
        case OutputFormat::Discord:
            return 16;  // ESC[38;5;255m and the character, a reset before a line break
        case OutputFormat::Minecraft:
            return 15;  // §x§r§r§g§g§b§b and the character
        case OutputFormat::MinecraftAmp:
        case OutputFormat::Irc:
            return 9;  // &#RRGGBB and the character; \x03NN, \x02\x02 and a comma
        case OutputFormat::MiniMessage:
            return 11;  // <#rrggbb>\<
        case OutputFormat::MinecraftJson:
            return 40;  // ,{"text":"\u001f","color":"#rrggbb"}
        case OutputFormat::Template:
            // The element with every placeholder at its longest ({hex}: six digits) around
            // the character.
            return qsizetype(format.templateElement.size()) * 6 / 5 + 2;
        case OutputFormat::Font:
        case OutputFormat::ColorList:
        case OutputFormat::Plain:
            break;
    }
    // Merged elements escape: <FONT COLOR="#RRGGBB">&quot;</FONT>
    return format.merge ? 35 : ColorizePass::MostHtmlPerUnit;
}

}  // namespace

qsizetype ColorizePass::MostOutputPerUnit(const FormatOptions& format) {
    return MostForColor(format) + MostForEffects(format);
}

qsizetype ColorizePass::MostUnits(const FadeOptions& options, const FormatOptions& format) {
    qsizetype tags = qsizetype(OpeningTag(BuildInfoHTML(options)).size() +
                               ClosingTag(BuildInfoHTML(options)).size());
    if (format.format != OutputFormat::Font) {
        // The other formats' wrappers hold the same name and size, at most escaped.
        tags = 6 * tags + 64;
    }
    if (format.format == OutputFormat::Bbcode) {
        // [font=...][size=...] and their closing tags.
        tags += qsizetype(options.bbcodeFont.size() + options.bbcodeSize.size()) + 32;
    }
    if (format.format == OutputFormat::Template) {
        tags += qsizetype(format.templateBegin.size() + format.templateEnd.size());
    }
    return std::max<qsizetype>(0, (MostHtml - tags) / MostOutputPerUnit(format));
}

quint64 ColorizePass::MemoryPerUnit(const FormatOptions& format) {
    // The pane's share grows with the output a unit may give.
    return BytesPerUnit +
           2 * quint64(std::max<qsizetype>(0, MostOutputPerUnit(format) - MostHtmlPerUnit));
}

qsizetype ColorizePass::MostUnitsIn(const FadeOptions& options,
                                    std::optional<quint64> availableMemory,
                                    const FormatOptions& format) {
    const qsizetype most = MostUnits(options, format);
    if (!availableMemory) {
        return most;
    }
    return qsizetype(std::min<quint64>(quint64(most), *availableMemory / MemoryPerUnit(format)));
}

QString ColorizePass::Refusal(qsizetype units, const FadeOptions& options,
                              std::optional<quint64> availableMemory, const FormatOptions& format) {
    const qsizetype most = MostUnits(options, format);
    if (units > most) {
        return QStringLiteral(
                   "This text is too long to colorize here: it has %1 characters, and "
                   "the most is %2. vantrel-fade colorizes texts of any length.")
            .arg(Grouped(quint64(units)), Grouped(quint64(most)));
    }
    const quint64 needed = quint64(units) * MemoryPerUnit(format);
    if (availableMemory && needed > *availableMemory) {
        constexpr quint64 kMegabyte = 1024 * 1024;
        return QStringLiteral(
                   "There is not enough free memory to colorize this text: it needs "
                   "about %1 MB, and %2 MB are free.")
            .arg(Grouped((needed + kMegabyte - 1) / kMegabyte),
                 Grouped(*availableMemory / kMegabyte));
    }
    return {};
}

QString ColorizePass::ExcerptOf(const QString& text) {
    constexpr int kLimit = 30;
    qsizetype units = 0;
    int characters = 0;
    while (units < text.size() && characters < kLimit) {
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
        ++characters;
    }
    return units < text.size() ? text.left(units) + QStringLiteral("...") : text;
}

Outcome ColorizePass::Run(const PassRequest& request, PassTarget& target) {
    const QString excerpt = ExcerptOf(request.text);
    const QString progressText =
        QStringLiteral("Generating \"") + excerpt + QStringLiteral("\" Please wait!");
    target.PassStarting(progressText);
    target.PreviewStarting(request.text, request.fontName, request.background,
                           request.format.effects);
    try {
        Progress progress(target, progressText);
        PassSink sink(request.text, target, progress);
        if (Fade(request, sink, progress) != FadeOutcome::Complete) {
            // The text is the pass's own copy: the engine read it differently the second time.
            target.PassFailed();
            return Outcome::Failed(QStringLiteral(
                "The text could not be colorized completely; the output was not kept."));
        }
    } catch (const std::bad_alloc&) {
        // Whatever the pass held is released by now; the input is untouched.
        target.PassFailed();
        return Outcome::Failed(
            QStringLiteral("There is not enough free memory to colorize this text."));
    }
    target.PassFinished(QStringLiteral("Finish! \"") + excerpt + QStringLiteral("\" Generated"));
    return {};
}

}  // namespace vantrel
