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

// How the preview shows the text: a page saved from it looks the same.
struct PageLook {
    QString face;
    int pointSize = 12;
    ColorValue background = 0xFFFFFF;
};

// A complete HTML5 document that shows `body` (a pass's HTML) as the window's preview does: in
// the preview's face and point size (the sizes and faces inside the HTML give way), each line
// centred, white space kept, on the background colour, plain text black; the title escaped.
QString WebPageDocument(const QString& title, const QString& body, const PageLook& look);

}  // namespace vantrel
