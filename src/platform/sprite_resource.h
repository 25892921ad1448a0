// Reading sprite and image resources: lookup by id, image file, anchors and frame layouts.
#pragma once

// Internal to the platform layer: reading sprite and image resources (the schema is in
// docs/sprite-resources.md).

#include "platform/geometry.h"
#include "platform/resource_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// The resource of that id and tag; throws platform::Exception naming the id otherwise.
ResourceElement findResource(const ResourceDocument& resources, const std::string& id, std::string_view tag);

// The image file of a resource, relative to the document's folder.
std::string resourceFile(const ResourceDocument& resources, const ResourceElement& element, const std::string& id);

// An origin word with its two offset attributes ("origin", "offset_x", "offset_y").
struct Anchor {
    Origin origin;
    Pointf offset;
};
Anchor readAnchor(const ResourceElement& element, std::string_view originAttribute, std::string_view xAttribute,
                  std::string_view yAttribute, Origin fallback, const std::string& id);

// How a sprite cuts its image into frames: a list of rectangles, or a grid of cells.
struct FrameLayout {
    std::vector<Rect> list;
    int cellWidth = 0;  // 0: the whole image
    int cellHeight = 0;
    int count = 0;  // 0: every whole cell
};
FrameLayout readFrameLayout(const ResourceElement& element);

// The frames of an image of that size. Listed frames are clipped to the image (an empty
// rectangle when nothing is left) and *clipped says whether any was; a grid gives its
// whole cells only.
std::vector<Rect> layFrames(const FrameLayout& layout, Size image, bool* clipped = nullptr);

}  // namespace platform::detail
