#pragma once

namespace vantrel {

// How the text is cut into positions.
enum class TextMode {
    Bytes,       // one position per byte
    CodePoints,  // one per Unicode code point; an invalid byte is a position of its own
    Characters,  // one per user-perceived character (extended grapheme cluster);
                 // CR and LF are always positions of their own
};

}  // namespace vantrel
