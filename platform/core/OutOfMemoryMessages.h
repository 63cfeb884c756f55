#pragma once
// What the user is told when memory runs out while the settings are restored or saved: what ran
// out and what that leaves, never the name of an exception.

#include <QString>

namespace vantrel {

extern const QString RestoreOutOfMemory;
extern const QString SaveOutOfMemory;

}  // namespace vantrel
