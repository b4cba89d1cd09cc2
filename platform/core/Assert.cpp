/*
 * Routes failed engine checks to one replaceable handler, which prints to stderr and aborts unless
 * another is installed.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

void PrintAndAbort(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine check failed: %s\n", file, line, what);
    std::abort();
}

AssertHandler handler = PrintAndAbort;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler h) {
    AssertHandler previous = handler;
    // Null brings the default back, so AssertFailed can call the handler unchecked.
    handler = h ? h : PrintAndAbort;
    return previous;
}

void AssertFailed(const char* what, const char* file, int line) { handler(what, file, line); }

}  // namespace platform
