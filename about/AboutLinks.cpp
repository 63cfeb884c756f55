#include "AboutLinks.h"

namespace vantrel {

namespace AboutLinks {

QString homePage() {
    return QStringLiteral("https://vantrel.example.org/");
}

QString contactAddress() {
    return QStringLiteral("vantrel@example.org");
}

QString mailSubject() {
    return QStringLiteral("[VTL]: <write your subject here>");
}

QUrl homePageUrl() {
    return QUrl(homePage());
}

QUrl mailUrl() {
    // Blanks, brackets and angle brackets must travel percent-encoded; the mail program decodes
    // them back into the subject text.
    return QUrl::fromEncoded(QByteArray("mailto:") + contactAddress().toUtf8() +
                             "?subject=" + QUrl::toPercentEncoding(mailSubject()));
}

}  // namespace AboutLinks

}  // namespace vantrel
