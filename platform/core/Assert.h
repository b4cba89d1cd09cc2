// Checks of what engine code relies on. In debug builds a failed check goes
// to the assert handler (by default: print and abort); release builds
// compile the checks away and the code recovers on its own path.
#pragma once

namespace platform {

#ifdef NDEBUG
inline constexpr bool kAssertsEnabled = false;
#else
inline constexpr bool kAssertsEnabled = true;
#endif

using AssertHandler = void (*)(const char* what, const char* file, int line);

// Returns the previous handler. Tests install one that records instead of aborting.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* what, const char* file, int line);

}  // namespace platform

#ifdef NDEBUG
#define SLIDEHAUL_ASSERT(condition) ((void)0)
#else
#define SLIDEHAUL_ASSERT(condition) \
    ((condition) ? (void)0 : ::platform::AssertFailed(#condition, __FILE__, __LINE__))
#endif
