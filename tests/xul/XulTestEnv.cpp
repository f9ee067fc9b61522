#include "XulTestEnv.h"

namespace {
[[maybe_unused]] auto* const g_services = ::testing::AddGlobalTestEnvironment(new xultest::ServicesEnvironment);
}
