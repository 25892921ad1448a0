// The SDL renderer behind a graphic context: textures loaded from files read whole, shared, reloaded or made in memory, and quads and triangles drawn.
#include "platform/render_target.h"

#include "platform/exception.h"
#include "platform/file_steps.h"
#include "platform/file_stream.h"
#include "platform/graphic_context.h"
#include "platform/text.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace platform::detail {

namespace {

// Normalises the spelling, so "data/./a.png" and "data/a.png" share one key and one texture.
std::string textureKey(const std::string& file)
{
    return std::filesystem::path(file).lexically_normal().string();
}

// Every picture becomes 32-bit ARGB so that reloads can update a texture in place. The
// file is read by the platform's regular-file read, so a folder, a device or a pipe in its
// place is refused as a missing file is; the message gives the read's reason, and SDL's
// words only for bytes SDL refuses.
SDL_Surface* loadArgbSurface(const std::string& file)
{
    const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(file);
    if (!bytes)
        throw Exception(format("Cannot load the image %1: %2", file, lastFileStepFailure()));
    // The 1 lets IMG_Load_RW close the stream when it is done; the bytes it reads stay alive until
    // this function returns.
    SDL_Surface* loaded = IMG_Load_RW(streamOver(*bytes), 1);
    if (loaded == nullptr)
        throw Exception(format("Cannot load the image %1: %2", file, IMG_GetError()));
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr)
        throw Exception(format("Cannot convert the image %1: %2", file, SDL_GetError()));
    return converted;
}

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 128, 1.2 gives 255, -0.1 gives 0.
Uint8 channel(float value)
{
    return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SDL_Color toSdlColour(Colorf colour)
{
    return {channel(colour.r), channel(colour.g), channel(colour.b), channel(colour.a)};
}

Texture::~Texture()
{
    if (sdl != nullptr)
        SDL_DestroyTexture(sdl);
    // Runs when the last handle goes, so the file's weak entry is already expired and forget drops
    // it.
    target->forget(this);
}

RenderTarget::RenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, Size size)
    : renderer_(renderer), surface_(surface), size_(size), blendMode_(BlendMode::Normal)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

RenderTarget::~RenderTarget() { release(); }

// Textures go before the renderer that owns them; their pointers are nulled so drawing skips them
// and their destructors do not destroy them again.
void RenderTarget::release()
{
    for (Texture* texture : textures_) {
        if (texture->sdl != nullptr)
            SDL_DestroyTexture(texture->sdl);
        texture->sdl = nullptr;
    }
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_ != nullptr)
        SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void RenderTarget::forget(Texture* texture)
{
    std::erase(textures_, texture);
    // Textures made in memory have an empty file and no entry; a file's entry is erased only when
    // no texture still holds it.
    if (!texture->file.empty()) {
        const auto found = files_.find(texture->file);
        if (found != files_.end() && found->second.expired())
            files_.erase(found);
    }
}

SDL_Texture* RenderTarget::createFromFile(const std::string& file, int& width, int& height)
{
    SDL_Surface* surface = loadArgbSurface(file);
    // Without a renderer nothing is made, and the call throws after the file has been read.
    SDL_Texture* texture = renderer_ ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr)
        throw Exception(format("Cannot make a texture of %1: %2", file, SDL_GetError()));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Nearest filtering to begin with, matching Texture::linear's false; drawQuad switches it on
    // demand.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

std::shared_ptr<Texture> RenderTarget::loadTexture(const std::string& file)
{
    const std::string key = textureKey(file);
    // operator[] adds an empty slot for a new key; if the load throws, the slot stays expired and
    // the next call loads again.
    std::weak_ptr<Texture>& slot = files_[key];
    if (auto shared = slot.lock())
        return shared;
    auto texture = std::make_shared<Texture>();
    // shared_from_this needs this target to be owned by a shared_ptr; each texture's handle also
    // keeps the target alive.
    texture->target = shared_from_this();
    texture->file = key;
    texture->sdl = createFromFile(key, texture->width, texture->height);
    // A raw pointer for release(); the texture's destructor takes it out again through forget.
    textures_.push_back(texture.get());
    slot = texture;
    return texture;
}

void RenderTarget::reloadTexture(const std::string& file)
{
    const auto found = files_.find(textureKey(file));
    if (found == files_.end())
        return;
    const auto texture = found->second.lock();
    // Nothing happens for a file never loaded, one no longer held, or when there is no renderer.
    if (!texture || renderer_ == nullptr)
        return;
    SDL_Surface* surface = loadArgbSurface(texture->file);
    // Same size: the pixels are replaced in place and every holder keeps the same SDL texture.
    // Otherwise the file is read again into a new texture, and the old one is destroyed only after
    // that succeeds, so a throw leaves it intact.
    if (surface->w == texture->width && surface->h == texture->height) {
        SDL_UpdateTexture(texture->sdl, nullptr, surface->pixels, surface->pitch);
        SDL_FreeSurface(surface);
    } else {
        SDL_FreeSurface(surface);
        SDL_Texture* fresh = createFromFile(texture->file, texture->width, texture->height);
        SDL_DestroyTexture(texture->sdl);
        texture->sdl = fresh;
        // The new texture starts with nearest filtering, so the flag is reset to match.
        texture->linear = false;
    }
    ++texture->version;
}

std::shared_ptr<Texture> RenderTarget::createTexture(int width, int height)
{
    auto texture = std::make_shared<Texture>();
    texture->target = shared_from_this();
    texture->width = width;
    texture->height = height;
    // Headless, the texture keeps its size and is tracked but has no SDL texture, so drawQuad
    // skips it.
    if (renderer_ != nullptr) {
        texture->sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture->sdl == nullptr)
            throw Exception(format("Cannot make a texture of %1 x %2: %3", width, height, SDL_GetError()));
        SDL_SetTextureBlendMode(texture->sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture->sdl, SDL_ScaleModeNearest);
        // SDL leaves a new texture's pixels undefined.
        std::vector<Uint32> clear(std::size_t(width) * std::size_t(height), 0);
        // The pitch is 4 bytes per ARGB pixel: 256 wide gives 1024 bytes a row, all zero, so fully
        // transparent.
        SDL_UpdateTexture(texture->sdl, nullptr, clear.data(), width * 4);
    }
    textures_.push_back(texture.get());
    return texture;
}

SDL_Color RenderTarget::blendColour(Colorf colour) const
{
    // Darken example: (1, 0.5, 0.2, 0.6) draws as (0, 0, 0, 153).
    if (blendMode_ == BlendMode::Darken)
        return toSdlColour({0.0f, 0.0f, 0.0f, colour.a});
    return toSdlColour(colour);
}

void RenderTarget::setDrawColour(Colorf colour)
{
    const SDL_Color c = blendColour(colour);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

void RenderTarget::drawQuad(Texture& texture, const Quad& quad, Colorf colour, bool linear)
{
    if (renderer_ == nullptr || texture.sdl == nullptr)
        return;
    if (texture.linear != linear) {
        SDL_SetTextureScaleMode(texture.sdl, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        texture.linear = linear;
    }
    const SDL_Color c = blendColour(colour);
    // Texture coordinates run 0..1: a source left edge of 32 in a texture 128 wide gives u0 =
    // 0.25.
    const float u0 = quad.source.left / float(texture.width);
    const float u1 = quad.source.right / float(texture.width);
    const float v0 = quad.source.top / float(texture.height);
    const float v1 = quad.source.bottom / float(texture.height);
    const SDL_Vertex vertices[4] = {
        {{quad.corners[0].x, quad.corners[0].y}, c, {u0, v0}},
        {{quad.corners[1].x, quad.corners[1].y}, c, {u1, v0}},
        {{quad.corners[2].x, quad.corners[2].y}, c, {u1, v1}},
        {{quad.corners[3].x, quad.corners[3].y}, c, {u0, v1}},
    };
    // Two triangles, corners 0-1-2 and 0-2-3, sharing the diagonal from corner 0 to corner 2.
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture.sdl, vertices, 4, indices, 6);
}

void RenderTarget::drawTriangles(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount)
{
    // A null texture draws untextured, vertex-coloured geometry; a released texture draws nothing.
    if (renderer_ == nullptr || (texture != nullptr && texture->sdl == nullptr))
        return;
    SDL_RenderGeometry(renderer_, texture ? texture->sdl : nullptr, vertices, vertexCount, indices, indexCount);
}

}  // namespace platform::detail
