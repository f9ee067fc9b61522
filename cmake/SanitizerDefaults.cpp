// Compiled into every program of a sanitizer build. The leak suppressions in
// scripts/lsan.supp name functions inside system libraries that are built
// without frame pointers, so allocation stacks are walked the slow, complete
// way; otherwise they end at the first library frame and match nothing.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
