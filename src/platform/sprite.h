// A sprite of a resource document: frames of an image drawn with a colour, angle, scale and alignment.
#pragma once

#include "platform/geometry.h"

#include <memory>
#include <string>

namespace platform {

class GraphicContext;
class ResourceDocument;

namespace detail {
struct SpriteSheet;
}

// A sprite of a resource document (see docs/sprite-resources.md): frames of an image
// drawn with a colour, angle, scale, alignment and rotation hot spot. Each Sprite keeps
// its own settings, also copies and other sprites of the same id; their image is shared
// per file. A sprite draws on the graphic context it was made on. Drawing never allocates.
class Sprite {
public:
    Sprite() = default;  // a null sprite: draws nothing
    // Throws platform::Exception naming the id when the document has no sprite of that id,
    // and naming the file when its image cannot be read.
    Sprite(GraphicContext& gc, const std::string& id, const ResourceDocument& resources);

    bool isNull() const { return sheet_ == nullptr; }

    // Draws the current frame with its alignment point at (x, y).
    void draw(float x, float y) const;
    // Draws the part `section` of the current frame (in frame pixels) unturned, stretched
    // over `destination` (window pixels), in the sprite's colour: a large picture drawn
    // only where it shows.
    void drawSection(const Rectf& section, const Rectf& destination) const;

    // The colour multiplies the image; its alpha is the sprite's alpha.
    void setColor(Colorf colour) { colour_ = colour; }
    Colorf getColor() const { return colour_; }
    // Replaces the alpha of the colour (so set it after the colour).
    void setAlpha(float alpha) { colour_.a = alpha; }
    float getAlpha() const { return colour_.a; }

    // Compass degrees: 0 draws the image as it is, angles turn it clockwise about the
    // rotation hot spot.
    void setAngle(float degrees) { angle_ = degrees; }
    void rotate(float degrees) { angle_ += degrees; }
    float getAngle() const { return angle_; }

    void setScale(float x, float y)
    {
        scaleX_ = x;
        scaleY_ = y;
    }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // A frame past the last shows the last; a negative one the first.
    void setFrame(int frame);
    int getFrame() const;
    int getFrameCount() const;

    // The current frame's size in image pixels, before scaling.
    int getWidth() const;
    int getHeight() const;

    // The point of the frame placed at the drawing position: a named origin moved by an
    // offset (pixels, x right, y down).
    void setAlignment(Origin origin, float offsetX = 0.0f, float offsetY = 0.0f);
    Pointf getAlignmentOffset() const { return alignmentOffset_; }
    // The point the sprite turns about, in the same terms.
    void setRotationHotspot(Origin origin, float offsetX = 0.0f, float offsetY = 0.0f);

    // Smooth (linear) instead of nearest-pixel sampling when scaled or turned.
    void setLinearFilter(bool linear) { linear_ = linear; }

private:
    std::shared_ptr<detail::SpriteSheet> sheet_;
    Colorf colour_ = Colorf::white();
    float angle_ = 0.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int frame_ = 0;
    Origin alignment_ = Origin::TopLeft;
    Pointf alignmentOffset_;
    Origin hotspot_ = Origin::Center;
    Pointf hotspotOffset_;
    bool linear_ = false;
};

}  // namespace platform
