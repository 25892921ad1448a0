// An image resource: a whole picture drawn at its natural size or stretched into a rectangle.
#pragma once

#include "platform/geometry.h"

#include <memory>
#include <string>

namespace platform {

class GraphicContext;
class ResourceDocument;

namespace detail {
struct Texture;
}

// A whole picture of a resource document ("image" resources), drawn at its natural size
// or stretched into a rectangle. Its texture is shared per file. It draws on the graphic
// context it was made on.
class Image {
public:
    Image() = default;  // a null image: draws nothing
    // Throws platform::Exception naming the id when the document has no image of that id,
    // and naming the file when it cannot be read.
    Image(GraphicContext& gc, const std::string& id, const ResourceDocument& resources);

    bool isNull() const { return texture_ == nullptr; }
    int getWidth() const;
    int getHeight() const;

    // Natural size, with the alignment point at (x, y).
    void draw(float x, float y) const;
    // Stretched to fill the rectangle (the alignment does not apply).
    void draw(const Rectf& destination) const;

    void setAlignment(Origin origin, float offsetX = 0.0f, float offsetY = 0.0f);
    void setColor(Colorf colour) { colour_ = colour; }
    void setAlpha(float alpha) { colour_.a = alpha; }

private:
    std::shared_ptr<detail::Texture> texture_;
    Colorf colour_ = Colorf::white();
    Origin alignment_ = Origin::TopLeft;
    Pointf alignmentOffset_;
};

}  // namespace platform
