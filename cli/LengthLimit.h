#pragma once
// The words of --max-length: what was fitted, and why a limit cannot be met.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "LengthFit.h"
#include "OutputLength.h"

namespace vantrel::cli {

// A limit the output cannot meet even in one colour run; what() says the shortest length.
// Nothing has been written when it is thrown.
class LengthLimitError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// 1834 as "1,834".
std::string GroupedNumber(std::int64_t value);

// "fitted 1,834 → 254 code points: 19 colour runs"
std::string FittedNotice(const LengthFit& fit, LengthUnit unit);

// "the output cannot be shorter than 143 code points (--max-length 100)"
std::string ShortestMessage(const LengthFit& fit, LengthUnit unit, std::int64_t limit);

}  // namespace vantrel::cli
