#pragma once
// A control's hint lives in a dynamic property so any widget can carry one without subclassing.

#include <QString>
#include <QWidget>

namespace vantrel {

inline constexpr const char* kHintProperty = "vantrelHint";

inline void setHint(QWidget* widget, const QString& hint) {
    widget->setProperty(kHintProperty, hint);
}

inline QString hintOf(const QWidget* widget) {
    return widget->property(kHintProperty).toString();
}

}  // namespace vantrel
