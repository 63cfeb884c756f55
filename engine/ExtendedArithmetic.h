#pragma once
// The fade's arithmetic: every step quotient and every running sum is formed with a 64-bit
// significand and only then rounded to a double. Rounding twice (first to 64 bits, then to
// 53) decides which integer a component gets at some exact halves, so plain double
// arithmetic would give different colours. x87 extended precision is exactly that format.

#include <cstdint>
#include <cstring>
#include <limits>

namespace vantrel {

static_assert(std::numeric_limits<long double>::digits == 64,
              "Vantrel's colour fade needs long double to be the x87 80-bit extended format "
              "(64-bit significand), as on x86-64 with GCC or Clang; this target's long double "
              "differs, so the fade would give different colours at exact halves.");
static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");

// (numerator / denominator) in extended precision, stored as a double.
inline double ExtendedQuotient(std::int64_t numerator, std::int64_t denominator) {
    return static_cast<double>(static_cast<long double>(numerator) /
                               static_cast<long double>(denominator));
}

// (a + b) in extended precision, stored as a double.
inline double ExtendedSum(double a, double b) {
    return static_cast<double>(static_cast<long double>(a) + static_cast<long double>(b));
}

// Nearest integer, ties to even, for |value| < 2^51. Adding 1.5 * 2^52 leaves the integer in
// the low bits of the significand under the default rounding mode, the same result as
// std::nearbyint without a library call per component.
inline std::int32_t RoundHalfEven(double value) {
    const double shifted = value + 6755399441055744.0;
    std::int64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return static_cast<std::int32_t>(bits);
}

}  // namespace vantrel
