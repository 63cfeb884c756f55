#pragma once
// The program's standard message box: captioned with the application name, centred on the
// screen, one sentence, no icon, one OK button. The text is shown as it is, never as markup:
// it may hold what a settings file or a clipboard put there. A long path in it wraps at its
// slashes instead of running past the screen's edge.
//
// A box belongs to the window that was active (or to the program's main window), so the window
// manager keeps it above that window even when the window stays on top of all others; an open
// pop-up closes first, since it would hold the input the modal box needs.

#include <QString>
#include <functional>

class QWidget;

namespace vantrel {

class MessageBox {
  public:
    static void show(const QString& text);
    // The box of a failure (a setting that could not be read or saved, a handler that failed):
    // the same, with the error icon.
    static void showError(const QString& text);

    // The window a box opened now stays above: the modal dialog or the window that is active,
    // else the first visible window of the program.
    static QWidget* ownerWindow();

    // Tests replace the modal boxes with recorders; pass an empty function to restore a box.
    using Interceptor = std::function<void(const QString&)>;
    static void setInterceptor(Interceptor interceptor);
    static void setErrorInterceptor(Interceptor interceptor);
};

}  // namespace vantrel
