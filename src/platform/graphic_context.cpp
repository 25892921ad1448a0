// Drawing on a graphic context: clearing, filled rectangles, boxes, gradients and triangles, blend modes, texture reloads, pixel reads and PNG saves.
#include "platform/graphic_context.h"

#include "platform/render_target.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Swaps reversed edges so that left <= right and top <= bottom, e.g. (10, 5, 2, 8) becomes (2, 5,
// 10, 8).
Rectf ordered(const Rectf& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

void fill(SDL_Renderer* renderer, float left, float top, float right, float bottom)
{
    // Empty or inverted areas are skipped, so callers may pass pieces that work out to zero width
    // or height without drawing anything.
    if (right <= left || bottom <= top)
        return;
    const SDL_FRect area{left, top, right - left, bottom - top};
    SDL_RenderFillRectF(renderer, &area);
}

// Reading pixels takes device pixels; a full-screen window scales the game's size to the
// screen, so a rectangle of the game's frame is converted first.
SDL_Rect deviceRect(SDL_Renderer* renderer, const SDL_Rect& rect)
{
    // Without these defaults the scale would stay unset if the query fails.
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    // The viewport offset is added before scaling, so scale 2 with viewport x 10 maps x 3 to (10 +
    // 3) * 2 = 26; width and height are kept at least 1 pixel.
    return {int(float(viewport.x + rect.x) * scaleX), int(float(viewport.y + rect.y) * scaleY),
            std::max(1, int(float(rect.w) * scaleX)), std::max(1, int(float(rect.h) * scaleY))};
}

}  // namespace

// The context is a light handle: copies share the same render target through the shared pointer,
// so drawing through any copy lands on one frame.
GraphicContext::GraphicContext(std::shared_ptr<detail::RenderTarget> target) : target_(std::move(target)) {}

// A null context reports a zero size, which makes readPixel reject every coordinate.
Size GraphicContext::getSize() const { return target_ ? target_->size() : Size{}; }

// Does nothing without a target or a renderer, as every drawing call here does.
void GraphicContext::clear(Colorf colour)
{
    if (!target_ || !target_->renderer())
        return;
    const SDL_Color c = detail::toSdlColour(colour);
    SDL_SetRenderDrawColor(target_->renderer(), c.r, c.g, c.b, c.a);
    SDL_RenderClear(target_->renderer());
}

// The rectangle is ordered first, so one given with swapped edges fills the same area.
void GraphicContext::fillRect(const Rectf& rect, Colorf colour)
{
    if (!target_ || !target_->renderer())
        return;
    const Rectf r = ordered(rect);
    target_->setDrawColour(colour);
    fill(target_->renderer(), r.left, r.top, r.right, r.bottom);
}

void GraphicContext::drawBox(const Rectf& rect, Colorf colour)
{
    if (!target_ || !target_->renderer())
        return;
    // For (0, 0, 4, 3) the pieces are the top row x 0..4, y 0..1, the bottom row y 2..3, the left
    // column x 0..1, y 1..2 and the right column x 3..4, y 1..2.
    const Rectf r = ordered(rect);
    target_->setDrawColour(colour);
    SDL_Renderer* renderer = target_->renderer();
    // Four pieces that never overlap, so a translucent outline is even at the corners.
    fill(renderer, r.left, r.top, r.right, std::min(r.top + 1.0f, r.bottom));
    // A one-pixel-high rectangle gets only the top row, and the side pieces come out empty, so no
    // pixel is drawn twice.
    if (r.bottom - r.top > 1.0f)
        fill(renderer, r.left, r.bottom - 1.0f, r.right, r.bottom);
    fill(renderer, r.left, r.top + 1.0f, std::min(r.left + 1.0f, r.right), r.bottom - 1.0f);
    if (r.right - r.left > 1.0f)
        fill(renderer, r.right - 1.0f, r.top + 1.0f, r.right, r.bottom - 1.0f);
}

void GraphicContext::fillGradient(const Rectf& rect, const Gradient& gradient)
{
    if (!target_ || !target_->renderer())
        return;
    // The centre vertex takes the plain average of the four corners, channel by channel.
    const Colorf centre{(gradient.topLeft.r + gradient.topRight.r + gradient.bottomLeft.r + gradient.bottomRight.r) / 4,
                        (gradient.topLeft.g + gradient.topRight.g + gradient.bottomLeft.g + gradient.bottomRight.g) / 4,
                        (gradient.topLeft.b + gradient.topRight.b + gradient.bottomLeft.b + gradient.bottomRight.b) / 4,
                        (gradient.topLeft.a + gradient.topRight.a + gradient.bottomLeft.a + gradient.bottomRight.a) / 4};
    // Four triangles around the centre come closer to a four-corner blend than two would.
    const detail::RenderTarget& t = *target_;
    // Unlike fillRect, the rectangle is not ordered here; the vertices take the edges as given.
    const SDL_Vertex vertices[5] = {
        {{rect.left, rect.top}, t.blendColour(gradient.topLeft), {0, 0}},
        {{rect.right, rect.top}, t.blendColour(gradient.topRight), {0, 0}},
        {{rect.right, rect.bottom}, t.blendColour(gradient.bottomRight), {0, 0}},
        {{rect.left, rect.bottom}, t.blendColour(gradient.bottomLeft), {0, 0}},
        {{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, t.blendColour(centre), {0, 0}},
    };
    // Each triangle joins two neighbouring corners to vertex 4, the centre, going round top,
    // right, bottom and left.
    static constexpr int indices[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    target_->drawTriangles(nullptr, vertices, 5, indices, 12);
}

void GraphicContext::fillTriangle(Pointf a, Pointf b, Pointf c, Colorf colour)
{
    if (!target_ || !target_->renderer())
        return;
    // One colour for all three vertices gives a flat fill.
    const SDL_Color tint = target_->blendColour(colour);
    const SDL_Vertex vertices[3] = {{{a.x, a.y}, tint, {0, 0}}, {{b.x, b.y}, tint, {0, 0}}, {{c.x, c.y}, tint, {0, 0}}};
    target_->drawTriangles(nullptr, vertices, 3, nullptr, 0);
}

void GraphicContext::setBlendMode(BlendMode mode)
{
    if (target_)
        target_->setBlendMode(mode);
}

BlendMode GraphicContext::getBlendMode() const { return target_ ? target_->blendMode() : BlendMode::Normal; }

void GraphicContext::reloadTexture(const std::string& file)
{
    if (target_)
        target_->reloadTexture(file);
}

bool GraphicContext::savePng(const std::string& path) const
{
    if (!target_ || !target_->renderer())
        return false;
    const Size size = getSize();
    // The frame is read in device pixels, so the PNG has the scaled size of the screen, not the
    // game's size.
    const SDL_Rect area = deviceRect(target_->renderer(), {0, 0, size.width, size.height});
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (frame == nullptr)
        return false;
    const bool read = SDL_RenderReadPixels(target_->renderer(), &area, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                                           frame->pitch) == 0;
    // A failed read skips the save, and the surface is freed on both paths.
    const bool saved = read && IMG_SavePNG(frame, path.c_str()) == 0;
    SDL_FreeSurface(frame);
    return saved;
}

Pixel GraphicContext::readPixel(int x, int y) const
{
    const Size size = getSize();
    // Bounds are checked in the game's pixels before any conversion.
    if (!target_ || !target_->renderer() || x < 0 || y < 0 || x >= size.width || y >= size.height)
        return {};
    Uint32 argb = 0;
    SDL_Rect area = deviceRect(target_->renderer(), {x, y, 1, 1});
    // deviceRect widens the area by the scale, so it is cut back to the one device pixel at its
    // top left.
    area.w = area.h = 1;
    // A pitch of 4 bytes is one ARGB8888 pixel.
    SDL_RenderReadPixels(target_->renderer(), &area, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    // Unpacks ARGB8888: alpha from bits 24..31, red from 16..23, green from 8..15, blue from 0..7.
    return {Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24)};
}

}  // namespace platform
