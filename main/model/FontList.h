#pragma once
// The names the font list offers: "Default" and each installed family once, by the name a
// browser knows it by.

#include <QString>
#include <QStringList>

namespace vantrel {

// The list for these installed families (as the font database names them): "Default" and each
// family once, without foundry and without Qt's generic aliases, sorted without regard to case.
QStringList FontListNames(const QStringList& families);

// A family the font database tells apart by foundry, "Family [Foundry]", is "Family" to a
// browser; any other name is left as it is.
QString FamilyName(const QString& listedName);

}  // namespace vantrel
