// The graphic context, the drawing surface of a display window, with its blend modes, gradients and pixels.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

namespace detail {
class RenderTarget;
}

// Normal: source over destination by the source alpha. Darken: the destination is
// darkened by the source alpha and takes none of the source colour (shadows).
enum class BlendMode { Normal, Darken };

// Four corner colours of a gradient fill.
struct Gradient {
    Colorf topLeft;
    Colorf topRight;
    Colorf bottomLeft;
    Colorf bottomRight;
};

// One pixel of the drawn frame, 0..255 per channel.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Pixel&) const = default;
};

// The drawing surface of a display window: a light handle, copies draw on the same frame.
// Coordinates are window pixels, origin top left; rectangles cover left <= x < right.
// Sprites, images and fonts are made on a graphic context and draw on it.
class GraphicContext {
public:
    GraphicContext() = default;
    explicit GraphicContext(std::shared_ptr<detail::RenderTarget> target);

    bool isNull() const { return target_ == nullptr; }
    Size getSize() const;
    int getWidth() const { return getSize().width; }
    int getHeight() const { return getSize().height; }

    void clear(Colorf colour = Colorf::black());
    // Filled rectangle, blended by the colour's alpha.
    void fillRect(const Rectf& rect, Colorf colour);
    // One-pixel outline along the inside of the rectangle's edges: the border pixels of the
    // same rectangle filled.
    void drawBox(const Rectf& rect, Colorf colour);
    void fillGradient(const Rectf& rect, const Gradient& gradient);
    void fillTriangle(Pointf a, Pointf b, Pointf c, Colorf colour);

    void setBlendMode(BlendMode mode);
    BlendMode getBlendMode() const;

    // Reads an image file again into the texture that sprites and images of that file
    // share (for pictures the program rewrites on disk). Throws platform::Exception when
    // the file cannot be read; does nothing when no sprite or image uses the file.
    void reloadTexture(const std::string& file);

    // The frame drawn so far, for screenshots and tests. False when it cannot be written.
    bool savePng(const std::string& path) const;
    Pixel readPixel(int x, int y) const;

    const std::shared_ptr<detail::RenderTarget>& target() const { return target_; }

private:
    std::shared_ptr<detail::RenderTarget> target_;
};

}  // namespace platform
