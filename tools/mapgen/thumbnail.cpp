// The map's thumbnail: natural colours of the ground, roofs and woods, hill shading and contour lines.
#include "thumbnail.h"

#include <algorithm>
#include <cmath>

namespace {

struct Colour {
    double r, g, b;
};

// Linear blend: t = 0 gives a and t = 1 gives b.
Colour mix(Colour a, Colour b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Natural colours of the ground; winter maps lie under snow.
Colour groundColour(Ground g, Climate climate)
{
    const bool snow = climate == Climate::Winter;
    const bool dry = climate == Climate::Arid;
    switch (g) {
    case Ground::Plain:
        return snow ? Colour{232, 236, 240} : dry ? Colour{206, 186, 140} : Colour{164, 186, 112};
    case Ground::Field: return snow ? Colour{222, 226, 230} : Colour{218, 198, 116};
    case Ground::SoftSand: return snow ? Colour{214, 210, 196} : Colour{230, 212, 160};
    case Ground::Rough: return snow ? Colour{196, 198, 204} : Colour{156, 146, 128};
    case Ground::Bog: return snow ? Colour{178, 190, 186} : Colour{104, 120, 86};
    case Ground::Brush: return snow ? Colour{196, 208, 200} : dry ? Colour{160, 156, 104} : Colour{128, 156, 92};
    case Ground::TreesConiferous: return {72, 112, 78};
    case Ground::TreesDeciduous:
    case Ground::TreesMixed: return {96, 140, 72};
    case Ground::TreesDeciduousLeafless:
    case Ground::TreesMixedLeafless: return {170, 162, 158};
    case Ground::TreesBurnt: return {150, 132, 112};
    case Ground::ForestConiferous: return {46, 82, 56};
    case Ground::ForestDeciduous: return {62, 108, 52};
    case Ground::ForestMixed: return {54, 96, 56};
    case Ground::ForestDeciduousLeafless:
    case Ground::ForestMixedLeafless: return {140, 128, 128};
    case Ground::ForestBurnt: return {118, 102, 88};
    case Ground::ForestJungle: return {34, 90, 44};
    case Ground::Water: return {72, 122, 184};
    case Ground::WaterFrozen: return {190, 214, 236};
    case Ground::Stream: return {84, 140, 204};
    case Ground::StreamFrozen: return {176, 206, 232};
    case Ground::DirtRoad: return {150, 116, 74};
    case Ground::PavedRoad: return {88, 88, 92};
    case Ground::Paved: return {168, 166, 160};
    case Ground::Railroad: return {52, 44, 44};
    case Ground::Bridge: return {120, 108, 96};
    case Ground::Houses: return snow ? Colour{226, 228, 232} : dry ? Colour{212, 192, 150} : Colour{176, 184, 136};
    }
    // Returned only for a Ground value that no case lists.
    return {255, 0, 255};
}

// Roof colour of a building area's buildings and how much of a cell they cover.
Colour roofColour(Density d) { return d.houseClass >= 3 ? Colour{140, 120, 112} : Colour{176, 84, 64}; }

// Bilinear interpolation of heights at fractional cell coordinates, clamped to the map. At x =
// 2.25 it blends columns 2 and 3 with weights 0.75 and 0.25.
double heightAt(const Landscape& land, double x, double y)
{
    const int w = land.height.width(), h = land.height.height();
    x = std::clamp(x, 0.0, w - 1.0);
    y = std::clamp(y, 0.0, h - 1.0);
    // At the last row or column, x1 or y1 equals x0 or y0, so the edge cell is blended with
    // itself.
    const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const double fx = x - x0, fy = y - y0;
    const double top = land.height.at(x0, y0) * (1 - fx) + land.height.at(x1, y0) * fx;
    const double bottom = land.height.at(x0, y1) * (1 - fx) + land.height.at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// The cell's colour at a thumbnail pixel: roofs over part of building areas, sleepers
// on railways, crowns in woods (the same pattern on every run).
Colour surfaceColour(const Landscape& land, Cell cell, int px, int py, int scale)
{
    const Ground g = land.ground.at(cell.x, cell.y);
    Colour c = groundColour(g, land.recipe.climate);
    if (g == Ground::Houses) {
        const Density d = land.density.at(cell.x, cell.y);
        // Cover is the share of roof blocks: 0.25 when sparse, 0.6 otherwise, plus 0.05 per house
        // class. A dense class 3 area comes to 0.75.
        const double cover = (d.sparse ? 0.25 : 0.6) + 0.05 * d.houseClass;
        // Roof blocks are half a cell wide in pixels. Hashing the block coordinates with fixed
        // seed 99 gives the same roofs on every render.
        const int sub = std::max(1, scale / 2);
        if (cellHash(px / sub, py / sub, 99) < cover)
            c = roofColour(d);
    } else if (g == Ground::Railroad && (px + py) % 3 == 0) {
        c = Colour{176, 168, 156};
    } else if (isWoods(g)) {
        const int sub = std::max(1, scale / 3);
        // Darkens woods by up to 18% per block a third of a cell wide.
        c = mix(c, Colour{0, 0, 0}, 0.18 * cellHash(px / sub, py / sub, 77));
    }
    return c;
}

// Brightness of the ground at a point (in cells) lit from the north-west: 1 on level
// ground, more on slopes facing the light, less on slopes turned away.
double hillShade(const Landscape& land, double x, double y)
{
    const double cellSide = 30.0;  // metres
    // The height gradient is taken over one cell (half a cell on each side), divided by the 30 m
    // cell side to give slopes. It is negated to form the surface normal.
    const double nx = -(heightAt(land, x + 0.5, y) - heightAt(land, x - 0.5, y)) / cellSide;
    const double ny = -(heightAt(land, x, y + 0.5) - heightAt(land, x, y - 0.5)) / cellSide;
    // The normal (nx, ny, 1) is projected onto the light vector (-0.6, -0.6, 0.55) and divided by
    // the normal's length. The result is then mapped and clamped to 0.45 to 1.2.
    const double light = (nx * -0.6 + ny * -0.6 + 0.55) / std::sqrt(nx * nx + ny * ny + 1.0);
    return std::clamp(0.78 + 0.9 * (light - 0.55), 0.45, 1.2);
}

bool onContour(const Landscape& land, double x, double y, double step, double interval)
{
    // A pixel is on a contour when the height band changes one pixel step to the right or below.
    // With interval 10, heights of 19.8 and 20.1 fall in bands 1 and 2.
    const double here = std::floor(heightAt(land, x, y) / interval);
    return here != std::floor(heightAt(land, x + step, y) / interval) ||
           here != std::floor(heightAt(land, x, y + step) / interval);
}

}  // namespace

Thumbnail renderThumbnail(const Landscape& land)
{
    const int w = land.ground.width(), h = land.ground.height();
    // The largest whole scale that keeps the longer side within 512: a 200 x 150 map gets scale 2
    // and 400 x 300 pixels. Maps longer than 512 cells stay at scale 1.
    const int scale = std::max(1, 512 / std::max(w, h));
    const double contourInterval = land.recipe.relief > 150 ? 20 : 10;
    Thumbnail t{w * scale, h * scale, {}};
    t.rgb.reserve(size_t(t.width) * t.height * 3);
    for (int py = 0; py < t.height; ++py) {
        for (int px = 0; px < t.width; ++px) {
            // Maps the pixel centre to cell coordinates, with cell centres at whole numbers. At
            // scale 2, pixels 0 and 1 give -0.25 and 0.25, which round to cell 0, and pixel 2
            // gives 0.75, which rounds to cell 1.
            const double x = (px + 0.5) / scale - 0.5, y = (py + 0.5) / scale - 0.5;
            const Cell cell{std::clamp(int(std::lround(x)), 0, w - 1), std::clamp(int(std::lround(y)), 0, h - 1)};
            const Ground g = land.ground.at(cell.x, cell.y);
            Colour c = surfaceColour(land, cell, px, py, scale);
            // Water, roads and railways get no contour lines.
            const bool flat = isWater(g) || isRoad(g) || g == Ground::Railroad;
            if (!flat && onContour(land, x, y, 1.0 / scale, contourInterval))
                c = mix(c, Colour{90, 70, 50}, 0.25);
            // Water and bridges are not shaded.
            const double shade = isWater(g) || g == Ground::Bridge ? 1.0 : hillShade(land, x, y);
            // Appends three bytes per pixel, row by row from the top, each clamped after shading.
            for (double channel : {c.r, c.g, c.b})
                t.rgb.push_back(uint8_t(std::clamp(channel * shade, 0.0, 255.0)));
        }
    }
    return t;
}
