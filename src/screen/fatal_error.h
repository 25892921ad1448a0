// The fatal error that ends the program on bad data or a failed start, and the exit it throws.
#pragma once

#include "shell/program_exit.h"

#include <string>

class World;

// Thrown by fatalError once its text has been shown; exitCodeOfRun turns it into the exit code.
// Tests catch it to check the text.
struct FatalExit {
    std::string text;
    int exitCode = kExitFailure;
};

// The single end for unrecoverable data and start-up errors: the text is printed on
// standard error and shown on the game window for 8 s (not in a headless run), then the
// program ends with exit code 1. Nothing is saved on the way.
[[noreturn]] void fatalError(World& world, const std::string& text);
