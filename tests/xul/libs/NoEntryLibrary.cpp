// A shared library that is no control library: it exports no "getdevops".
extern "C" __attribute__((visibility("default"))) int some_other_function() { return 42; }
