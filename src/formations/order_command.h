// The order command table's record, and the commands that arm an order for the map click.
#pragma once

#include <string>

class World;

// The texts of one order command. The command's identity is its index in
// World::orderCommands; its key, handler and button refer to it by that index.
struct OrderCommand {
    std::string caption;      // the command menu button
    std::string description;  // the help page line beside its key
    std::string notice;       // the notice line while the pointer rests on the button
    std::string label;        // the notice line once the command is given; empty when it posts nothing
};

constexpr int ORDER_COMMAND_COUNT = 52;

// The label of the command that arms the order mode for the next map click; empty for a
// mode no single command arms.
const std::string& armingCommandLabel(const World& world, int orderMode);
