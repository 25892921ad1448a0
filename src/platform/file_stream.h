// SDL streams over the bytes of files read whole by the platform's regular-file read, for the image and font libraries.
#pragma once

// Internal to the platform layer. SDL_image and SDL_ttf would open a file by its name
// themselves, with a blocking open that waits for ever on a pipe in the file's place and
// takes a folder for a file; they are handed the bytes that readFile read instead.

#include <SDL2/SDL_rwops.h>

#include <cstdint>
#include <vector>

namespace platform::detail {

// A stream that reads the bytes, which must outlive it (an empty one reads nothing); the
// library it is handed to closes it. Null, with SDL's error set, when there is no memory
// for it or the bytes are more than SDL's memory stream can count.
SDL_RWops* streamOver(const std::vector<std::uint8_t>& bytes);

}  // namespace platform::detail
