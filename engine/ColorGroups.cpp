#include "ColorGroups.h"

#include <algorithm>
#include <limits>

#include "Assert.h"
#include "FadeEngine.h"

namespace vantrel {

namespace {

// a * b / c, rounded down, for non-negative values whose product may pass 64 bits.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) [[likely]] {
        return product / c;
    }
    return static_cast<std::int64_t>(static_cast<__int128>(a) * b / c);
}

}  // namespace

ColorGroups::ColorGroups(std::int64_t groups, ColorSpace space, std::span<const ColorValue> colors,
                         std::span<const SpacePoint> points, PaletteMapper* palette)
    : m_groups(std::max<std::int64_t>(groups, 1)),
      m_space(space),
      m_colors(colors.begin(), colors.end()),
      m_points(points.begin(), points.end()),
      m_palette(palette) {
    VANTREL_ASSERT(m_colors.size() >= 2 && m_points.size() == m_colors.size());
}

void ColorGroups::StartFade(std::int64_t count, LineCountSource* lines) {
    m_count = std::max<std::int64_t>(count, 0);
    m_effective = std::min(m_groups, std::max<std::int64_t>(m_count, 1));
    m_lines = lines;
    m_lineFirst = 0;
    m_lineEnd = lines != nullptr ? 0 : std::numeric_limits<std::int64_t>::max();
    RestartColors();
}

void ColorGroups::RestartColors() {
    m_sequence = SegmentSequence(m_count, m_colors.size());
    m_nextSegment = 0;
    m_segment = Segment{};
    m_next = 1;
    m_cachedPosition = -1;
}

// Groups g take [g * count / groups, (g + 1) * count / groups).
std::int64_t ColorGroups::GroupStart(std::int64_t group) const {
    return MulDiv(group, m_count, m_effective);
}

// The last group that starts at or before `at`.
std::int64_t ColorGroups::GroupOf(std::int64_t at) const {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(at + 1, m_effective, &product)) [[likely]] {
        return (product - 1) / m_count;
    }
    return static_cast<std::int64_t>((static_cast<__int128>(at + 1) * m_effective - 1) / m_count);
}

std::int64_t ColorGroups::ChosenPosition(std::int64_t group, std::int64_t first,
                                         std::int64_t last) const {
    if (m_effective == 1) {
        return first + (last - first) / 2;  // one colour: the fade's middle
    }
    // From the first position of the first group to the last of the last, evenly between.
    return first + MulDiv(last - first, group, m_effective - 1);
}

std::int64_t ColorGroups::LastGroupChosenBy(std::int64_t group, std::int64_t position) const {
    std::int64_t chosen = group;  // its chosen position is at most `position`
    // A group's chosen position is one of its own: none beyond the group of `position`.
    std::int64_t beyond = std::min(m_effective, GroupOf(position) + 1);
    while (beyond - chosen > 1) {
        const std::int64_t middle = chosen + (beyond - chosen) / 2;
        if (ChosenPosition(middle, GroupStart(middle), GroupStart(middle + 1) - 1) <= position) {
            chosen = middle;
        } else {
            beyond = middle;
        }
    }
    return chosen;
}

ColorValue ColorGroups::ColorAt(std::int64_t position, std::int64_t lookUntil,
                                std::int64_t& sameUntil) {
    if (position == m_cachedPosition) {
        sameUntil = m_cachedUntil;
        return m_cachedColor;
    }
    const std::int64_t wanted = position + 1;  // segments count from 1
    if (wanted < m_next) {
        RestartColors();
    }
    while (wanted > m_segment.last) {
        VANTREL_ASSERT(!m_sequence.Done());
        const std::size_t k = m_nextSegment++;
        const Segment segment = m_sequence.Next();
        if (segment.empty()) {
            continue;
        }
        m_segment = segment;
        m_segmentColors = SegmentColors(m_space, m_colors[k], m_colors[k + 1], m_points[k],
                                        m_points[k + 1], segment.first, segment.last);
        m_next = segment.first;
    }
    m_segmentColors.Skip(wanted - m_next);
    m_next = wanted;
    ColorRun run;
    // (A shorter look than a later call wants only makes its runs shorter, never wrong.)
    m_segmentColors.Peek(&run, 1, std::min(m_segment.last, lookUntil + 1) - wanted + 1);
    m_cachedPosition = position;
    m_cachedUntil = sameUntil = position + run.length - 1;
    m_cachedColor = m_palette != nullptr ? m_palette->Map(run.color) : run.color;
    return m_cachedColor;
}

void ColorGroups::MoveToLineOf(std::int64_t at) {
    while (at >= m_lineEnd) {
        const std::int64_t count = m_lines->NextLineCount();
        if (count < 0) {
            m_lineEnd = std::numeric_limits<std::int64_t>::max();  // counts ran out
            return;
        }
        m_lineFirst = m_lineEnd;
        m_lineEnd += count;
    }
}

std::size_t ColorGroups::Peek(ColorRun* runs, std::size_t capacity, std::int64_t at,
                              std::int64_t positions) {
    VANTREL_ASSERT(at >= 0 && positions >= 1 && at + positions <= m_count && capacity >= 1);
    if (m_lines != nullptr) {
        MoveToLineOf(at);
    }
    const std::int64_t end = std::min(at + positions, m_lineEnd);
    std::size_t got = 0;
    while (at < end && got < capacity) {
        const std::int64_t group = GroupOf(at);
        const std::int64_t first = GroupStart(group);
        const std::int64_t last = GroupStart(group + 1) - 1;
        const std::int64_t partFirst = std::max(first, m_lineFirst);
        const std::int64_t partLast = std::min(last, m_lineEnd - 1);
        const std::int64_t chosen =
            std::clamp(ChosenPosition(group, first, last), partFirst, partLast);
        std::int64_t sameUntil = chosen;
        const ColorValue color = ColorAt(chosen, std::max(end - 1, chosen), sameUntil);
        // The later groups whose chosen positions lie in the same run of the fade's colour
        // show that colour too (in this line, the part of each is after this one's), so a
        // run of many small groups is handed out in one piece.
        std::int64_t stretchLast = partLast;
        if (sameUntil > chosen && partLast == last) {
            const std::int64_t lastGroup = LastGroupChosenBy(group, sameUntil);
            stretchLast = std::min(GroupStart(lastGroup + 1) - 1, m_lineEnd - 1);
        }
        const std::int64_t length = std::min(stretchLast + 1, end) - at;
        if (got > 0 && runs[got - 1].color == color) {
            runs[got - 1].length += length;
        } else {
            runs[got++] = {color, length};
        }
        at += length;
    }
    return got;
}

std::vector<ColorRun> ColorGroups::WholeFade(std::int64_t count) {
    StartFade(count, nullptr);
    std::vector<ColorRun> whole;
    ColorRun piece[64];
    for (std::int64_t at = 0; at < m_count;) {
        const std::size_t got = Peek(piece, std::size(piece), at, m_count - at);
        for (std::size_t r = 0; r < got; ++r) {
            if (!whole.empty() && whole.back().color == piece[r].color) {
                whole.back().length += piece[r].length;
            } else {
                whole.push_back(piece[r]);
            }
            at += piece[r].length;
        }
    }
    return whole;
}

}  // namespace vantrel
