// The art set: every picture by file and the resources of the two sprite documents, with their frame layouts.
#pragma once

#include "canvas.h"

#include <map>
#include <string>
#include <vector>

namespace art {

// A frame given by its rectangle in the image (the schema's frame list).
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// How a sprite cuts its image and where it is anchored (docs/sprite-resources.md).
struct SpriteLayout {
    int frameWidth = 0;   // 0: the whole image is one frame
    int frameHeight = 0;
    int frames = 0;       // 0: every whole cell of the grid
    std::vector<FrameRect> frameList;  // instead of the grid when not empty
    std::string origin = "center";
    int offsetX = 0, offsetY = 0;
    std::string hotspot;  // empty: the default (centre)
    int hotspotX = 0, hotspotY = 0;

    static SpriteLayout centred() { return {}; }
    static SpriteLayout topLeft()
    {
        SpriteLayout layout;
        layout.origin = "top_left";
        return layout;
    }
    static SpriteLayout grid(int frameWidth, int frameHeight, int frames = 0, std::string origin = "top_left")
    {
        SpriteLayout layout;
        layout.frameWidth = frameWidth;
        layout.frameHeight = frameHeight;
        layout.frames = frames;
        layout.origin = std::move(origin);
        return layout;
    }
};

enum class Document { Main, Custom };

// What one resource of a document is: a sprite or an image over a PNG file.
struct ResourceEntry {
    std::string name;
    std::string file;  // relative to the document's folder
    bool image = false;
    SpriteLayout layout;
    std::string group;  // the contact sheet's heading
};

// Everything the generator makes: the pictures by file and the two resource documents.
// Each resource id is defined here once, together with its picture.
class ArtSet {
public:
    // A sprite over its own picture; a second definition of the same id in the same
    // document is ignored (ids that several records share are drawn once).
    bool has(Document document, const std::string& name) const;
    void addSprite(Document document, const std::string& group, const std::string& name, const std::string& file,
                   Canvas picture, SpriteLayout layout = {});
    void addImage(const std::string& group, const std::string& name, const std::string& file, Canvas picture);
    // A resource over a file that this generator does not draw (written by the game or
    // by another tool).
    void addExternal(Document document, const std::string& group, const std::string& name, const std::string& file,
                     SpriteLayout layout = {});
    // A sprite over a file that the game rewrites while it runs: the picture is only a
    // stand-in, written when the file is missing so the document always resolves.
    void addPlaceholder(Document document, const std::string& group, const std::string& name,
                        const std::string& file, Canvas picture, SpriteLayout layout = {});

    const std::map<std::string, Canvas>& pictures() const { return pictures_; }
    const std::vector<ResourceEntry>& entries(Document document) const
    {
        return document == Document::Main ? main_ : custom_;
    }

    // Writes every picture under the graphics folder and the two documents; files
    // whose bytes would not change are left alone.
    void write(const std::string& graphicsFolder) const;

private:
    void addPicture(const std::string& file, Canvas picture);

    std::map<std::string, Canvas> pictures_;
    std::map<std::string, Canvas> placeholders_;
    std::vector<ResourceEntry> main_;
    std::vector<ResourceEntry> custom_;
};

// Writes an RGBA PNG (8 bits per channel) unless the file already holds exactly those
// bytes; throws std::runtime_error on failure.
void writePng(const std::string& path, const Canvas& canvas);

}  // namespace art
