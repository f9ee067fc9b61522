// A control library whose table has no name functions: it registers nothing.
#include "xul/CZyLibrary.h"

namespace {
DevOps g_ops = {};
}

extern "C" __attribute__((visibility("default"))) DevOps* getdevops() { return &g_ops; }
