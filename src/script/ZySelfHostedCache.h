#pragma once
// The engine's built-in library code, compiled once per engine library and
// kept in the user's cache folder ($XDG_CACHE_HOME/sarvo, else ~/.cache/sarvo):
// later starts decode it instead of compiling it again, which is most of the
// engine's start-up time. A missing, damaged or foreign copy is compiled anew
// and replaced; without a cache folder starting only takes longer.

#include <cstdint>

struct JSContext;

namespace ZySelfHostedCache {

// A new context (JS_NewContext with that heap limit) whose built-in code is
// ready; null when the engine cannot make one. Once per process, after JS_Init.
JSContext* NewContext(uint32_t heapLimitBytes);

}  // namespace ZySelfHostedCache
