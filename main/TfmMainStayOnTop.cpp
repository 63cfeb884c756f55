// Stay on top: the menu item's tick is the one state; the status-bar toggle, its pin and the
// window's place in the stacking order follow it.

#include <QAction>
#include <QToolButton>

#include "StayOnTop.h"
#include "TfmMain.h"

void TfmMain::UpdateStayOnTop() {
    const bool on = mitStayOnTop->isChecked();
    spdStayOnTop->setChecked(on);
    spdStayOnTop->setIcon(StayOnTop::pinPicture(on));
    StayOnTop::apply(this, on);
}

void TfmMain::mitStayOnTopClick() {
    // A checkable menu item has inverted its own tick before it reports the click.
    if (sender() != mitStayOnTop) {
        mitStayOnTop->setChecked(!mitStayOnTop->isChecked());
    }
    UpdateStayOnTop();
}
