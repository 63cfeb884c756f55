#pragma once
// How wide a window must be for a window manager to show its whole title: small windows (a
// one-sentence message box, a torn-off panel) otherwise read "Va… el" in their title bars.

#include <QString>

namespace vantrel {

// The title in a bold face of the application's font, beside the room a usual title bar takes
// for the window's icon and its buttons (minimize, maximize, close).
int TitleFitWidth(const QString& title);

}  // namespace vantrel
