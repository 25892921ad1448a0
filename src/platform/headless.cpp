// The headless switch, started from the environment variable KORVANTH_HEADLESS.
#include "platform/headless.h"

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
bool& headlessFlag()
{
    static bool flag = [] {
        const char* value = std::getenv("KORVANTH_HEADLESS");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return flag;
}
}  // namespace

bool isHeadless() { return headlessFlag(); }
void setHeadless(bool headless) { headlessFlag() = headless; }

}  // namespace platform
