#include "screen/fatal_error.h"

#include <cstdio>

int main()
{
    try {
        std::printf("Korvanth\n");
        return 0;
    } catch (const FatalExit& exit) {
        return exit.exitCode;
    }
}
