#include "screen/fatal_error.h"

#include "shell/world.h"

#include <cstdio>

[[noreturn]] void fatalError(World& world, const std::string& text)
{
    (void)world;
    std::fprintf(stderr, "%s\n", text.c_str());
    throw FatalExit{text, 1};
}
