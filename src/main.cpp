// The program's entry: runs the application and turns a fatal exit or an escaped exception into the exit code.
#include "screen/fatal_error.h"
#include "shell/application.h"

#include <cstdio>
#include <exception>

int main()
{
    try {
        Application application;
        return application.run();
    } catch (const FatalExit& exit) {
        return exit.exitCode;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Exception caught: %s\n", failure.what());
        return -1;
    }
}
