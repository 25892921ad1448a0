// The message log's lines and their colours, and the hover label beside the pointer.
#pragma once

#include "platform/geometry.h"
#include "shell/saved_field_check.h"

#include <string>

// The kind of a log line, which is also the colour of its text and of its map ping.
enum MessageColor : int {
    MESSAGE_COLOR_WHITE = 1,
    MESSAGE_COLOR_YELLOW = 2,
    MESSAGE_COLOR_GREEN = 3,
    MESSAGE_COLOR_RED = 4,
};

// Seconds the message log stays shown after a line is posted (World::messageDisplayTimer).
inline constexpr float kMessageDisplaySeconds = 20.0f;

// The message box at the map's top left, in window pixels: its rows of kLogRowHeight run
// from kLogBoxLeft to kLogBoxRight, the first from kLogBoxTop down; it shows the short log
// or, maximized, the long one.
inline constexpr int kLogBoxLeft = 12;
inline constexpr int kLogBoxRight = 528;
inline constexpr int kLogBoxTop = 14;
inline constexpr int kLogRowHeight = 15;

// The text colour of a line of that kind; an unknown kind is white.
platform::Colorf messageTextColour(int kind);

// One line of the message log: kind 0 (MESSAGE_COLOR_*) marks an empty line; x and y
// name the event's cell, -1 when none.
struct LogLine {
    std::string text;
    int kind = 0;
    int x = -1;
    int y = -1;

    // A line's part of the message log record in the battle file.
    template <class A>
    void fields(A& a)
    {
        a.field(text);
        a.field(kind, "kind", MESSAGE_COLOR_WHITE, MESSAGE_COLOR_RED);
        a.field(x);
        a.field(y);
    }

    bool operator==(const LogLine&) const = default;
};

// A hover label beside the pointer: the name of the formation, unit or aircraft under it.
struct HoverLabel {
    std::string text;
    int x = 0;
    int y = 0;

    bool operator==(const HoverLabel&) const = default;
};
