#pragma once
// The seven registry values of a stored font property, named Control_Font<Property>:
// Charset, Color, Height, Name, Pitch, Size, Style, with their toolkit text forms.

#include <string>

class QWidget;

namespace vantrel {

class StorageSection;

void SaveStoredFont(const QWidget& control, const std::string& prefix, StorageSection& section);
// Each value that is missing or cannot be read leaves that part of the font as it was.
void RestoreStoredFont(QWidget& control, const std::string& prefix, const StorageSection& section);

}  // namespace vantrel
