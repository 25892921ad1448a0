// SDL streams over bytes held in memory, also over no bytes at all, which SDL's own memory stream refuses.
#include "platform/file_stream.h"

#include <limits>

namespace platform::detail {

namespace {

// An empty file read whole gives no bytes, and SDL's memory stream will not take a size of
// 0: this stream stays at its start and reads nothing, as an empty file does.
SDL_RWops* emptyStream()
{
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr)
        return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = [](SDL_RWops*) -> Sint64 { return 0; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

SDL_RWops* streamOver(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return emptyStream();
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        SDL_SetError("The file is too large");
        return nullptr;
    }
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace platform::detail
