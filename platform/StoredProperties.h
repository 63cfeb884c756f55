#pragma once
// One entry of the form storage's stored-property list, "Control.Property", written to and read
// from the section in its registry text form. The control is found by object name in the window.
//
//   Lines    a plain-text edit's lines: sub-key ".Control_Lines" with "Count" and "Item0"...,
//            deleted and rewritten at every save and left absent when there are no lines
//   Height   a widget's height, decimal
//   Checked  a button's or action's check, "True" / "False"
//   Text     a text property, blanks at both ends removed
//   Color    a "color" property, decimal of the colour value (red in the low byte) as signed
//   Font     the seven values Control_FontCharset ... Control_FontStyle
// Any other property is read and written through Qt's property system as decimal or text.

#include <QString>

class QWidget;

namespace vantrel {

class SettingsStore;
class StorageSection;

// Throws only when the section cannot take the value.
void SaveStoredProperty(const QWidget& window, const QString& entry, SettingsStore& store,
                        StorageSection& section);

// Never throws: a property whose stored text is missing, of the wrong type or cannot be
// applied keeps the value it had, and the others are restored all the same. Returns a message
// for the user when stored values were damaged but what could be restored was (empty otherwise).
QString RestoreStoredProperty(QWidget& window, const QString& entry,
                              const StorageSection& section);

}  // namespace vantrel
