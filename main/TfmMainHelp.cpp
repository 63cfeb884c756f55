// Stay on top and help. The help viewer and the stay-on-top window flag come with the help and
// About pieces; until then the requests are counted and go nowhere.

#include <QAction>
#include <QToolButton>

#include "TfmMain.h"

void TfmMain::UpdateStayOnTop() {}

void TfmMain::mitStayOnTopClick() {}

void TfmMain::mitHelpClick() {
    ++m_helpRequests;
}

void TfmMain::tbbHelpClick() {}
