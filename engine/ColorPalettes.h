#pragma once
// The fixed colour tables of the formats that cannot show any colour (IRC, terminals of 256 or
// 16 colours, Discord's ansi blocks), and the choice of the nearest entry for a colour: the
// smallest Euclidean distance in OKLab, ties to the lower index, worked out once per distinct
// colour.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ColorValue.h"
#include "OutputFormat.h"

namespace vantrel {

struct ColorPalette {
    std::span<const ColorValue> colors;
    unsigned firstCode;  // the format's number for colors[0] (ansi256's table starts at 16)
};

// The palette a format shows its colours in; nullptr for a format that shows any colour.
const ColorPalette* PaletteOf(OutputFormat format);

// The format's number for an entry's colour (the lowest, for a colour listed twice).
unsigned PaletteCodeOf(const ColorPalette& palette, ColorValue entry);

class PaletteMapper {
  public:
    explicit PaletteMapper(const ColorPalette& palette);

    // The index of the entry nearest to `color`.
    std::size_t Nearest(ColorValue color) {
        const ColorValue rgb = color & 0xFFFFFFu;
        Slot& slot = m_cache[(rgb * 2654435761u) >> (32 - kCacheBits)];
        if (slot.key != rgb + 1) {
            slot = {rgb + 1, static_cast<std::uint32_t>(Search(rgb))};
        }
        return slot.index;
    }
    // The entry nearest to `color`, as the target shows it.
    ColorValue Map(ColorValue color) { return m_palette.colors[Nearest(color)]; }

  private:
    static constexpr unsigned kCacheBits = 12;
    struct Slot {
        std::uint32_t key = 0;  // the colour + 1, 0 when empty
        std::uint32_t index = 0;
    };
    std::size_t Search(ColorValue color) const;

    ColorPalette m_palette;
    std::vector<std::array<double, 3>> m_labs;
    std::vector<Slot> m_cache;
};

}  // namespace vantrel
