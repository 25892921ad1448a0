// The render target and its textures: the SDL renderer that a graphic context draws with.
#pragma once

// Internal to the platform layer: the SDL renderer behind a graphic context and the
// textures made on it. Game code uses GraphicContext, Sprite, Image and Font instead.

#include "platform/geometry.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

enum class BlendMode;

namespace detail {

class RenderTarget;

// One texture on a render target. Textures loaded from files are shared per file; a
// reload replaces the pixels in place, so every sprite of the file shows the new image.
struct Texture {
    std::shared_ptr<RenderTarget> target;
    std::string file;  // empty for textures made in memory
    SDL_Texture* sdl = nullptr;  // null once the target is released
    int width = 0;
    int height = 0;
    unsigned version = 0;  // counts reloads: frame tables made from the old size are redone
    bool linear = false;  // the filtering the texture is set to now

    ~Texture();
};

// Four corners of a quad in drawing order (top left, top right, bottom right, bottom left
// of the source) and the source rectangle in texture pixels.
struct Quad {
    Pointf corners[4];
    Rectf source;
};

class RenderTarget : public std::enable_shared_from_this<RenderTarget> {
public:
    // Takes ownership of the renderer and of the surface it draws on (headless; may be null).
    RenderTarget(SDL_Renderer* renderer, SDL_Surface* surface, Size size);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Destroys every texture and the renderer; handles still held draw nothing afterwards.
    void release();

    SDL_Renderer* renderer() const { return renderer_; }
    Size size() const { return size_; }

    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }

    // The shared texture of an image file; throws platform::Exception naming the file.
    std::shared_ptr<Texture> loadTexture(const std::string& file);
    // Reads the file again into its texture, when any sprite or image uses it.
    void reloadTexture(const std::string& file);
    // An empty, transparent texture for pictures made in memory (glyph pages).
    std::shared_ptr<Texture> createTexture(int width, int height);

    // Solid or tinted drawing with the current blend mode. Nothing allocates here.
    void drawQuad(Texture& texture, const Quad& quad, Colorf colour, bool linear);
    void drawTriangles(Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount);
    // The colour as the blend mode draws it: darkening keeps only the alpha.
    SDL_Color blendColour(Colorf colour) const;
    void setDrawColour(Colorf colour);

    void forget(Texture* texture);

private:
    SDL_Texture* createFromFile(const std::string& file, int& width, int& height);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    Size size_;
    BlendMode blendMode_;
    std::unordered_map<std::string, std::weak_ptr<Texture>> files_;
    std::vector<Texture*> textures_;
};

SDL_Color toSdlColour(Colorf colour);

}  // namespace detail
}  // namespace platform
