#pragma once

#include <QString>
#include <QUrl>

namespace vantrel {

// The two addresses the About box links to.
namespace AboutLinks {
QString homePage();
QString contactAddress();
QString mailSubject();
QUrl homePageUrl();
// A new mail to the contact address with the subject filled in.
QUrl mailUrl();
}  // namespace AboutLinks

}  // namespace vantrel
