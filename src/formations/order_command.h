#pragma once

#include <string>

// The texts of one order command. The command's identity is its index in
// World::orderCommands; its key, handler and button refer to it by that index.
struct OrderCommand {
    std::string caption;      // the command menu button
    std::string description;  // the help page line beside its key
    std::string notice;       // the notice line while the pointer rests on the button
    std::string label;        // the notice line once the command is given; empty when it posts nothing
};

constexpr int ORDER_COMMAND_COUNT = 52;
