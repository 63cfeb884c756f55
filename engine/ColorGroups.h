#pragma once
// A fade shown in a given number of colour runs instead of a colour per position: the counted
// positions of a fade fall into groups as even as possible, and each group takes the fade's
// colour at one of its own positions, chosen so that the first group shows the first colour
// and the last group the last. Where a group spans a line break, each line's part of it takes
// a position of that part (the one nearest the group's chosen position), so every run written
// within a line shows a colour of its own positions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ColorPalettes.h"
#include "ColorSpace.h"
#include "ColorValue.h"
#include "FadeEngine.h"
#include "LineCountSource.h"
#include "SegmentColors.h"

namespace vantrel {

class ColorGroups {
  public:
    // `groups` >= 1. `palette` (may be null, must outlive this) maps each colour as the
    // format shows it.
    ColorGroups(std::int64_t groups, ColorSpace space, std::span<const ColorValue> colors,
                std::span<const SpacePoint> points, PaletteMapper* palette);

    // A new fade over `count` positions. `lines` (may be null, must outlive the fade) gives
    // the counted positions of each line in turn, for a fade over several lines.
    void StartFade(std::int64_t count, LineCountSource* lines);

    // Whether this fade has a group per position: its colours are then the fade's own.
    bool EachPositionAlone() const { return m_effective >= m_count; }
    std::int64_t Groups() const { return m_groups; }

    // The colours of the positions from `at` (0-based in the fade; never less than the last
    // call's) as runs: at most `capacity` runs covering at most `positions` positions, ending
    // at the end of a line at the latest. Returns the number of runs.
    std::size_t Peek(ColorRun* runs, std::size_t capacity, std::int64_t at, std::int64_t positions);

    // Every position's colour of a whole fade over `count` positions of one line, as runs.
    std::vector<ColorRun> WholeFade(std::int64_t count);

  private:
    std::int64_t GroupOf(std::int64_t at) const;
    std::int64_t GroupStart(std::int64_t group) const;
    // The position whose colour the group shows, before a line cuts it.
    std::int64_t ChosenPosition(std::int64_t group, std::int64_t first, std::int64_t last) const;
    // The fade's colour at a position, as the format shows it. Positions asked for mostly go
    // forward, so the segment's colours are walked on rather than started afresh.
    // `sameUntil` is a position up to which the fade keeps that colour: the end of its run
    // within the segment, or `lookUntil` when that comes first (no later position is of use).
    ColorValue ColorAt(std::int64_t position, std::int64_t lookUntil, std::int64_t& sameUntil);
    // The last group from `group` on whose chosen position is at most `position`.
    std::int64_t LastGroupChosenBy(std::int64_t group, std::int64_t position) const;
    void RestartColors();
    void MoveToLineOf(std::int64_t at);

    std::int64_t m_groups;
    ColorSpace m_space;
    std::vector<ColorValue> m_colors;
    std::vector<SpacePoint> m_points;
    PaletteMapper* m_palette;
    std::int64_t m_count = 0;
    std::int64_t m_effective = 1;  // groups of this fade: no more than its positions
    LineCountSource* m_lines = nullptr;
    std::int64_t m_lineFirst = 0;  // the counted positions of the current line: [first, end)
    std::int64_t m_lineEnd = 0;
    SegmentSequence m_sequence;
    std::size_t m_nextSegment = 0;
    Segment m_segment{};
    SegmentColors m_segmentColors;
    std::int64_t m_next = 1;  // the position (from 1) m_segmentColors gives next
    std::int64_t m_cachedPosition = -1;
    ColorValue m_cachedColor = 0;
    std::int64_t m_cachedUntil = -1;
};

}  // namespace vantrel
