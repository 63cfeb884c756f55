#pragma once
// What the fade per line keeps about the lines it has met: a line's colours depend only on how
// many of its positions take a fade step, so the colours (and the elements a writer made of
// them) of one line serve every later line with that count.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "Assert.h"
#include "SegmentColors.h"

namespace vantrel::detail {

// Lines up to this many counted positions are kept.
inline constexpr std::int64_t kLongestKeptLine = 4096;

// Kept lines by their count. Found by the count itself, as the lookup comes for every line; it
// stops taking lines once they cost `kMostCost` in all.
template <class Line, std::size_t kMostCost>
class LineTable {
  public:
    Line* Find(std::int64_t count) {
        return count >= 1 && count < static_cast<std::int64_t>(m_byCount.size())
                   ? m_byCount[static_cast<std::size_t>(count)]
                   : nullptr;
    }
    bool Full() const { return m_cost >= kMostCost; }
    Line* Add(std::int64_t count, Line line, std::size_t cost) {
        VANTREL_ASSERT(count >= 1 && count <= kLongestKeptLine);
        if (m_byCount.empty()) {
            m_byCount.assign(kLongestKeptLine + 1, nullptr);
        }
        VANTREL_ASSERT(m_byCount[static_cast<std::size_t>(count)] == nullptr);
        m_cost += cost;
        m_lines.push_back(std::move(line));
        m_byCount[static_cast<std::size_t>(count)] = &m_lines.back();
        return &m_lines.back();
    }

  private:
    std::vector<Line*> m_byCount;  // by count, once a line is added
    std::deque<Line> m_lines;      // a line stays where it is while more are added
    std::size_t m_cost = 0;
};

struct PreparedLine;

// The colours of a line as runs, and the elements the writer made of them when it has made
// them (detail/PreparedLine.h); at most 2^18 runs (4 MB) in all.
struct RecordedLine {
    std::vector<ColorRun> runs;
    const PreparedLine* prepared = nullptr;
};
using RecordedLines = LineTable<RecordedLine, std::size_t{1} << 18>;

}  // namespace vantrel::detail
