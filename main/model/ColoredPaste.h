#pragma once
// Coloured text brought into the window (Paste Coloured Text, Open): recognised by looking at
// it, read into its plain text, and the colour list whose fade gives its colours back. What the
// user takes of it (the text, the colours or both) the model applies (WindowModel::TakeColored).

#include <QString>
#include <cstddef>

#include "ColorSpace.h"
#include "GradientLift.h"
#include "InputFormat.h"

namespace vantrel {

// What the user chose to take of coloured text. AsWritten takes it codes and all, as plain
// text was always taken, for whoever wants to fade the code itself.
enum class ColoredTextUse { Text, Colors, Both, AsWritten };

struct ColoredPaste {
    InputFormat format = InputFormat::Plain;  // Plain: no colour code found, taken as it is
    QString text{};                           // the text without its codes
    QString written{};                        // the text as it came, codes and all
    LiftedGradient lifted{};                  // no colours: none of the text has a colour
    // Some characters have no colour, and the list fades over the coloured ones only.
    bool stepsOverColoredOnly = false;
    QString problem{};  // why the text could not be read (memory ran out); nothing else is set
    bool IsColored() const { return format != InputFormat::Plain; }
    bool HasColors() const { return !lifted.colors.empty(); }
};

// Looks at `text`; when it holds colour codes, reads it and lifts the colour list (at most
// `mostColors` colours, faded in `space`) over the positions the window's pass fades. Never
// throws: running out of memory comes back as `problem`.
ColoredPaste ReadColoredPaste(const QString& text, std::size_t mostColors, ColorSpace space);

// The question the window asks about coloured text: what it was read as and what it holds.
QString ColoredPasteQuestion(const ColoredPaste& paste);

// What the status bar says once `use` is taken: what changed and, for the colours, how close
// the list's fade comes to the colours read.
QString ColoredPasteStatus(const ColoredPaste& paste, ColoredTextUse use);

}  // namespace vantrel
