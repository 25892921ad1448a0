// The elevation, terrain and line-of-sight images of the map.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class World;

// The three whole-map pictures of the battle screen. Each is rendered once from the grid
// into a PNG file under data/graphics/temp/ and drawn as the sprite of the same name
// ("terrainmap", "elevationmap", "losmap" in data/graphics/resources.xml); it is
// rendered again only when what it shows changes.
enum MapImageMode : int {
    MAPIMAGE_TERRAIN = 1,    // 2 x 2 pixels per cell, RGB: terrain colours, hill shading, contours
    MAPIMAGE_ELEVATION = 2,  // 1 pixel per cell, RGB: MapCell::elevationColour
    MAPIMAGE_LOS = 3,        // 1 pixel per cell, RGBA: how well the viewpoint sees each cell
};

// One pixel of the terrain image while it is being made.
struct PixelRGBA {
    std::uint8_t b = 0;
    std::uint8_t g = 0;
    std::uint8_t r = 0;
    std::uint8_t contour = 0;  // a contour line darkened it
};

// data/graphics/temp/terrainmap.png, elevationmap.png or losmap.png.
std::string mapImagePath(int mode);

// Renders the image of the mode for width x height cells (at most the grid's size) and
// writes it as a PNG file at path, creating its folder when missing. The file is written
// under a temporary name and moved into place when complete, so the file that was there
// stays whole when writing fails. A failure (no folder, a full disk) is reported on
// standard error and returns false; the game goes on without the image.
bool exportMapImage(int mode, int width, int height, const std::string& path, World& world);

// Each exports its image for the whole map and replaces its sprite with the new picture
// (no sprite when the image could not be written):
// the terrain image, World::terrainMapSprite, linear filtering off;
void renderTerrainMap(World& world);
// Tints the terrain map sprite for the day phase: reddish at dawn and dusk, bluish at
// night, as bright as the ambient light.
void tintTerrainMap(World& world);
// every cell's MapCell::elevationColour first, World::elevationMapSprite, linear filtering on;
void renderElevationMap(World& world);
// seen from the side-A unit under the pointer, or else from World::losMapViewX and
// World::losMapViewY; World::losMapSprite, linear filtering off. World::inputLocked is set
// while it runs (the progress box pumps the window's events).
void renderLosMap(World& world);

// The elevation image's colours (World::elevationColorMode), switched by Shift+H.
enum ElevationColours : int {
    ELEVATION_COLOURS_EARTH = 1,     // green to pale sand
    ELEVATION_COLOURS_SPECTRUM = 2,  // blue - cyan - green - yellow - red
};

// The elevation colour of a height before hill shading: a ramp of four bands of
// trunc(sensitivity) - 1 metres in the spectrum's colours, or the earth's in every other
// mode. Channels 0..255.
std::array<int, 3> elevationColour(int height, int colourMode, float sensitivity);

// The line-of-sight image's pixel (R, G, B, A) for a visibility 0..100: from red (poor)
// to blue (good), half transparent; transparent where nothing is seen.
std::array<std::uint8_t, 4> losColour(float visibility);
