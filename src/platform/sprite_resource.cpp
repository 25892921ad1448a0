// Sprite and image resources read: the resource by id, its image file, origins with offsets, and the frames it cuts.
#include "platform/sprite_resource.h"

#include "platform/exception.h"
#include "platform/text.h"

#include <algorithm>
#include <filesystem>

namespace platform::detail {

namespace {

struct OriginName {
    std::string_view word;
    Origin origin;
};

// The only words readAnchor accepts for an origin, matched exactly, case included.
constexpr OriginName kOrigins[] = {
    {"top_left", Origin::TopLeft},       {"top_center", Origin::TopCenter},
    {"top_right", Origin::TopRight},     {"center_left", Origin::CenterLeft},
    {"center", Origin::Center},          {"center_right", Origin::CenterRight},
    {"bottom_left", Origin::BottomLeft}, {"bottom_center", Origin::BottomCenter},
    {"bottom_right", Origin::BottomRight},
};

// Does not check for overlap: {0,0,10,10} with {20,0,30,10} gives left 20 and right 10. layFrames
// catches this by its non-positive width.
Rect intersect(const Rect& a, const Rect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

// Tells a missing id apart from an element of another tag. Both errors name the document file.
ResourceElement findResource(const ResourceDocument& resources, const std::string& id, std::string_view tag)
{
    const auto element = resources.find(id);
    if (!element)
        throw Exception(format("Resource not found: %1 (in %2)", id, resources.fileName()));
    if (element->tag() != tag)
        throw Exception(format("Resource %1 is not a %2 (in %3)", id, tag, resources.fileName()));
    return *element;
}

std::string resourceFile(const ResourceDocument& resources, const ResourceElement& element, const std::string& id)
{
    const std::string file = element.attribute("file");
    if (file.empty())
        throw Exception(format("Resource %1 names no file (in %2)", id, resources.fileName()));
    // Joined to the document's folder, so "img/a.png" named in "data/res.xml" gives
    // "data/img/a.png".
    return (std::filesystem::path(resources.fileName()).parent_path() / file).string();
}

Anchor readAnchor(const ResourceElement& element, std::string_view originAttribute, std::string_view xAttribute,
                  std::string_view yAttribute, Origin fallback, const std::string& id)
{
    // Offsets are read even without the origin attribute, so an offset alone moves the fallback
    // origin.
    Anchor anchor{fallback, {textToFloat(element.attribute(xAttribute)), textToFloat(element.attribute(yAttribute))}};
    if (!element.hasAttribute(originAttribute))
        return anchor;
    const std::string word = element.attribute(originAttribute);
    const auto found = std::find_if(std::begin(kOrigins), std::end(kOrigins),
                                    [&](const OriginName& name) { return name.word == word; });
    if (found == std::end(kOrigins))
        throw Exception(format("Resource %1: unknown %2 \"%3\"", id, originAttribute, word));
    anchor.origin = found->origin;
    return anchor;
}

FrameLayout readFrameLayout(const ResourceElement& element)
{
    FrameLayout layout;
    for (const ResourceElement& child : element.children()) {
        if (child.tag() != "frame")
            continue;
        const int x = textToInt(child.attribute("x"));
        const int y = textToInt(child.attribute("y"));
        // width and height are relative to x and y. E.g. x 16, y 0, width 8, height 8 gives {16,
        // 0, 24, 8}.
        layout.list.push_back({x, y, x + textToInt(child.attribute("width")), y + textToInt(child.attribute("height"))});
    }
    // Grid attributes are read too, but layFrames ignores them once any frame is listed.
    layout.cellWidth = textToInt(element.attribute("frame_width"));
    layout.cellHeight = textToInt(element.attribute("frame_height"));
    layout.count = textToInt(element.attribute("frames"));
    return layout;
}

std::vector<Rect> layFrames(const FrameLayout& layout, Size image, bool* clipped)
{
    const Rect whole{0, 0, image.width, image.height};
    std::vector<Rect> frames;
    if (!layout.list.empty()) {
        for (const Rect& frame : layout.list) {
            Rect inside = intersect(frame, whole);
            if (inside.width() <= 0 || inside.height() <= 0)
                inside = {};
            // The flag is only ever set, never cleared, so the caller must clear it first.
            if (clipped != nullptr && !(inside == frame))
                *clipped = true;
            frames.push_back(inside);
        }
        return frames;
    }
    // An unset or non-positive cell size means the whole image, so a resource with no frame
    // attributes gives one frame of the full image.
    const int cellWidth = layout.cellWidth > 0 ? layout.cellWidth : image.width;
    const int cellHeight = layout.cellHeight > 0 ? layout.cellHeight : image.height;
    if (cellWidth <= 0 || cellHeight <= 0)
        return frames;
    // Whole cells only, row by row. A 100x50 image in 32x32 cells gives 3 columns and 1 row, so 3
    // frames, leaving 4 columns and 18 rows of pixels unused. With no columns the total is 0 and
    // the loop never divides by it.
    const int columns = image.width / cellWidth;
    const int total = columns * (image.height / cellHeight);
    // A frames attribute can cap the count but never adds cells beyond the image.
    const int count = layout.count > 0 ? std::min(layout.count, total) : total;
    for (int i = 0; i < count; ++i) {
        const int left = (i % columns) * cellWidth;
        const int top = (i / columns) * cellHeight;
        frames.push_back({left, top, left + cellWidth, top + cellHeight});
    }
    return frames;
}

}  // namespace platform::detail
