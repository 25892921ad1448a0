// Images of resource documents: loading by id, alignment, and drawing at size or stretched.
#include "platform/image.h"

#include "platform/exception.h"
#include "platform/graphic_context.h"
#include "platform/render_target.h"
#include "platform/sprite_resource.h"
#include "platform/text.h"

namespace platform {

// Loads an image resource's texture and draws it as one textured quad, taking the whole texture as
// source and the image's colour as tint. The point form subtracts the alignment point and offset
// from (x, y) and passes the rectangle to the stretched form, so both share one drawing call;
// without a texture both draw nothing.
Image::Image(GraphicContext& gc, const std::string& id, const ResourceDocument& resources)
{
    if (gc.isNull())
        throw Exception(format("Image %1: no graphic context", id));
    const ResourceElement element = detail::findResource(resources, id, "image");
    texture_ = gc.target()->loadTexture(detail::resourceFile(resources, element, id));
}

int Image::getWidth() const { return texture_ ? texture_->width : 0; }
int Image::getHeight() const { return texture_ ? texture_->height : 0; }

void Image::setAlignment(Origin origin, float offsetX, float offsetY)
{
    alignment_ = origin;
    alignmentOffset_ = {offsetX, offsetY};
}

void Image::draw(float x, float y) const
{
    if (!texture_)
        return;
    const Sizef size{float(texture_->width), float(texture_->height)};
    const Pointf align = originPoint(alignment_, size);
    // With an alignment point of (32, 16) and no offset, a draw at (100, 100) puts the top left at
    // (68, 84).
    const float left = x - align.x - alignmentOffset_.x;
    const float top = y - align.y - alignmentOffset_.y;
    draw(Rectf{left, top, left + size.width, top + size.height});
}

void Image::draw(const Rectf& destination) const
{
    if (!texture_)
        return;
    const Rectf& d = destination;
    const detail::Quad quad{{{d.left, d.top}, {d.right, d.top}, {d.right, d.bottom}, {d.left, d.bottom}},
                            {0.0f, 0.0f, float(texture_->width), float(texture_->height)}};
    texture_->target->drawQuad(*texture_, quad, colour_, false);
}

}  // namespace platform
