#include "ScrollingMenu.h"

#include <QMenu>
#include <QProxyStyle>

namespace vantrel {

namespace {

// The program's style in every other respect.
class ScrollingMenuStyle final : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_Menu_Scrollable) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void MakeScrolling(QMenu& menu) {
    auto* style = new ScrollingMenuStyle;
    // Goes with the menu.
    style->setParent(&menu);
    menu.setStyle(style);
}

}  // namespace vantrel
