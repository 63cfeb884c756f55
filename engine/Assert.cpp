/*
 * Reports the broken rule and its place, flushing before abort, which need not flush streams
 * itself.
 */
#include "Assert.h"

#include <cstdio>
#include <cstdlib>

namespace vantrel::detail {

void AssertionFailed(const char* condition, const char* file, int line) noexcept {
    std::fprintf(stderr, "%s:%d: broken rule: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace vantrel::detail
