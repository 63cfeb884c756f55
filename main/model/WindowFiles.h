#pragma once
// The files the window reads and writes: a text file into the input, a palette file, and the
// result or a web page out, all through the file-system seam (FileOperations) so that tests can
// make any step fail. Failures are sentences for the user.

#include <QByteArrayView>
#include <QString>
#include <string>

#include "ColorValue.h"
#include "Outcome.h"
#include "OutputFormat.h"

namespace vantrel {

class FileOperations;

struct TextFileResult {
    QString text;
    QString error;  // empty when the file was read
    bool Ok() const { return error.isEmpty(); }
};

// A UTF-8 text file (a byte-order mark is dropped) of at most `mostUnits` UTF-16 units. A file
// that is not valid UTF-8 or holds a NUL byte is no text; a longer one is refused by name.
TextFileResult ReadTextFile(FileOperations& files, const QString& path, qsizetype mostUnits);

// A regular file's bytes, at most `limit` of them; `bytes` is empty on failure.
Outcome ReadFileBytes(FileOperations& files, const QString& path, std::size_t limit,
                      std::string& bytes);

// Puts `bytes` in the file all-or-nothing: a failing write leaves the old file as it was.
Outcome WriteWholeFile(FileOperations& files, const QString& path, QByteArrayView bytes);

// The extension Save proposes for what a pass of this format writes, without the dot.
QString ResultExtension(OutputFormat format);
// The file dialog's filter for that kind of file.
QString ResultFilter(OutputFormat format);

// A complete HTML5 document that shows `body` (HTML) on the background colour, as the window's
// preview does: plain text black, the title escaped.
QString WebPageDocument(const QString& title, const QString& body, ColorValue background);

}  // namespace vantrel
