#pragma once

// Asserts on programmer errors: calls into the engine that break its contract and would
// otherwise act on the wrong object or on memory that is gone. They are on in builds without
// NDEBUG (the dev and asan presets), where a failed assert prints what was misused and where,
// then aborts; release builds drop them without evaluating the condition.
//
//   GEM_ASSERT(owner_ != nullptr, "a component used before its object exists");

namespace engine {

// Prints the misuse and the place of the failed assert on stderr, then aborts.
[[noreturn]] void AssertFailed(const char* what, const char* condition, const char* file, int line,
                               const char* function);

}  // namespace engine

#ifdef NDEBUG
#define GEM_ASSERT(condition, what) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define GEM_ASSERT(condition, what) \
    (static_cast<bool>(condition)   \
         ? static_cast<void>(0)     \
         : ::engine::AssertFailed((what), #condition, __FILE__, __LINE__, __func__))
#endif
