// The program's entry: runs the application and turns a fatal exit or an escaped exception into the exit code.
#include "shell/application.h"
#include "shell/program_exit.h"

int main()
{
    return exitCodeOfRun([] {
        Application application;
        return application.run();
    });
}
