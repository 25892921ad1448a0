// Sprites: their shared sheets of frames, frame choice, size, alignment, rotation hot spot and drawing.
#include "platform/sprite.h"

#include "platform/exception.h"
#include "platform/graphic_context.h"
#include "platform/render_target.h"
#include "platform/sprite_resource.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace detail {

// What sprites of one resource share: the image and its frames. The frames are laid out
// again when the image was reloaded with another size.
struct SpriteSheet {
    // The image of the resource file, which every sprite made from this sheet draws from. Its
    // version tells refresh whether the image has changed.
    std::shared_ptr<Texture> texture;
    FrameLayout layout;
    std::vector<Rect> frames;
    // The texture version the frames were cut for.
    unsigned version = 0;

    // Getting the frame count calls this before any frame index is used, so sizes and drawing see
    // frames cut for the current image size. It passes no clipped flag, so after a reload a listed
    // frame that no longer fits is clipped or emptied instead of throwing.
    void refresh()
    {
        if (version == texture->version)
            return;
        frames = layFrames(layout, {texture->width, texture->height});
        version = texture->version;
    }
};

}  // namespace detail

Sprite::Sprite(GraphicContext& gc, const std::string& id, const ResourceDocument& resources)
{
    if (gc.isNull())
        throw Exception(format("Sprite %1: no graphic context", id));
    const ResourceElement element = detail::findResource(resources, id, "sprite");
    auto sheet = std::make_shared<detail::SpriteSheet>();
    sheet->texture = gc.target()->loadTexture(detail::resourceFile(resources, element, id));
    sheet->layout = detail::readFrameLayout(element);
    // Only this first layout reports clipping. A listed frame reaching past the image is an error
    // here, while later refreshes clip it silently.
    bool clipped = false;
    sheet->frames = detail::layFrames(sheet->layout, {sheet->texture->width, sheet->texture->height}, &clipped);
    sheet->version = sheet->texture->version;
    // A grid cell wider or taller than the image gives no frames. E.g. frame_width 64 on a
    // 48-pixel-wide image leaves no columns.
    if (sheet->frames.empty())
        throw Exception(format("Sprite %1: no frame fits its image %2", id, sheet->texture->file));
    if (clipped)
        throw Exception(format("Sprite %1: a frame lies outside its image %2", id, sheet->texture->file));
    const detail::Anchor alignment =
        detail::readAnchor(element, "origin", "offset_x", "offset_y", Origin::TopLeft, id);
    const detail::Anchor hotspot = detail::readAnchor(element, "hotspot", "hotspot_x", "hotspot_y", Origin::Center, id);
    alignment_ = alignment.origin;
    alignmentOffset_ = alignment.offset;
    hotspot_ = hotspot.origin;
    hotspotOffset_ = hotspot.offset;
    sheet_ = std::move(sheet);
}

// Clamped to the current count, and with no frames the range is 0..0. E.g. with 5 frames,
// setFrame(9) stores 4 and setFrame(-2) stores 0.
void Sprite::setFrame(int frame) { frame_ = std::clamp(frame, 0, std::max(0, getFrameCount() - 1)); }

// Clamped again because a refresh can leave fewer frames than there were when setFrame stored the
// index.
int Sprite::getFrame() const { return std::clamp(frame_, 0, std::max(0, getFrameCount() - 1)); }

int Sprite::getFrameCount() const
{
    if (!sheet_)
        return 0;
    sheet_->refresh();
    return int(sheet_->frames.size());
}

// 0 for a null sprite or one with no frames. A listed frame emptied by clipping also gives 0.
int Sprite::getWidth() const
{
    return getFrameCount() > 0 ? sheet_->frames[std::size_t(getFrame())].width() : 0;
}

int Sprite::getHeight() const
{
    return getFrameCount() > 0 ? sheet_->frames[std::size_t(getFrame())].height() : 0;
}

void Sprite::setAlignment(Origin origin, float offsetX, float offsetY)
{
    alignment_ = origin;
    alignmentOffset_ = {offsetX, offsetY};
}

void Sprite::setRotationHotspot(Origin origin, float offsetX, float offsetY)
{
    hotspot_ = origin;
    hotspotOffset_ = {offsetX, offsetY};
}

void Sprite::draw(float x, float y) const
{
    if (getFrameCount() == 0)
        return;
    const Rect& source = sheet_->frames[std::size_t(getFrame())];
    const Sizef size{float(source.width()), float(source.height())};
    Pointf align = originPoint(alignment_, size);
    align = {align.x + alignmentOffset_.x, align.y + alignmentOffset_.y};
    Pointf pivot = originPoint(hotspot_, size);
    pivot = {pivot.x + hotspotOffset_.x, pivot.y + hotspotOffset_.y};

    // The scaled frame is placed with its alignment point at (x, y), then turned
    // clockwise about its hot spot.
    const float radians = angle_ * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // The pivot's window position. With the alignment point at (x, y), the pivot lies (pivot -
    // align), scaled, away from it. E.g. align (0, 0), pivot (16, 8) and scale 2 give (x + 32, y +
    // 16).
    const Pointf centre{x + (pivot.x - align.x) * scaleX_, y + (pivot.y - align.y) * scaleY_};
    // Offsets a frame point from the pivot, scales it, then rotates it. Because y grows downward,
    // a positive angle turns clockwise. At angle 0, corner(0, 0) lands at x - align.x * scaleX.
    const auto corner = [&](float frameX, float frameY) {
        const float dx = (frameX - pivot.x) * scaleX_;
        const float dy = (frameY - pivot.y) * scaleY_;
        return Pointf{centre.x + dx * cosine - dy * sine, centre.y + dx * sine + dy * cosine};
    };
    // Corners go top-left, top-right, bottom-right, bottom-left, and are paired with the frame's
    // rectangle in the image as the source.
    const detail::Quad quad{
        {corner(0, 0), corner(size.width, 0), corner(size.width, size.height), corner(0, size.height)},
        Rectf(source)};
    sheet_->texture->target->drawQuad(*sheet_->texture, quad, colour_, linear_);
}

void Sprite::drawSection(const Rectf& section, const Rectf& destination) const
{
    if (getFrameCount() == 0)
        return;
    // section is offset by the frame's top-left to address the image and is not limited to the
    // frame. Angle, scale, alignment and hot spot play no part here.
    const Rect& frame = sheet_->frames[std::size_t(getFrame())];
    const detail::Quad quad{{{destination.left, destination.top},
                             {destination.right, destination.top},
                             {destination.right, destination.bottom},
                             {destination.left, destination.bottom}},
                            Rectf(float(frame.left) + section.left, float(frame.top) + section.top,
                                  float(frame.left) + section.right, float(frame.top) + section.bottom)};
    sheet_->texture->target->drawQuad(*sheet_->texture, quad, colour_, linear_);
}

}  // namespace platform
