// Tests of the exit code the program ends with, whatever ends its run.
#include "shell/program_exit.h"

#include "platform/exception.h"
#include "screen/fatal_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// A run that ends normally keeps its own code; a fatal error ends with its code and adds
// nothing to what fatalError printed; any other exception ends with the failure code and
// its text on standard error, never on standard output.
TEST(ProgramExit, EveryEndOfTheRunGivesItsExitCode)
{
    struct Case {
        const char* what;
        std::function<int()> run;
        int exitCode;
        std::string errors;
    };
    const Case cases[] = {
        {"a normal quit", [] { return kExitNormal; }, kExitNormal, ""},
        {"a start that cannot be had", [] { return kExitFailure; }, kExitFailure, ""},
        {"a fatal error", []() -> int { throw FatalExit{"DATABASE ERROR", kExitFailure}; }, kExitFailure, ""},
        {"a library exception", []() -> int { throw platform::Exception("no sprite \"logo\""); }, kExitFailure,
         "Exception caught: no sprite \"logo\"\n"},
        {"a standard exception", []() -> int { throw std::out_of_range("cell 600 of 512"); }, kExitFailure,
         "Exception caught: cell 600 of 512\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exitCode = exitCodeOfRun(c.run);
        const std::string errors = testing::internal::GetCapturedStderr();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(exitCode, c.exitCode) << c.what;
        EXPECT_EQ(errors, c.errors) << c.what;
        EXPECT_EQ(printed, "") << c.what;
    }
}

}  // namespace
