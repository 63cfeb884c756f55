/*
 * Reads whole files into memory under a size limit, writes whole files, and builds the page and
 * the dialog strings that saving a result needs. ReadTextFile rests on ReadFileBytes and then
 * narrows its bytes to UTF-8 text that fits the window; WriteWholeFile first asks what the path
 * leads to and writes only to a new or a regular file. System errors and memory shortages met on
 * these paths come back as sentences for the user. No state is kept between calls.
 */
#include "WindowFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <new>

#include "KeptWhiteSpace.h"
#include "fileio/FileError.h"
#include "fileio/FileOperations.h"
#include "fileio/FileReading.h"
#include "fileio/FileReplacement.h"
#include "fileio/WriteTarget.h"

namespace vantrel {

namespace {

// A font name as a CSS string, safe inside a <style> element.
QString CssFontFamily(const QString& face) {
    // The backslash and the single quote would end or alter the CSS string, so each gets a
    // backslash before it. A less-than sign could begin the closing style tag and control
    // characters could break the string, so they become hex escapes: a line feed turns into "\a "
    // with a blank. The blank ends the escape; without it a following "b" would be read as another
    // hex digit.
    QString css = QStringLiteral("'");
    for (const QChar c : face) {
        if (c == u'\\' || c == u'\'') {
            css += u'\\';
            css += c;
        } else if (c == u'<' || c.unicode() < 0x20) {
            css += QStringLiteral("\\%1 ").arg(uint(c.unicode()), 0, 16);
        } else {
            css += c;
        }
    }
    return css + QStringLiteral("'");
}

QString Quoted(const QString& path) {
    return u'"' + path + u'"';
}

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A limit as people read sizes: whole megabytes, kilobytes below one megabyte.
QString SizeText(std::size_t bytes) {
    // The shifts drop the remainder, so sizes are rounded down: 1536 bytes read "1 KB", and 3 MB
    // plus three bytes read "3 MB".
    if (bytes >= (std::size_t{1} << 20)) {
        return QStringLiteral("%1 MB").arg(bytes >> 20);
    }
    if (bytes >= 1024) {
        return QStringLiteral("%1 KB").arg(bytes >> 10);
    }
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Closes the descriptor however the read ends.
class OpenFile {
  public:
    // The byte array from toLocal8Bit lives until the whole initializer is done, so the pointer
    // stays valid during Open. O_NOCTTY keeps a terminal device from becoming the controlling
    // terminal, and O_CLOEXEC keeps the descriptor out of programs started later.
    OpenFile(FileOperations& files, const QString& path)
        : m_files(files),
          m_fd(files.Open(path.toLocal8Bit().constData(),
                          O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0)) {}
    ~OpenFile() {
        if (m_fd >= 0) {
            m_files.Close(m_fd);
        }
    }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return m_fd; }

  private:
    FileOperations& m_files;
    int m_fd;
};

}  // namespace

Outcome ReadFileBytes(FileOperations& files, const QString& path, std::size_t limit,
                      std::string& bytes) {
    // Emptied first, so the early returns below leave no bytes of an earlier read behind.
    bytes.clear();
    // Opened without waiting, so a FIFO cannot hang the window; only regular files are read.
    const OpenFile file(files, path);
    if (file.fd() < 0) {
        return Outcome::Failed(
            QStringLiteral("%1 could not be opened: %2.").arg(Quoted(path), Reason(errno)));
    }
    struct stat info {};
    // Asks about the open descriptor and not the path, so the type and size belong to the very
    // file that is read, even if the path is pointed elsewhere meanwhile.
    if (files.FileStat(file.fd(), &info) != 0) {
        return Outcome::Failed(
            QStringLiteral("%1 could not be read: %2.").arg(Quoted(path), Reason(errno)));
    }
    if (!S_ISREG(info.st_mode)) {
        return Outcome::Failed(
            QStringLiteral("%1 is %2, not a file.")
                .arg(Quoted(path), QString::fromStdString(FileTypeName(info.st_mode))));
    }
    const auto tooLarge = [&] {
        return Outcome::Failed(QStringLiteral("%1 is too large: Vantrel takes files of up to %2.")
                                   .arg(Quoted(path), SizeText(limit)));
    };
    // Told before a byte is read: a file of gigabytes would hold the window for long. (A file
    // that grows while it is read is still stopped at the limit.)
    if (info.st_size > 0 && std::uintmax_t(info.st_size) > limit) {
        return tooLarge();
    }
    try {
        // A nonzero result is taken as an errno value; EFBIG stands for a passed limit and gets
        // the same sentence as the size check above.
        if (const int error = ReadToEnd(files, file.fd(), bytes, limit); error != 0) {
            bytes.clear();
            if (error == EFBIG) {
                return tooLarge();
            }
            return Outcome::Failed(
                QStringLiteral("%1 could not be read: %2.").arg(Quoted(path), Reason(error)));
        }
    } catch (const std::bad_alloc&) {
        bytes.clear();
        // clear() alone keeps the capacity, so the large buffer is asked to go before the message
        // needs memory.
        bytes.shrink_to_fit();
        return Outcome::Failed(
            QStringLiteral("There is not enough free memory to read %1.").arg(Quoted(path)));
    }
    return {};
}

// Turns the unit limit into a byte limit for the read, then checks the exact length after
// decoding. For 1000 units the byte limit is 3003: a thousand three-byte characters and a
// three-byte byte-order mark.
TextFileResult ReadTextFile(FileOperations& files, const QString& path, qsizetype mostUnits) {
    // A UTF-8 character of n bytes is at most n UTF-16 units, and never fewer than n / 3.
    const std::size_t limit = std::size_t(mostUnits) * 3 + 3;
    std::string bytes;
    if (const Outcome read = ReadFileBytes(files, path, limit, bytes); !read.ok()) {
        return {{}, read.message()};
    }
    // NUL is valid UTF-8, so the decoder would let it through; this check has to be made on its
    // own.
    if (bytes.find('\0') != std::string::npos) {
        return {{},
                QStringLiteral("%1 is not a text file: it holds binary data.").arg(Quoted(path))};
    }
    // Stateless makes a character cut off at the end of the file an error, where a stateful
    // decoder would wait for more bytes. The conversion happens in the assignment to the string,
    // so hasError is asked only after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    TextFileResult result;
    try {
        result.text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    } catch (const std::bad_alloc&) {
        return {{},
                QStringLiteral("There is not enough free memory to read %1.").arg(Quoted(path))};
    }
    if (decoder.hasError()) {
        return {{},
                QStringLiteral("%1 is not a text file Vantrel can read: it is not UTF-8 "
                               "text.")
                    .arg(Quoted(path))};
    }
    // Removed before the length check, so the mark does not count towards mostUnits.
    if (result.text.startsWith(QChar(0xFEFF))) {
        result.text.remove(0, 1);
    }
    // The byte limit is loose for ASCII: with 1000 units allowed, a file of 2000 letters passes
    // the read and is refused here.
    if (result.text.size() > mostUnits) {
        return {{},
                QStringLiteral("%1 is too long for the window: it has %2 characters, and "
                               "the most is %3. vantrel-fade colorizes texts of any length.")
                    .arg(Quoted(path))
                    .arg(result.text.size())
                    .arg(mostUnits)};
    }
    return result;
}

Outcome WriteWholeFile(FileOperations& files, const QString& path, QByteArrayView bytes) {
    // Both places are filled by a single arg call, so a percent sign followed by a digit in the
    // path is not taken for a place.
    const QString failed =
        QStringLiteral("%1 could not be saved: %2. The file was left as it was.");
    try {
        const WriteTarget target = FindWriteTarget(files, path.toLocal8Bit().constData());
        switch (target.kind) {
            case WriteTarget::Kind::NewFile:
            case WriteTarget::Kind::RegularFile:
                WriteFileAtomically(files, target,
                                    std::string_view(bytes.data(), std::size_t(bytes.size())));
                return {};
            case WriteTarget::Kind::ReadOnlyFile:
                return Outcome::Failed(failed.arg(Quoted(path), QStringLiteral("it is read-only")));
            case WriteTarget::Kind::Stream:
            case WriteTarget::Kind::Other:
                return Outcome::Failed(failed.arg(
                    Quoted(path), QStringLiteral("it is %1, not a file")
                                      .arg(QString::fromStdString(FileTypeName(target.mode)))));
        }
    } catch (const FileError& error) {
        // The error's own text becomes the reason inside the sentence, so it has to read well
        // after a colon.
        return Outcome::Failed(failed.arg(Quoted(path), QString::fromStdString(error.what())));
    } catch (const std::bad_alloc&) {
        return Outcome::Failed(failed.arg(Quoted(path), QStringLiteral("out of memory")));
    }
    return {};
}

namespace {
// The extension Save proposes for a result, and the filter of its dialog.
struct ResultKind {
    const char16_t* extension;
    const char16_t* filter;
};
// The strings are literals with static lifetime, so the returned pointers stay valid. In a filter,
// Qt splits the choices at the double semicolons. Plain is saved as text here, although the pane's
// words treat it as HTML.
ResultKind ResultKindOf(OutputFormat format) {
    static constexpr ResultKind kHtml{u"html", u"HTML files (*.html *.htm);;All files (*)"};
    static constexpr ResultKind kAnsi{u"ans", u"ANSI text (*.ans *.txt);;All files (*)"};
    static constexpr ResultKind kText{u"txt", u"Text files (*.txt);;All files (*)"};
    switch (format) {
        case OutputFormat::Bbcode:
            return {u"txt", u"BBCode text (*.txt);;All files (*)"};
        case OutputFormat::Ansi:
        case OutputFormat::Ansi256:
        case OutputFormat::Ansi16:
            return kAnsi;
        case OutputFormat::MinecraftJson:
            return {u"json", u"JSON text (*.json);;All files (*)"};
        case OutputFormat::Minecraft:
        case OutputFormat::MinecraftAmp:
        case OutputFormat::MiniMessage:
        case OutputFormat::Irc:
        case OutputFormat::Discord:
        case OutputFormat::Template:
        case OutputFormat::Plain:
            return kText;
        case OutputFormat::Font:
        case OutputFormat::Span:
        case OutputFormat::ColorList:
            break;
    }
    return kHtml;
}
}  // namespace

QString ResultExtension(OutputFormat format) {
    return QString::fromUtf16(ResultKindOf(format).extension);
}

QString ResultFilter(OutputFormat format) {
    return QString::fromUtf16(ResultKindOf(format).filter);
}

// The title is escaped but the body goes in as markup, so the caller must pass HTML and not plain
// text.
QString WebPageDocument(const QString& title, const QString& body, const PageLook& look) {
    // Each channel is padded to two hex digits: red 10, green 128 and blue 0 give #0A8000.
    const QString color = QStringLiteral("#%1%2%3")
                              .arg(uint(RedOf(look.background)), 2, 16, QChar(u'0'))
                              .arg(uint(GreenOf(look.background)), 2, 16, QChar(u'0'))
                              .arg(uint(BlueOf(look.background)), 2, 16, QChar(u'0'))
                              .toUpper();
    // The text's own box: the FONT SIZE or wrapping span inside would otherwise win.
    const QString style =
        QStringLiteral(
            "<style>\n"
            ".vantrel-text{font-family:%1;font-size:%2pt;text-align:center;%3}\n"
            ".vantrel-text *{font-family:inherit !important;font-size:inherit !important}\n"
            "</style>\n")
            .arg(CssFontFamily(look.face), QString::number(look.pointSize),
                 QString::fromUtf16(KeptWhiteSpaceStyle));
    // The body is joined on and not filled in through arg, so percent signs in the user's text
    // cannot be mistaken for places.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
               .arg(title.toHtmlEscaped()) +
           style +
           QStringLiteral(
               "</head>\n<body style=\"background-color:%1;color:#000000\">\n"
               "<div class=\"vantrel-text\">")
               .arg(color) +
           BreaksByElementsOnly(body) + QStringLiteral("</div>\n</body>\n</html>\n");
}

}  // namespace vantrel
