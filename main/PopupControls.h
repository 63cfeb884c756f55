#pragma once
// The pieces the toolbar's pop-up panels are built from, so that every panel looks alike.

#include <QPoint>
#include <QSize>
#include <QString>

class QCheckBox;
class QLabel;
class QWidget;

namespace vantrel {

class PopupPanel;

// A hidden panel in the small font its controls are placed for.
PopupPanel* popupPanel(const QString& name, const QString& caption, QSize size, QWidget* owner);
// A label whose accelerator moves the focus to `buddy`.
QLabel* accelLabel(const QString& name, const QString& text, QPoint at, QWidget* buddy,
                   QWidget* parent);
// A check box at (12, y), checked, with its hint for the status bar.
QCheckBox* optionBox(const QString& name, const QString& caption, const QString& hint, int y,
                     QWidget* panel, int width = 111);

}  // namespace vantrel
