/*
 * Registers the shared library services with GoogleTest during static initialisation.
 */
#include "XulTestEnv.h"

namespace {
[[maybe_unused]] auto* const g_services = ::testing::AddGlobalTestEnvironment(new sarvo::test::LibraryServices("services"));
}
