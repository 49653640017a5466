#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* what, const char* condition, const char* file, int line,
                  const char* function) {
    // Straight to stderr: the log's console output may be switched off (tests do so).
    std::fprintf(stderr, "engine API misuse: %s\n  at %s:%d in %s (failed: %s)\n", what, file, line,
                 function, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
