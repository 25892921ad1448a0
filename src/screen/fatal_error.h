#pragma once

#include <string>

class World;

// Thrown by fatalError once its text has been shown; main turns it into the exit code.
// Tests catch it to check the text.
struct FatalExit {
    std::string text;
    int exitCode = 1;
};

// Shows the text (on the game window when there is one, and on standard error) for 8 s
// and ends the program with exit code 1.
[[noreturn]] void fatalError(World& world, const std::string& text);
