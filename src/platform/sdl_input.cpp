// SDL's key scancodes and mouse buttons turned into the game's virtual keys and button codes.
#include "platform/sdl_input.h"

#include "platform/input.h"

namespace platform::detail {

namespace {

// One row of the lookup table. Several scancodes may share a virtual key: both shift keys give
// KEY_SHIFT and both Enter keys give KEY_ENTER.
struct KeyPair {
    SDL_Scancode scancode;
    int virtualKey;
};

// Keys by their place on the keyboard; letters follow the layout (below).
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, KEY_BACKSPACE},
    {SDL_SCANCODE_TAB, KEY_TAB},
    {SDL_SCANCODE_RETURN, KEY_ENTER},
    {SDL_SCANCODE_KP_ENTER, KEY_ENTER},
    {SDL_SCANCODE_LSHIFT, KEY_SHIFT},
    {SDL_SCANCODE_RSHIFT, KEY_SHIFT},
    {SDL_SCANCODE_LCTRL, KEY_CONTROL},
    {SDL_SCANCODE_RCTRL, KEY_CONTROL},
    {SDL_SCANCODE_LALT, KEY_ALT},
    {SDL_SCANCODE_RALT, KEY_ALT},
    {SDL_SCANCODE_PAUSE, KEY_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, KEY_CAPSLOCK},
    {SDL_SCANCODE_ESCAPE, KEY_ESCAPE},
    {SDL_SCANCODE_SPACE, KEY_SPACE},
    {SDL_SCANCODE_PAGEUP, KEY_PAGEUP},
    {SDL_SCANCODE_PAGEDOWN, KEY_PAGEDOWN},
    {SDL_SCANCODE_END, KEY_END},
    {SDL_SCANCODE_HOME, KEY_HOME},
    {SDL_SCANCODE_LEFT, KEY_LEFT},
    {SDL_SCANCODE_UP, KEY_UP},
    {SDL_SCANCODE_RIGHT, KEY_RIGHT},
    {SDL_SCANCODE_DOWN, KEY_DOWN},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, KEY_INSERT},
    {SDL_SCANCODE_DELETE, KEY_DELETE},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_MULTIPLY, KEY_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, KEY_ADD},
    {SDL_SCANCODE_KP_MINUS, KEY_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, KEY_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, KEY_DIVIDE},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
};

}  // namespace

// Tries the contiguous scancode ranges first, then scans kKeys, and returns 0 when nothing
// matches. The ranges rely on SDL numbering each run of letters, top-row digits, keypad digits and
// F1 to F12 consecutively.
int virtualKeyOf(const SDL_Keysym& key)
{
    const SDL_Scancode code = key.scancode;
    // The layout's keycode wins when it is a letter, so the key that types a gives 'A' wherever it
    // sits. When it is not a letter (a non-Latin layout), the key's position is used instead, e.g.
    // SDL_SCANCODE_C gives 'A' + 2 = 'C'.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        // A letter key is the letter it types in the player's layout.
        if (key.sym >= SDLK_a && key.sym <= SDLK_z)
            return 'A' + int(key.sym - SDLK_a);
        return 'A' + int(code - SDL_SCANCODE_A);
    }
    // SDL puts 0 after 9 in the top row, so 1 to 9 are offsets from '1' (SDL_SCANCODE_5 gives '5')
    // and 0 is handled on its own.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return '1' + int(code - SDL_SCANCODE_1);
    if (code == SDL_SCANCODE_0)
        return '0';
    // The keypad has the same order: KP_3 gives KEY_NUMPAD0 + 1 + 2, and KP_0 gives KEY_NUMPAD0
    // itself.
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return KEY_NUMPAD0 + 1 + int(code - SDL_SCANCODE_KP_1);
    if (code == SDL_SCANCODE_KP_0)
        return KEY_NUMPAD0;
    // Only F1 to F12 are mapped here; F13 and above find no row in kKeys and give 0.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return KEY_F1 + int(code - SDL_SCANCODE_F1);
    for (const KeyPair& pair : kKeys) {
        if (pair.scancode == code)
            return pair.virtualKey;
    }
    return 0;
}

// SDL's extra buttons (X1, X2) and any other value give -1.
int mouseButtonOf(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT:
        return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE:
        return MOUSE_MIDDLE;
    default:
        return -1;
    }
}

}  // namespace platform::detail
