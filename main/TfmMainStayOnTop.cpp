// Stay on top: the model's state, which the menu item's tick and the status-bar toggle show; the
// window's place in the stacking order follows it when UpdateStayOnTop applies it.

#include <QAction>
#include <QToolButton>

#include "StayOnTop.h"
#include "TfmMain.h"

void TfmMain::UpdateStayOnTop() {
    const bool on = m_model.StayOnTop();
    showStayOnTop();
    vantrel::StayOnTop::apply(this, on);
}

void TfmMain::mitStayOnTopClick() {
    m_model.SetStayOnTop(!m_model.StayOnTop());
    UpdateStayOnTop();
}

void TfmMain::showStayOnTop() {
    const bool on = m_model.StayOnTop();
    mitStayOnTop->setChecked(on);
    spdStayOnTop->setChecked(on);
    spdStayOnTop->setIcon(vantrel::StayOnTop::pinPicture(on));
}
