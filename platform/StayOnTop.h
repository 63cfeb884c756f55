#pragma once

#include <QIcon>

class QWidget;

namespace vantrel {

// Keeps a top-level window above all others (on X11 the window manager's "above" state) or lets
// it go back to the normal stacking order. Changing the flag on the existing native window keeps
// the same window, its size and its position: re-creating it would flicker and may shift it.
namespace StayOnTop {
void apply(QWidget* window, bool on);
bool isOn(const QWidget* window);
// The pin shown on a stay-on-top toggle: seen from above and pushed in when on, from the side
// when off.
QIcon pinPicture(bool on);
}  // namespace StayOnTop

}  // namespace vantrel
