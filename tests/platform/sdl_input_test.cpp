// Tests of SDL's keys and mouse buttons turned into the game's codes.
#include "platform/sdl_input.h"

#include "platform/input.h"

#include <gtest/gtest.h>

// Each case sets both the scancode (where the key sits) and the keycode (what the layout types),
// so the table shows which one virtualKeyOf reads. Letters follow the keycode and fall back to the
// scancode when it is unknown. The digit row follows the scancode even when the keycode is a
// symbol. Other keys map to fixed numbers, with left and right modifiers sharing one.
TEST(SdlInput, KeysBecomeWindowsVirtualKeyNumbers)
{
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        int expected;
    };
    // The keypad digits run as a block, keypad 0 giving 96 and keypad 9 giving 105. The function
    // keys do too: F1 is 112 and F12 is 123. F13 has no number and yields 0.
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 'A'},
        {SDL_SCANCODE_Q, SDLK_a, 'A'},  // the layout's letter, not the key's place
        {SDL_SCANCODE_Z, SDLK_z, 'Z'},
        {SDL_SCANCODE_W, SDLK_UNKNOWN, 'W'},  // no letter known: the place
        {SDL_SCANCODE_0, SDLK_0, '0'},
        {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},  // digits by place, whatever they type
        {SDL_SCANCODE_9, SDLK_9, '9'},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, SDLK_TAB, 9},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 16},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 16},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 17},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 17},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 37},
        {SDL_SCANCODE_UP, SDLK_UP, 38},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 39},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, 46},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, 96},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, 105},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 107},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 109},
        {SDL_SCANCODE_F1, SDLK_F1, 112},
        {SDL_SCANCODE_F12, SDLK_F12, 123},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, 189},
        {SDL_SCANCODE_F13, SDLK_F13, 0},  // no number for it
    };
    for (const Case& c : cases) {
        // Zero-initialising the keysym leaves the modifier state at zero, so only scancode and sym
        // differ between cases.
        SDL_Keysym key{};
        key.scancode = c.scancode;
        key.sym = c.keycode;
        // Streaming the scancode's name labels which row failed, since the loop otherwise reports
        // only the two numbers.
        EXPECT_EQ(platform::detail::virtualKeyOf(key), c.expected) << SDL_GetScancodeName(c.scancode);
    }
}

// Only the first three SDL buttons have game codes; X1 stands for a button without one and yields
// -1.
TEST(SdlInput, MouseButtonsBecomeTheGameCodes)
{
    EXPECT_EQ(platform::detail::mouseButtonOf(SDL_BUTTON_LEFT), platform::MOUSE_LEFT);
    EXPECT_EQ(platform::detail::mouseButtonOf(SDL_BUTTON_RIGHT), platform::MOUSE_RIGHT);
    EXPECT_EQ(platform::detail::mouseButtonOf(SDL_BUTTON_MIDDLE), platform::MOUSE_MIDDLE);
    EXPECT_EQ(platform::detail::mouseButtonOf(SDL_BUTTON_X1), -1);
}
