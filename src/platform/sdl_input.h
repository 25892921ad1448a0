// SDL keys and mouse buttons as the game's input codes.
#pragma once

// Internal to the platform layer: SDL's keys and buttons as the game's codes.

#include <SDL2/SDL.h>

namespace platform::detail {

// The Windows virtual-key number of a key, 0 for keys the game has no number for.
int virtualKeyOf(const SDL_Keysym& key);

// The game's mouse button code, -1 for buttons it does not use.
int mouseButtonOf(Uint8 sdlButton);

}  // namespace platform::detail
