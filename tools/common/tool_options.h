// The `--name value` options of the tools' command lines, and the numbers they take.
#pragma once

#include <functional>
#include <string>

// Hands each `--name value` pair after the program's name to take, in order; false when
// the last option has no value or take refuses one.
bool readOptions(int argc, char** argv, const std::function<bool(const std::string& name, const char* value)>& take);

// The text is a whole number above 0 and nothing else.
bool readPositive(const char* text, long& value);
// The text is a number above 0 and nothing else.
bool readPositive(const char* text, double& value);
