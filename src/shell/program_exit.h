// The program's exit codes, and the run of the whole program turned into one of them.
#pragma once

#include <functional>

// A normal end, also after the launcher was closed.
inline constexpr int kExitNormal = 0;
// Any end that is not normal: a start that cannot be had (no theme, no window), a fatal
// error, an exception nothing else caught.
inline constexpr int kExitFailure = 1;

// Runs the program and gives the code it ends with: the run's own, a fatal error's, or
// kExitFailure for an uncaught exception, whose text goes to standard error.
int exitCodeOfRun(const std::function<int()>& run);
