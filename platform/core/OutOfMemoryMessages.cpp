/*
 * Holds the texts for running out of memory; QStringLiteral stores their characters in the
 * program, so they need no heap.
 */
#include "OutOfMemoryMessages.h"

namespace vantrel {

const QString RestoreOutOfMemory = QStringLiteral(
    "There was not enough free memory to restore every setting, so some keep "
    "their first-run values.");
const QString SaveOutOfMemory = QStringLiteral(
    "There is not enough free memory to save the settings. The settings file keeps what was "
    "saved last.");

}  // namespace vantrel
