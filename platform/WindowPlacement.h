#pragma once
// The window's placement in the form storage's text forms: "Flags", "ShowCmd", "MinMaxPos" and
// "NormPos", the last two also under names tagged with the screen size ("NormPos(1280x1024)"),
// so a screen of another size falls back to the plain names.

class QWidget;

namespace vantrel {

class StorageSection;

// Writes the placement values. Rectangles are the window's normal (restored) geometry as
// left, top, right, bottom; X11 has no minimized or maximized position to give, so "MinMaxPos"
// is always "-1,-1,-1,-1", the registry's own "not set" value.
void SaveWindowPlacement(const QWidget& window, StorageSection& section);

// Applies the stored placement before the window is first shown: the rectangle when one was
// stored and is not empty, then the state; nothing stored means maximized.
void RestoreWindowPlacement(QWidget& window, const StorageSection& section);

}  // namespace vantrel
