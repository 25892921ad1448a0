#include "shell/application.h"
#include "shell/program_exit.h"

int main()
{
    return exitCodeOfRun([] {
        Application application;
        return application.run();
    });
}
