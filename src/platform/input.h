// The input codes the game sees (mouse buttons and Windows virtual keys) and the input event.
#pragma once

#include "platform/geometry.h"

#include <string>

namespace platform {

// Mouse button codes of the mouse-down and mouse-up signals. A wheel notch arrives as a
// press and then a release of MOUSE_WHEEL_UP or MOUSE_WHEEL_DOWN at the pointer.
constexpr int MOUSE_LEFT = 0;
constexpr int MOUSE_RIGHT = 1;
constexpr int MOUSE_MIDDLE = 2;
constexpr int MOUSE_WHEEL_UP = 3;
constexpr int MOUSE_WHEEL_DOWN = 4;

// Key codes are Windows virtual-key numbers: letters are their upper-case character
// ('A'..'Z' = 65..90), digits theirs ('0'..'9' = 48..57).
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_SHIFT = 16;  // both Shift keys
constexpr int KEY_CONTROL = 17;  // both Ctrl keys
constexpr int KEY_ALT = 18;
constexpr int KEY_PAUSE = 19;
constexpr int KEY_CAPSLOCK = 20;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_PAGEUP = 33;
constexpr int KEY_PAGEDOWN = 34;
constexpr int KEY_END = 35;
constexpr int KEY_HOME = 36;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_INSERT = 45;
constexpr int KEY_DELETE = 46;
constexpr int KEY_NUMPAD0 = 96;  // keypad digits 96..105
constexpr int KEY_MULTIPLY = 106;
constexpr int KEY_ADD = 107;  // keypad +
constexpr int KEY_SUBTRACT = 109;  // keypad -
constexpr int KEY_DECIMAL = 110;
constexpr int KEY_DIVIDE = 111;
constexpr int KEY_F1 = 112;  // F1..F12 = 112..123

// One key, mouse-button or pointer event.
struct InputEvent {
    int id = 0;  // key code or mouse button code; 0 for pointer moves
    std::string text;  // the text the key types, on key-down; empty otherwise
    Point position;  // pointer position in window pixels, origin top left
    bool repeat = false;  // a key-down repeated by holding the key
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

}  // namespace platform
