// The fatal error: its text printed and shown on the window, then the program's end.
#include "screen/fatal_error.h"

#include "platform/clock.h"
#include "shell/world.h"

#include <cstdio>

namespace {
constexpr int kFatalErrorShownMs = 8000;
}

[[noreturn]] void fatalError(World& world, const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    if (world.window) {
        world.showProgressText(text);
        // No events are taken meanwhile: the player reads the message, then the program ends.
        if (!world.headless)
            platform::sleepMs(kFatalErrorShownMs);
    }
    throw FatalExit{text, kExitFailure};
}
