#pragma once
// A colour list read from another program's text, or why it could not be read.

#include <string>
#include <vector>

#include "ColorValue.h"

namespace vantrel {

struct ColorListResult {
    std::vector<ColorValue> colors;  // in the text's order; empty when reading failed
    std::string error;               // a sentence for the user; empty when the text was read

    bool Ok() const { return error.empty(); }
    static ColorListResult Failure(std::string message) { return {{}, std::move(message)}; }
};

// The start of a text the user gave, to quote in a message: at most `limit` bytes, cut before a
// UTF-8 sequence rather than inside it, "..." when something was left out, and each control
// character shown as "?".
std::string QuoteExcerpt(std::string_view text, std::size_t limit = 40);

}  // namespace vantrel
