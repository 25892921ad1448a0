// The run of the whole program turned into its exit code.
#include "shell/program_exit.h"

#include "screen/fatal_error.h"

#include <cstdio>
#include <exception>

int exitCodeOfRun(const std::function<int()>& run)
{
    try {
        return run();
    } catch (const FatalExit& exit) {
        // fatalError has shown its text already.
        return exit.exitCode;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Exception caught: %s\n", failure.what());
        return kExitFailure;
    }
}
