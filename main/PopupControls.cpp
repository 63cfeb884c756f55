#include "PopupControls.h"

#include <QCheckBox>
#include <QLabel>

#include "Hint.h"
#include "PopupPanel.h"

namespace vantrel {

PopupPanel* popupPanel(const QString& name, const QString& caption, QSize size, QWidget* owner) {
    auto* panel = new PopupPanel(caption, size, owner);
    panel->setObjectName(name);
    // The controls are placed to the pixel for an 11-pixel sans-serif font of the narrow classic
    // kind; the wider desktop default would cut "Include fontname" short.
    QFont small = panel->font();
    small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("Arial"), small.family()});
    small.setPixelSize(11);
    panel->setFont(small);
    return panel;
}

QLabel* accelLabel(const QString& name, const QString& text, QPoint at, QWidget* buddy,
                   QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    label->move(at);
    label->adjustSize();
    return label;
}

QCheckBox* optionBox(const QString& name, const QString& caption, const QString& hint, int y,
                     QWidget* panel, int width) {
    auto* box = new QCheckBox(caption, panel);
    box->setObjectName(name);
    box->setChecked(true);
    box->setGeometry(12, y, width, 17);
    setHint(box, hint);
    return box;
}

}  // namespace vantrel
