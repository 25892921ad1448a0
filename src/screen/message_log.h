#pragma once

#include <string>

// One line of the message log: kind 0 (MESSAGE_COLOR_*) marks an empty line; x and y
// name the event's cell, -1 when none.
struct LogLine {
    std::string text;
    int kind = 0;
    int x = -1;
    int y = -1;
};

// A hover label beside the pointer: the name of the formation, unit or aircraft under it.
struct HoverLabel {
    std::string text;
    int x = 0;
    int y = 0;
};
