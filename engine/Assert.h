#pragma once
// VANTREL_ASSERT(condition): a rule the engine relies on (a cursor within its room, a count in
// its range). Checked in every build but a release build (NDEBUG): the sanitizer, fuzz and
// debug builds check them all. A broken rule names its file and line and aborts, so a test,
// sanitizer or fuzz run stops right there instead of writing past a buffer later.

namespace vantrel::detail {
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line) noexcept;
}  // namespace vantrel::detail

#ifdef NDEBUG
#define VANTREL_ASSERT(condition) static_cast<void>(0)
#else
#define VANTREL_ASSERT(condition)       \
    ((condition) ? static_cast<void>(0) \
                 : ::vantrel::detail::AssertionFailed(#condition, __FILE__, __LINE__))
#endif
