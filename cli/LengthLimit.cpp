/*
 * Words the two --max-length messages, passing their numbers through GroupedNumber and their unit
 * through UnitWords.
 */
#include "LengthLimit.h"

namespace vantrel::cli {

namespace {

std::string UnitWords(LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Bytes:
            return "bytes";
        case LengthUnit::Utf16:
            return "UTF-16 code units";
        case LengthUnit::CodePoints:
            // Leaves the switch for the shared return, which also covers a value outside the
            // enumerators.
            break;
    }
    return "code points";
}

}  // namespace

std::string GroupedNumber(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left, giving 1,234,567. The i > 0 test keeps 123 from becoming
        // ",123".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string FittedNotice(const LengthFit& fit, LengthUnit unit) {
    return "fitted " + GroupedNumber(fit.length) + " \u2192 " + GroupedNumber(fit.fitted) + " " +
           UnitWords(unit) + ": " + GroupedNumber(fit.runs) +
           (fit.runs == 1 ? " colour run" : " colour runs");
}

// When the limit cannot be met, fit.fitted is shown as the shortest length that can be reached.
std::string ShortestMessage(const LengthFit& fit, LengthUnit unit, std::int64_t limit) {
    return "the output cannot be shorter than " + GroupedNumber(fit.fitted) + " " +
           UnitWords(unit) + " (--max-length " + GroupedNumber(limit) + ")";
}

}  // namespace vantrel::cli
