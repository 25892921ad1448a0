// Terrain pieces of the six seasons: ground tiles, edge and corner transitions, roads,
// streams, buildings and trees. Every tile is 48 x 48 pixels, one map cell.
//
// Ground tiles with variant frames are cut from one seamless texture: a cell shows frame
// 5 x (row mod 5) + (column mod 5) (fields: 10 x (row mod 10) + column mod 10), so cutting
// a 5 x 5 (10 x 10) cell texture into frames in that order makes neighbouring cells
// continue each other and the map shows no tile seams.

#include "art_parts.h"
#include "noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace art {

namespace {

// Builds every terrain sprite from code and registers each with the ArtSet under Document::Main.
// The groups, in the order addTerrainArt calls them, are ground textures, edge and corner
// transitions, road, rail, bridge and stream strips, bushes, rocks and trees, and buildings.
// Textures tile because their noise comes from tiledFractal with a period that fits the texture
// size, and because scattered details are drawn through wrapped at every copy that reaches the
// canvas. Each random choice comes from a fixed seed, passed in or hashed with a frame number, so
// every run gives the same pictures.
constexpr int kCell = 48;
constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float smoothstep(float a, float b, float v)
{
    const float t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// Tileable fractal noise over a square texture of `size` pixels, `cells` features across.
float tex(float x, float y, int size, int cells, uint32_t seed, int octaves = 3)
{
    // The lattice cell is size / cells pixels and repeats every `cells` cells, so the pattern
    // repeats every `size` pixels. For example, size 240 with 4 features gives 60-pixel lattice
    // cells. `cells` must be at least 1.
    return tiledFractal(x, y, float(size) / cells, cells, seed, octaves);
}

// Per-pixel grain that repeats with the texture.
float grain(int x, int y, int size, uint32_t seed)
{
    // The double modulo maps negative and overflowing coordinates back into 0..size-1. With size
    // 240, x = -1 becomes 239, so the grain at -1 equals the grain at 239.
    return unit(hash(uint32_t((x % size + size) % size), uint32_t((y % size + size) % size), seed));
}

// Runs a drawing at the positions where it shows on a tiling texture of `size`.
void wrapped(int size, float x, float y, float reach, const std::function<void(float, float)>& draw)
{
    // Draws at all nine copies of the point shifted by whole texture sizes and keeps the copies
    // whose box of radius `reach` touches the canvas. With size 240, x 238 and reach 6, the copies
    // at 238 and -2 are drawn and the one at 478 is not. `reach` must cover the drawing's extent,
    // or its far side is lost at the seam.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const float px = x + dx * size, py = y + dy * size;
            if (px + reach >= 0 && px - reach <= size && py + reach >= 0 && py - reach <= size)
                draw(px, py);
        }
}

// ---------------------------------------------------------------- ground textures

enum class Detail { None, Grass, TallGrass, Snow, Sand, Dirt, Litter, Mud };

// Inputs for groundColour and addDetails. The detail colours are ignored when detail is None.
struct GroundStyle {
    Colour low, high;   // the colours the noise moves between
    float patches = 0.8f;  // contrast of the large patches
    float grainAmount = 0.06f;
    Detail detail = Detail::None;
    Colour detailDark, detailLight;
};

// Blends a large patch layer (at least one feature across) with a finer one of size / 16 features
// and maps the sum onto low..high. With big 0.7, mid 0.5 and patches 0.8, t = 0.5 + 0.2 x 0.8 x
// 1.6 = 0.756. The grain then shades each pixel by up to ±grainAmount.
Colour groundColour(const GroundStyle& style, float x, float y, int size, uint32_t seed)
{
    const float big = tex(x, y, size, std::max(1, size / 60), seed, 2);
    const float mid = tex(x, y, size, size / 16, seed + 11, 2);
    float t = 0.5f + (big - 0.5f) * style.patches * 1.6f + (mid - 0.5f) * 0.5f;
    Colour c = Colour::mix(style.low, style.high, clamp01(t));
    return c.shade((grain(int(x), int(y), size, seed + 5) - 0.5f) * style.grainAmount * 2);
}

void addDetails(Canvas& canvas, const GroundStyle& style, int size, uint32_t seed)
{
    // The detail generator uses its own seed offset, so the details do not follow the noise seeds.
    Random random(seed + 77);
    // Detail counts scale with area. A 240-pixel texture has 57600 pixels, so grass gets 1440
    // strokes, tall grass 4114 and snow 360.
    const int area = size * size;
    switch (style.detail) {
    case Detail::None:
        break;
    case Detail::Grass:
    case Detail::TallGrass: {
        const bool tall = style.detail == Detail::TallGrass;
        const int count = area / (tall ? 14 : 40);
        for (int i = 0; i < count; ++i) {
            const float x = random.range(0, float(size)), y = random.range(0, float(size));
            // Tall grass leans 0.3 radians further towards the east on average, since its strokes
            // run from the root towards (sin, -cos).
            const float angle = random.range(-0.6f, 0.6f) + (tall ? 0.3f : 0);
            const float length = tall ? random.range(2.5f, 5.f) : random.range(1.5f, 3.f);
            const Colour c = random.uniform() < 0.55f ? style.detailDark : style.detailLight;
            const float alpha = random.range(0.35f, 0.8f);
            // A reach of 6 covers the longest stroke of 5 pixels.
            wrapped(size, x, y, 6, [&](float px, float py) {
                canvas.line(px, py, px + std::sin(angle) * length, py - std::cos(angle) * length, 0.9f,
                            c.withAlpha(alpha));
            });
        }
        break;
    }
    case Detail::Snow: {
        const int count = area / 160;
        for (int i = 0; i < count; ++i) {
            const float x = random.range(0, float(size)), y = random.range(0, float(size));
            const bool tuft = random.uniform() < 0.5f;
            wrapped(size, x, y, 4, [&](float px, float py) {
                if (tuft)
                    canvas.line(px, py, px + random.range(-1.f, 1.f), py - 2.5f, 0.8f, style.detailDark.withAlpha(0.55f));
                else
                    canvas.fillEllipse(px, py, 3.5f, 1.6f, style.detailLight.withAlpha(0.35f));
            });
        }
        break;
    }
    case Detail::Sand: {
        const int count = area / 90;
        for (int i = 0; i < count; ++i) {
            const float x = random.range(0, float(size)), y = random.range(0, float(size));
            const float r = random.range(0.5f, 1.2f);
            const Colour c = random.uniform() < 0.6f ? style.detailDark : style.detailLight;
            wrapped(size, x, y, 3, [&](float px, float py) { canvas.fillCircle(px, py, r, c.withAlpha(0.7f)); });
        }
        break;
    }
    case Detail::Dirt: {
        // Cracks are random walks of four 4-pixel segments, each turning up to 0.9 radians from
        // the one before.
        const int count = area / 700;
        for (int i = 0; i < count; ++i) {
            float x = random.range(0, float(size)), y = random.range(0, float(size));
            float angle = random.range(0, 2 * kPi);
            for (int k = 0; k < 4; ++k) {
                const float nx = x + std::cos(angle) * 4, ny = y + std::sin(angle) * 4;
                wrapped(size, x, y, 8, [&](float px, float py) {
                    canvas.line(px, py, px + (nx - x), py + (ny - y), 0.8f, style.detailDark.withAlpha(0.5f));
                });
                x = nx, y = ny;
                angle += random.range(-0.9f, 0.9f);
            }
        }
        break;
    }
    case Detail::Litter: {
        // Litter is short flecks 1.8 pixels long in any direction, one per 30 pixels of area.
        const int count = area / 30;
        for (int i = 0; i < count; ++i) {
            const float x = random.range(0, float(size)), y = random.range(0, float(size));
            const float angle = random.range(0, 2 * kPi);
            const Colour c = random.uniform() < 0.5f ? style.detailDark : style.detailLight;
            wrapped(size, x, y, 3, [&](float px, float py) {
                canvas.line(px, py, px + std::cos(angle) * 1.8f, py + std::sin(angle) * 1.8f, 0.8f, c.withAlpha(0.6f));
            });
        }
        break;
    }
    case Detail::Mud: {
        // Pools of standing water with reeds on their banks.
        const Colour water = style.detailLight;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Pools start where this noise passes 0.56 and are fully covered by 0.6. They
                // darken from 0.6 to 0.72 towards their middles.
                const float n = tex(float(x), float(y), size, size / 20, seed + 31, 3);
                const float pool = smoothstep(0.56f, 0.6f, n);
                if (pool > 0)
                    canvas.blend(x, y, Colour::mix(water, water.shade(-0.25f), smoothstep(0.6f, 0.72f, n)), pool);
            }
        const int count = area / 60;
        for (int i = 0; i < count; ++i) {
            const float x = random.range(0, float(size)), y = random.range(0, float(size));
            // Reeds are kept only where the same noise is between 0.5 and 0.6, the band around the
            // pool edge, so they stand on the banks.
            const float n = tex(x, y, size, size / 20, seed + 31, 3);
            if (n < 0.5f || n > 0.6f)
                continue;
            wrapped(size, x, y, 4, [&](float px, float py) {
                canvas.line(px, py, px + random.range(-1.f, 1.f), py - 3.5f, 0.8f, style.detailDark.withAlpha(0.8f));
            });
        }
        break;
    }
    }
}

Canvas groundTexture(const GroundStyle& style, int size, uint32_t seed)
{
    Canvas canvas(size, size);
    // The base colour is painted at every pixel first, and addDetails then draws over it.
    canvas.paint([&](int x, int y) { return groundColour(style, float(x), float(y), size, seed); });
    addDetails(canvas, style, size, seed);
    return canvas;
}

// Steep ground: the same texture with rock showing through and slope hatching.
Canvas steepTexture(const Canvas& ground, const Colour& rock, int size, uint32_t seed)
{
    // Starts from a copy of the flat texture, so each steep frame keeps the patches of the flat
    // frame with the same cell number.
    Canvas canvas = ground;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = tex(float(x), float(y), size, size / 24, seed + 3, 3);
            // The multipliers 2 and 5, times 4 cycles over the size, are whole numbers, so the
            // stripes are periodic in `size` and the steep texture tiles like the ground.
            const float strata = 0.5f + 0.5f * std::sin(2 * kPi * (x * 2 + y * 5) / float(size) * 4 + n * 6);
            // The rock share is 0.12 everywhere and rises to 0.42 where the noise passes 0.8.
            const float share = 0.12f + 0.3f * smoothstep(0.5f, 0.8f, n);
            Colour c = Colour::mix(canvas.at(x, y), rock, share);
            c = c.shade(-0.08f * strata - 0.03f);
            canvas.at(x, y) = c.withAlpha(1);
        }
    Random random(seed + 9);
    // Pebbles number size² / 400, which is 144 on 240 pixels. Each is a shadow offset down-right
    // and then a lit stone.
    for (int i = 0; i < size * size / 400; ++i) {
        const float x = random.range(0, float(size)), y = random.range(0, float(size)), r = random.range(1.f, 2.2f);
        wrapped(size, x, y, 4, [&](float px, float py) {
            canvas.fillCircle(px + 0.6f, py + 0.6f, r, Colour{0, 0, 0, 0.35f});
            canvas.fillCircle(px, py, r, rock.shade(0.15f));
        });
    }
    return canvas;
}

// A texture of `cells` x `cells` map cells cut into frames in the cells' order.
SpriteLayout cellGrid(int frames) { return SpriteLayout::grid(kCell, kCell, frames, "top_left"); }

// ---------------------------------------------------------------- seasons

struct Season {
    // One plains sprite: its id, its ground style, and the rock colour mixed in for its steep
    // frames.
    const char* plain;
    GroundStyle ground;
    Colour rock;
};

GroundStyle grass(Colour low, Colour high, Colour dark, Colour light)
{
    return {low, high, 0.8f, 0.05f, Detail::Grass, dark, light};
}

// One entry per plains sprite. addPlains gives them seeds 100, 110, 120, 130 and 140 in this
// order.
const std::array<Season, 5> kPlains = {{
    {"plains", grass(Colour::rgb(84, 112, 52), Colour::rgb(112, 140, 66), Colour::rgb(62, 88, 38), Colour::rgb(140, 164, 84)),
     Colour::rgb(128, 122, 108)},
    {"plainw", {Colour::rgb(214, 222, 232), Colour::rgb(242, 246, 250), 0.7f, 0.025f, Detail::Snow, Colour::rgb(110, 112, 96),
                Colour::rgb(178, 192, 214)},
     Colour::rgb(150, 150, 156)},
    {"plaind", {Colour::rgb(196, 168, 118), Colour::rgb(222, 198, 148), 0.7f, 0.05f, Detail::Sand, Colour::rgb(150, 124, 86),
                Colour::rgb(236, 220, 180)},
     Colour::rgb(160, 134, 100)},
    {"plaina", grass(Colour::rgb(122, 116, 58), Colour::rgb(156, 140, 72), Colour::rgb(102, 84, 44), Colour::rgb(184, 160, 92)),
     Colour::rgb(124, 114, 98)},
    {"plainn", {Colour::rgb(104, 96, 82), Colour::rgb(132, 122, 104), 0.8f, 0.07f, Detail::Dirt, Colour::rgb(72, 64, 54),
                Colour::rgb(150, 140, 120)},
     Colour::rgb(112, 108, 102)},
}};

void addPlains(ArtSet& set)
{
    constexpr int size = 5 * kCell;
    uint32_t seed = 100;
    for (const Season& season : kPlains) {
        const Canvas ground = groundTexture(season.ground, size, seed);
        const Canvas steep = steepTexture(ground, season.rock, size, seed);
        // The sheet is 240 x 480: the flat texture on top and its steep version below.
        Canvas sheet(size, 2 * size);
        sheet.draw(ground, 0, 0);
        sheet.draw(steep, 0, size);
        // Frames 0..24 are the cells of the texture, 100..124 the same cells on steep
        // ground; the frames between repeat the first 25 so any frame number is valid.
        SpriteLayout layout = SpriteLayout::topLeft();
        // Example: frame 37 is cell 12, at (2 x 48, 2 x 48) = (96, 96). Frame 112 is also cell 12,
        // but at (96, 240 + 96) = (96, 336) in the steep half.
        for (int frame = 0; frame < 125; ++frame) {
            const int cell = frame % 25;
            const int top = frame >= 100 ? size : 0;
            layout.frameList.push_back({(cell % 5) * kCell, top + (cell / 5) * kCell, kCell, kCell});
        }
        set.addSprite(Document::Main, "terrain ground", season.plain, std::string("terrain/") + season.plain + ".png",
                      std::move(sheet), std::move(layout));
        seed += 10;
    }
}

// Registers a 5 x 5 cell texture as 25 cell frames, read in the order piecesAt numbers the cells.
void addVariantGround(ArtSet& set, const char* name, const Canvas& texture)
{
    set.addSprite(Document::Main, "terrain ground", name, std::string("terrain/") + name + ".png", texture, cellGrid(25));
}

// Forest floor: strong patches, more grain, and litter flecks.
GroundStyle forestFloor(Colour low, Colour high, Colour dark, Colour light)
{
    return {low, high, 0.9f, 0.07f, Detail::Litter, dark, light};
}

const GroundStyle kForestSummer = forestFloor(Colour::rgb(52, 66, 34), Colour::rgb(74, 86, 44), Colour::rgb(40, 44, 26),
                                              Colour::rgb(98, 92, 52));
const GroundStyle kForestWinter = {Colour::rgb(196, 204, 212), Colour::rgb(228, 232, 238), 0.9f, 0.03f, Detail::Litter,
                                   Colour::rgb(90, 86, 74), Colour::rgb(160, 170, 186)};
const GroundStyle kForestAutumn = forestFloor(Colour::rgb(102, 72, 36), Colour::rgb(138, 96, 42), Colour::rgb(150, 64, 28),
                                              Colour::rgb(196, 140, 50));
const GroundStyle kForestBarren = forestFloor(Colour::rgb(62, 58, 54), Colour::rgb(86, 80, 72), Colour::rgb(30, 28, 28),
                                              Colour::rgb(120, 116, 110));
const GroundStyle kTallGrassSummer = {Colour::rgb(74, 104, 42), Colour::rgb(98, 128, 52), 0.6f, 0.06f, Detail::TallGrass,
                                      Colour::rgb(48, 76, 28), Colour::rgb(150, 170, 78)};
const GroundStyle kTallGrassWinter = {Colour::rgb(206, 210, 206), Colour::rgb(232, 236, 240), 0.6f, 0.03f,
                                      Detail::TallGrass, Colour::rgb(140, 132, 100), Colour::rgb(186, 176, 140)};
const GroundStyle kSoft = {Colour::rgb(206, 184, 134), Colour::rgb(232, 214, 168), 0.5f, 0.04f, Detail::Sand,
                           Colour::rgb(176, 150, 104), Colour::rgb(244, 232, 196)};
const GroundStyle kRough = {Colour::rgb(112, 100, 80), Colour::rgb(140, 128, 104), 0.8f, 0.08f, Detail::Sand,
                            Colour::rgb(86, 78, 66), Colour::rgb(170, 162, 146)};
// Water and ice have no detail, so their detail colours are left empty.
const GroundStyle kWater = {Colour::rgb(36, 74, 112), Colour::rgb(52, 96, 134), 0.6f, 0.02f, Detail::None, {}, {}};
const GroundStyle kIce = {Colour::rgb(176, 200, 218), Colour::rgb(214, 230, 240), 0.7f, 0.02f, Detail::None, {}, {}};

// Water: the ground texture with wave crests that repeat with the texture.
Canvas waterTexture(int size, uint32_t seed)
{
    // The water ground gets wave crests on top.
    Canvas canvas = groundTexture(kWater, size, seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float warp = tex(float(x), float(y), size, size / 30, seed + 4, 2) * 8;
            // The integer multipliers 3 and 8, times 2 cycles over the size, keep the wave phase
            // periodic in `size`; the warp comes from tiling noise too.
            const float phase = 2 * kPi * (x * 3 + y * 8) / float(size) * 2 + warp;
            // Raising the clipped sine to the 12th power leaves only narrow crests near its peaks.
            const float crest = std::pow(std::max(0.f, std::sin(phase)), 12.f);
            const float sparkle = tex(float(x), float(y), size, size / 12, seed + 8, 1);
            // The sparkle noise limits the crests to patches, at up to 0.45 opacity.
            canvas.blend(x, y, Colour::rgb(150, 190, 216), crest * 0.45f * smoothstep(0.4f, 0.7f, sparkle));
        }
    return canvas;
}

Canvas iceTexture(int size, uint32_t seed)
{
    Canvas canvas = groundTexture(kIce, size, seed);
    Random random(seed);
    // Crack count is size² / 900: 64 cracks on a 240-pixel texture and 2 on one cell. Each is six
    // 5-pixel steps.
    for (int i = 0; i < size * size / 900; ++i) {
        float x = random.range(0, float(size)), y = random.range(0, float(size));
        float angle = random.range(0, 2 * kPi);
        for (int k = 0; k < 6; ++k) {
            const float nx = x + std::cos(angle) * 5, ny = y + std::sin(angle) * 5;
            wrapped(size, x, y, 8, [&](float px, float py) {
                canvas.line(px, py, px + nx - x, py + ny - y, 0.7f, Colour::rgb(120, 150, 176, 150));
                canvas.line(px + 0.8f, py + 0.8f, px + nx - x + 0.8f, py + ny - y + 0.8f, 0.6f,
                            Colour::rgb(240, 248, 255, 120));
            });
            x = nx, y = ny;
            angle += random.range(-0.8f, 0.8f);
        }
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Drifted snow covers the ice where this noise passes 0.6, fully from 0.75, at up to
            // 0.8 opacity.
            const float drift = smoothstep(0.6f, 0.75f, tex(float(x), float(y), size, size / 30, seed + 2, 3));
            canvas.blend(x, y, Colour::rgb(244, 248, 252), drift * 0.8f);
        }
    return canvas;
}

Canvas softTexture(int size, uint32_t seed)
{
    Canvas canvas = groundTexture(kSoft, size, seed);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float warp = tex(float(x), float(y), size, size / 40, seed + 6, 2) * 10;
            // The multipliers 2 and 9, times 3 cycles, keep the ripples tiling. Crests are blended
            // light and troughs dark, at up to 0.18 depending on the sine's size.
            const float ripple = std::sin(2 * kPi * (x * 2 + y * 9) / float(size) * 3 + warp);
            canvas.blend(x, y, ripple > 0 ? Colour::rgb(246, 236, 204) : Colour::rgb(176, 150, 104),
                         std::fabs(ripple) * 0.18f);
        }
    return canvas;
}

// Fields: parcels of two by two cells, each with its crop and the direction of its rows.
struct Crop {
    Colour dark, light;
};

// Builds a 10 x 10 cell texture of 96-pixel parcels, 5 across. Each parcel's hash picks its crop,
// row direction and split, and every periodic term fits 480 pixels, so the texture tiles.
Canvas fieldTexture(const std::vector<Crop>& crops, const Colour& border, uint32_t seed)
{
    constexpr int size = 10 * kCell, parcel = 2 * kCell;
    Canvas canvas(size, size);
    canvas.paint([&](int x, int y) {
        const int px = x / parcel, py = y / parcel;
        const uint32_t h = hash(uint32_t(px), uint32_t(py), seed);
        // Some parcels are split in two strips along their rows.
        const bool vertical = (h >> 3) & 1;
        // A parcel is split when bits 5 and 6 are both zero, so one hash in four is split.
        const bool split = ((h >> 5) & 3) == 0;
        // Example: a vertical split parcel at x 150 has 150 % 96 = 54, which is strip 1. Strip 1
        // uses the crop 7 places on from strip 0's.
        const int strip = split ? ((vertical ? x : y) % parcel) / kCell : 0;
        const Crop& crop = crops[(h + uint32_t(strip) * 7) % crops.size()];
        const float along = float(vertical ? x : y);
        // Rows repeat every 6 pixels along `along`, which is 80 whole rows over 480 pixels.
        const float row = 0.5f + 0.5f * std::sin(2 * kPi * along / 6);
        const float n = tex(float(x), float(y), size, size / 40, seed + 1, 2);
        Colour c = Colour::mix(crop.dark, crop.light, clamp01(row * 0.55f + n * 0.6f));
        c = c.shade((grain(x, y, size, seed + 2) - 0.5f) * 0.08f);
        // The outer pixel of each parcel takes 75% of the border colour, and the next pixel in
        // takes 40%.
        const int ex = x % parcel, ey = y % parcel;
        const int edge = std::min({ex, ey, parcel - 1 - ex, parcel - 1 - ey});
        if (edge < 2)
            c = Colour::mix(c, border, edge == 0 ? 0.75f : 0.4f);
        return c;
    });
    return canvas;
}

// Each field sheet is cut into 100 frames to match the 10 x 10 numbering in piecesAt. The seeds
// are 300, 310 and 320.
void addFields(ArtSet& set)
{
    const std::vector<Crop> summer = {{Colour::rgb(176, 150, 70), Colour::rgb(214, 190, 102)},
                                      {Colour::rgb(88, 124, 46), Colour::rgb(122, 156, 62)},
                                      {Colour::rgb(118, 92, 60), Colour::rgb(146, 116, 78)},
                                      {Colour::rgb(140, 150, 64), Colour::rgb(176, 180, 84)},
                                      {Colour::rgb(70, 104, 44), Colour::rgb(96, 130, 56)}};
    const std::vector<Crop> winter = {{Colour::rgb(200, 204, 206), Colour::rgb(240, 244, 248)},
                                      {Colour::rgb(176, 176, 170), Colour::rgb(232, 236, 240)},
                                      {Colour::rgb(214, 220, 228), Colour::rgb(246, 248, 252)}};
    const std::vector<Crop> autumn = {{Colour::rgb(170, 146, 92), Colour::rgb(204, 182, 122)},
                                      {Colour::rgb(102, 78, 52), Colour::rgb(130, 100, 68)},
                                      {Colour::rgb(144, 118, 72), Colour::rgb(176, 150, 94)},
                                      {Colour::rgb(90, 70, 48), Colour::rgb(112, 90, 62)}};
    set.addSprite(Document::Main, "terrain ground", "field", "terrain/field.png",
                  fieldTexture(summer, Colour::rgb(70, 84, 40), 300), cellGrid(100));
    set.addSprite(Document::Main, "terrain ground", "fieldw", "terrain/fieldw.png",
                  fieldTexture(winter, Colour::rgb(150, 146, 132), 310), cellGrid(100));
    set.addSprite(Document::Main, "terrain ground", "fielda", "terrain/fielda.png",
                  fieldTexture(autumn, Colour::rgb(96, 86, 50), 320), cellGrid(100));
}

void addGrounds(ArtSet& set)
{
    // Variant grounds are 5 cells across, to match the 25-frame cut.
    constexpr int size = 5 * kCell;
    addPlains(set);
    addFields(set);
    addVariantGround(set, "marshsummer",
                     groundTexture({Colour::rgb(82, 96, 56), Colour::rgb(104, 116, 66), 0.8f, 0.06f, Detail::Mud,
                                    Colour::rgb(58, 78, 34), Colour::rgb(60, 86, 90)},
                                   size, 400));
    addVariantGround(set, "marshwinter",
                     groundTexture({Colour::rgb(200, 206, 210), Colour::rgb(230, 234, 238), 0.8f, 0.03f, Detail::Mud,
                                    Colour::rgb(120, 112, 90), Colour::rgb(170, 196, 214)},
                                   size, 410));
    addVariantGround(set, "forest_s", groundTexture(kForestSummer, size, 420));
    addVariantGround(set, "forest_w", groundTexture(kForestWinter, size, 430));
    addVariantGround(set, "forest_a", groundTexture(kForestAutumn, size, 440));
    addVariantGround(set, "forest_n", groundTexture(kForestBarren, size, 450));
    addVariantGround(set, "water1", waterTexture(size, 460));
    addVariantGround(set, "water_frozen", iceTexture(size, 470));
    addVariantGround(set, "soft", softTexture(size, 480));
    // Cells of tall grass and of paved ground all show frame 0: one seamless cell each.
    set.addSprite(Document::Main, "terrain ground", "summertreesground", "terrain/summertreesground.png",
                  groundTexture(kTallGrassSummer, kCell, 490), cellGrid(1));
    set.addSprite(Document::Main, "terrain ground", "wintertreesground", "terrain/wintertreesground.png",
                  groundTexture(kTallGrassWinter, kCell, 500), cellGrid(1));
    // Dirt detail gives the asphalt cracks. Dirt uses only the dark detail colour, so the light
    // one stays empty.
    GroundStyle asphalt{Colour::rgb(74, 74, 78), Colour::rgb(92, 92, 96), 0.5f, 0.1f, Detail::Dirt,
                        Colour::rgb(52, 52, 54), {}};
    set.addSprite(Document::Main, "terrain ground", "asphalt01", "terrain/asphalt01.png",
                  groundTexture(asphalt, kCell, 510), cellGrid(1));
}

// ---------------------------------------------------------------- transitions

// Which neighbours of the spilling kind a transition shape answers: orthogonal edges
// for shapes 1..15, diagonal corners (whose two orthogonal neighbours are not of that
// kind) for shapes 16..30.
struct Shape {
    // Which spill parts one transition piece draws; spillDistance takes the union of the selected
    // parts.
    bool n = false, e = false, s = false, w = false;
    bool nw = false, ne = false, se = false, sw = false;
};

// Parses the piece's letter code, with k in 0..30. Entry 0 is empty, so it draws nothing. Example:
// k 12 "NEW" sets n, e and w, and k 27 "abd" sets the NW, NE and SW corners.
Shape transitionShape(int k)
{
    static const std::array<const char*, 31> names = {
        "",    "N",   "E",   "S",   "W",    "NE",   "ES",   "SW",   "NW",   "NES",  "ESW",
        "NSW", "NEW", "NESW", "NS", "EW",  "a",    "b",    "c",    "d",    "ab",   "bc",
        "cd",  "ad",  "abc",  "bcd", "acd", "abd",  "ac",   "bd",   "abcd"};
    Shape shape;
    for (const char* p = names[size_t(k)]; *p; ++p) {
        switch (*p) {
        case 'N': shape.n = true; break;
        case 'E': shape.e = true; break;
        case 'S': shape.s = true; break;
        case 'W': shape.w = true; break;
        case 'a': shape.nw = true; break;  // corners in the order NW, NE, SE, SW
        case 'b': shape.ne = true; break;
        case 'c': shape.se = true; break;
        case 'd': shape.sw = true; break;
        }
    }
    return shape;
}

// How far the spilling terrain reaches into the cell from one edge, at a point along
// that edge; periodic in the cell width so edge pieces of neighbouring cells line up.
float reach(float along, uint32_t seed)
{
    // Reach is 9 pixels plus 1.6 x 9 times the noise's distance from 0.5, so noise 0.75 gives 9 +
    // 3.6 = 12.6. Scale 12 with period 4 repeats every 48 pixels in each octave, so reach at 0
    // equals reach at 48.
    return 9.f + 9.f * (tiledFractal(along, 3.5f, 12.f, 4, seed, 2) - 0.5f) * 1.6f;
}

// Signed distance to the spilled area (negative inside) for one transition shape.
float spillDistance(const Shape& shape, float x, float y, uint32_t seed)
{
    // Each edge wobbles with its own seed offset. Because reach depends only on the position along
    // the edge, two north pieces side by side meet with the same reach at their shared border.
    const float dn = y - reach(x, seed);
    const float ds = (kCell - y) - reach(x, seed + 1);
    const float dw = x - reach(y, seed + 2);
    const float de = (kCell - x) - reach(y, seed + 3);
    // Example: with reach 9, the point (0.5, 0.5) gives a and b of -8.5 and a result of -8.5, so
    // it lies inside. The point (12, 0.5) gives b = 3 and a result of 3, matching the west band's
    // distance there.
    const auto corner = [](float a, float b) {
        // Rounded intersection of two edge bands: meets the edge pieces of the
        // neighbouring cells exactly where the cell borders are crossed.
        const float r = 5.f;
        const float qa = a + r, qb = b + r;
        return std::min(std::max(qa, qb), 0.f) + std::hypot(std::max(qa, 0.f), std::max(qb, 0.f)) - r;
    };
    // Starting far outside means an empty shape leaves the whole piece transparent.
    float d = 1e9f;
    if (shape.n) d = std::min(d, dn);
    if (shape.s) d = std::min(d, ds);
    if (shape.w) d = std::min(d, dw);
    if (shape.e) d = std::min(d, de);
    if (shape.nw) d = std::min(d, corner(dn, dw));
    if (shape.ne) d = std::min(d, corner(dn, de));
    if (shape.se) d = std::min(d, corner(ds, de));
    if (shape.sw) d = std::min(d, corner(ds, dw));
    return d;
}

// The look of one transition series: the spilling terrain's colour and its edge.
struct Spill {
    // Prefix of the 30 sprites of this series: stem01 to stem30.
    const char* stem;
    std::function<Colour(float x, float y)> colour;  // on a 48-pixel seamless texture
    Colour rim;        // drawn along the boundary (alpha 0: none)
    float rimWidth = 0;
    // Width of the anti-aliased boundary, in pixels of distance.
    float softness = 1.5f;
};

Canvas transitionPiece(const Spill& spill, int k, uint32_t seed)
{
    const Shape shape = transitionShape(k);
    Canvas canvas(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const float d = spillDistance(shape, x + 0.5f, y + 0.5f, seed);
            // With softness 1.5, d 0 gives half cover, d -0.75 and below give full cover, and d
            // 0.75 and above give none.
            const float cover = clamp01(0.5f - d / spill.softness);
            if (cover <= 0)
                continue;
            Colour c = spill.colour(float(x), float(y));
            if (spill.rimWidth > 0) {
                // The rim ramps in from d = -rimWidth - 1 to -rimWidth + 0.5 and stays full up to
                // the boundary, forming a band inside the spill's edge. With rimWidth 3 it ramps
                // from -4 to -2.5. Its strength is scaled by the rim colour's alpha.
                const float rim = smoothstep(-spill.rimWidth - 1, -spill.rimWidth + 0.5f, d);
                c = Colour::mix(c, spill.rim.withAlpha(1), rim * spill.rim.a);
            }
            canvas.blend(x, y, c.withAlpha(1), cover);
        }
    return canvas;
}

std::function<Colour(float, float)> groundOf(const GroundStyle& style, uint32_t seed)
{
    // The 48-pixel texture is built once and held by a shared pointer, so copies of the function
    // share it. x and y arrive in 0..47 from transitionPiece.
    auto texture = std::make_shared<Canvas>(groundTexture(style, kCell, seed));
    return [texture](float x, float y) { return texture->at(int(x), int(y)); };
}

void addTransitions(ArtSet& set)
{
    // A field's margin: its fields hold several crops, so the margin is an olive strip
    // that sits well beside any of them.
    const GroundStyle summerField = {Colour::rgb(112, 122, 54), Colour::rgb(140, 144, 70), 0.5f, 0.05f, Detail::Grass,
                                     Colour::rgb(90, 100, 44), Colour::rgb(170, 164, 90)};
    const GroundStyle winterField = {Colour::rgb(206, 208, 206), Colour::rgb(238, 242, 246), 0.5f, 0.03f, Detail::Snow,
                                     Colour::rgb(140, 130, 110), Colour::rgb(186, 196, 212)};
    const GroundStyle autumnField = {Colour::rgb(130, 104, 66), Colour::rgb(168, 142, 90), 0.5f, 0.05f, Detail::Dirt,
                                     Colour::rgb(96, 76, 50), {}};
    // Shore and sand spills read one-cell textures made with the same seeds as the water1,
    // water_frozen and soft ground sprites.
    auto water = std::make_shared<Canvas>(waterTexture(kCell, 460));
    auto ice = std::make_shared<Canvas>(iceTexture(kCell, 470));
    auto sand = std::make_shared<Canvas>(softTexture(kCell, 480));
    // Entries give stem, colour, rim, rim width and, for the shores only, a softness of 1.2; the
    // others keep the default softness of 1.5.
    const std::vector<Spill> spills = {
        {"summerrough", groundOf(kRough, 600), Colour::rgb(84, 74, 60, 120), 1.5f},
        {"summertrees", groundOf(kTallGrassSummer, 610), Colour::rgb(52, 78, 30, 160), 1.5f},
        {"wintertrees", groundOf(kTallGrassWinter, 620), Colour::rgb(150, 146, 120, 140), 1.5f},
        {"summerfield", groundOf(summerField, 630), Colour::rgb(84, 96, 44, 200), 2.f},
        {"winterfield", groundOf(winterField, 640), Colour::rgb(150, 146, 132, 180), 2.f},
        {"autumnfield", groundOf(autumnField, 650), Colour::rgb(96, 86, 50, 200), 2.f},
        {"summerforest", groundOf(kForestSummer, 660), Colour::rgb(34, 46, 22, 200), 2.f},
        {"winterforest", groundOf(kForestWinter, 670), Colour::rgb(120, 130, 140, 160), 2.f},
        {"autumnforest", groundOf(kForestAutumn, 680), Colour::rgb(84, 56, 28, 200), 2.f},
        {"nuclearforest", groundOf(kForestBarren, 690), Colour::rgb(36, 34, 32, 200), 2.f},
        {"summershore", [water](float x, float y) { return water->at(int(x), int(y)); }, Colour::rgb(214, 196, 150),
         3.f, 1.2f},
        {"wintershore", [ice](float x, float y) { return ice->at(int(x), int(y)); }, Colour::rgb(248, 250, 252), 3.f,
         1.2f},
        {"soft", [sand](float x, float y) { return sand->at(int(x), int(y)); }, Colour::rgb(190, 166, 116, 120), 1.5f},
    };
    // 13 series of 30 pieces give 390 sprites, with seeds 700 to 820 in steps of 10.
    uint32_t seed = 700;
    for (const Spill& spill : spills) {
        for (int k = 1; k <= 30; ++k) {
            const std::string name = std::string(spill.stem) + (k < 10 ? "0" : "") + std::to_string(k);
            set.addSprite(Document::Main, "terrain transitions", name, "terrain/transitions/" + name + ".png",
                          transitionPiece(spill, k, seed), SpriteLayout::topLeft());
        }
        seed += 10;
    }
}

// ---------------------------------------------------------------- roads and streams

struct Links {
    bool n = false, e = false, s = false, w = false;
};

// The connecting neighbours that each connection shape stands for (roads 0..10,
// streams 0..14); a lone road runs east to west.
Links roadLinks(int shape)
{
    // Sets the neighbours linked by each road frame 0..10. Every road entry has at least two
    // links.
    static const std::array<const char*, 11> table = {"ES", "WES", "WS", "EW", "NES", "NESW", "NWS", "NS", "NE",
                                                      "NWE", "NW"};
    Links l;
    for (const char* p = table[size_t(shape)]; *p; ++p)
        (*p == 'N' ? l.n : *p == 'E' ? l.e : *p == 'S' ? l.s : l.w) = true;
    return l;
}

Links streamLinks(int shape)
{
    // Stream frames 0..14 include one-link dead ends: 3 S, 11 N, 12 E and 14 W.
    static const std::array<const char*, 15> table = {"ES", "WES", "WS", "S",  "NES", "NESW", "NWS", "NS",
                                                      "NE", "NWE", "NW", "N",  "E",   "EW",   "W"};
    Links l;
    for (const char* p = table[size_t(shape)]; *p; ++p)
        (*p == 'N' ? l.n : *p == 'E' ? l.e : *p == 'S' ? l.s : l.w) = true;
    return l;
}

// Distance to the centre line of a linear feature and the distance along it from the
// nearest cell edge (so patterns continue into the neighbouring cell).
struct Track {
    // Distance from the pixel to the centre line. It stays huge when there are no links, so
    // nothing is drawn.
    float across = 1e9f;
    // Distance along the line from the nearest cell edge it reaches. It is 0 at each linked
    // border, so patterns measured along it meet the neighbour's pattern there.
    float along = 0;
};

// A bend of two neighbouring edges is a quarter circle round the shared corner; other
// sets are straight arms from the edges to the centre.
Track trackAt(const Links& links, float x, float y)
{
    // Bends use an arc centred on their shared corner. Every other set of links takes the nearest
    // of its straight arms, each running from its edge to the centre.
    const float c = kCell / 2.f;
    const int count = links.n + links.e + links.s + links.w;
    Track best;
    const auto consider = [&](float across, float along) {
        if (across < best.across)
            best = {across, along};
    };
    // Two links that are not opposite form a bend.
    if (count == 2 && !(links.n && links.s) && !(links.e && links.w)) {
        // Example: N and E put the centre at (48, 0). The 24-pixel radius meets the midpoints of
        // the top and right edges.
        const float cx = links.e ? kCell : 0, cy = links.s ? kCell : 0;
        const float radius = c;
        const float r = std::hypot(x - cx, y - cy);
        // Taking absolute offsets measures the angle 0..π/2 at any of the four corners.
        const float angle = std::atan2(std::fabs(y - cy), std::fabs(x - cx));  // 0..pi/2 along the bend
        const float arc = radius * kPi / 2;
        const float s = angle / (kPi / 2) * arc;
        // `along` is the arc distance to the nearer end. The arc is 24 x π / 2, about 37.7 pixels
        // long.
        consider(std::fabs(r - radius), std::min(s, arc - s));
        return best;
    }
    // An arm's distance grows past the centre, so the arm stops with a rounded end there. Example:
    // a north-only arm at (24, 30) gives across 6. For east and west arms, x below 24 picks the
    // west arm with along = x, and x above 24 picks the east arm with along = 48 - x.
    if (links.n) consider(std::fabs(x - c) + (y > c ? y - c : 0), y);
    if (links.s) consider(std::fabs(x - c) + (y < c ? c - y : 0), kCell - y);
    if (links.w) consider(std::fabs(y - c) + (x > c ? x - c : 0), x);
    if (links.e) consider(std::fabs(y - c) + (x < c ? c - x : 0), kCell - x);
    return best;
}

// A dead end (streams with one link) stops in a rounded pool at the centre.
Track streamTrackAt(const Links& links, float x, float y)
{
    const int count = links.n + links.e + links.s + links.w;
    Track t = trackAt(links, x, y);
    if (count == 1) {
        const float c = kCell / 2.f;
        // A one-link stream also gets a pool of radius 3 around the centre, where across becomes
        // negative.
        const float pool = std::hypot(x - c, y - c) - 3;
        if (pool < t.across)
            t.across = pool;
    }
    return t;
}

Canvas linearPiece(const std::function<Track(float, float)>& trackOf,
                   const std::function<Colour(const Track&, int x, int y)>& style)
{
    Canvas canvas(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Samples at pixel centres; the style's alpha is the coverage, and alpha 0 leaves the
            // pixel untouched.
            const Track t = trackOf(x + 0.5f, y + 0.5f);
            const Colour c = style(t, x, y);
            if (c.a > 0)
                canvas.blend(x, y, c.withAlpha(1), c.a);
        }
    return canvas;
}

// Pavement: asphalt with light edge lines and a dashed centre line.
Colour pavedRoad(const Track& t, int x, int y)
{
    // Asphalt is fully covered to 7.5 pixels from the centre and fades out by 8.5.
    const float half = 8;
    const float cover = clamp01(half + 0.5f - t.across);
    if (cover <= 0)
        return {0, 0, 0, 0};
    Colour c = Colour::rgb(82, 82, 86).shade((grain(x, y, kCell, 77) - 0.5f) * 0.16f);
    // The light edge lines lie 6 to 7.2 pixels from the centre.
    if (t.across > half - 2 && t.across < half - 0.8f)
        c = Colour::rgb(196, 196, 190);
    // Dashes are 6 pixels in every 12. Along 0..3 is dashed, so the dash at each linked border
    // continues into the neighbour's half of the same dash.
    const bool dash = std::fmod(t.along + 3, 12.f) < 6;
    if (t.across < 0.7f && dash)
        c = Colour::rgb(226, 210, 120);
    return c.withAlpha(cover);
}

Colour dirtRoad(const Track& t, int x, int y, const Colour& base, const Colour& rut)
{
    // Noise with scale 8 and period 6 repeats every 48 pixels along, so the edge wobble continues
    // across cells. The half width is 6.5, shifted by up to 1.25 either way when the noise stays
    // within 0..1.
    const float wobble = (tiledNoise(t.along, 1.5f, 8.f, 6, 91) - 0.5f) * 2.5f;
    const float half = 6.5f + wobble;
    // The road edge fades over 1.5 pixels.
    const float cover = clamp01((half + 0.5f - t.across) / 1.5f);
    if (cover <= 0)
        return {0, 0, 0, 0};
    Colour c = base.shade((grain(x, y, kCell, 55) - 0.5f) * 0.2f);
    // Across is unsigned, so the band from 1.9 to 4.1 pixels gives two ruts, one on each side of
    // the centre.
    if (std::fabs(t.across - 3) < 1.1f)
        c = Colour::mix(c, rut, 0.6f);
    // Coverage tops out at 0.95, so the ground shows faintly through the road.
    return c.withAlpha(cover * 0.95f);
}

Colour railway(const Track& t, int x, int y)
{
    // The ballast bed is fully covered to 7.5 pixels from the centre.
    const float half = 7;
    const float cover = clamp01(half + 0.5f - t.across);
    if (cover <= 0)
        return {0, 0, 0, 0};
    Colour c = Colour::rgb(122, 114, 104).shade((grain(x, y, kCell, 33) - 0.5f) * 0.35f);
    // A sleeper crosses the track at every multiple of 6 pixels along, spanning 5 to 1.2 around
    // it. There are 8 per 48 pixels, including one at each border.
    if (t.across < 5.5f && std::fmod(t.along + 1, 6.f) < 2.2f)
        c = Colour::rgb(88, 62, 40);  // sleepers
    // Across is unsigned, so these are two rails, 6 pixels apart, drawn over the sleepers.
    if (std::fabs(t.across - 3) < 0.8f)
        c = Colour::rgb(200, 204, 210);  // rails
    return c.withAlpha(cover);
}

Colour bridge(const Track& t, int x, int y, const Canvas& water)
{
    // Every pixel starts from the water texture, so the whole piece is water with the bridge laid
    // over it.
    Colour c = water.at(x, y);
    const float half = 9;
    // The shadow reaches 1.5 pixels beyond the deck on each side, at up to 50%.
    if (t.across < half + 1.5f)
        c = Colour::mix(c, Colour::rgb(20, 30, 40), 0.5f * clamp01(half + 1.5f - t.across));  // shadow
    if (t.across < half + 0.5f) {
        const float cover = clamp01(half + 0.5f - t.across);
        Colour deck = Colour::rgb(150, 146, 138).shade((grain(x, y, kCell, 21) - 0.5f) * 0.1f);
        // Expansion joints every 8 pixels along.
        if (std::fmod(t.along, 8.f) < 0.9f)
            deck = deck.shade(-0.15f);  // expansion joints
        // The outer 2 pixels of the 9-pixel half width are railings.
        if (t.across > half - 2)
            deck = Colour::rgb(206, 204, 196);  // railings
        c = Colour::mix(c, deck, cover);
    }
    // Abutments where the bridge meets the bank.
    if (t.along < 3 && t.across < half + 2)
        c = Colour::rgb(120, 112, 100);
    // The abutments lie within 3 pixels of each border the bridge reaches.
    return c;
}

Colour stream(const Track& t, int x, int y, const Colour& water, const Colour& bank)
{
    // Noise repeats every 48 pixels along, as for dirt roads. The half width is 5, shifted by up
    // to 1.5 either way when the noise stays within 0..1.
    const float wobble = (tiledNoise(t.along, 2.5f, 8.f, 6, 17) - 0.5f) * 3;
    const float half = 5.f + wobble;
    // Coverage fades over 1.2 pixels at the outer edge of the 2-pixel bank.
    const float cover = clamp01((half + 2.f - t.across) / 1.2f);
    if (cover <= 0)
        return {0, 0, 0, 0};
    // The band from half to half + 2 is bank colour at up to 0.7 coverage.
    if (t.across > half)
        return bank.withAlpha(cover * 0.7f);
    // Deeper (darker) in the middle, a glint here and there.
    Colour c = Colour::mix(water, water.shade(0.25f), smoothstep(half * 0.3f, half, t.across));
    c = c.shade((grain(x, y, kCell, 13) - 0.5f) * 0.06f);
    // Glint noise with scale 6 and period 8 repeats every 48 pixels. It brightens only where it
    // passes 0.72 and at least a pixel inside the water.
    const float glint = tiledNoise(float(x), float(y), 6, 8, 29);
    if (glint > 0.72f && t.across < half - 1)
        c = c.shade(0.3f * smoothstep(0.72f, 0.85f, glint));
    return c;
}

void addLinearFeatures(ArtSet& set)
{
    // Draws one frame per shape in a row, so the frame number equals the shape number that
    // roadShape and streamShape return. `dead_ends` picks the track with the pool for one-link
    // shapes.
    const auto strip = [&](const char* name, int shapes, const std::function<Links(int)>& links, bool dead_ends,
                           const std::function<Colour(const Track&, int, int)>& style) {
        Canvas sheet(kCell * shapes, kCell);
        for (int shape = 0; shape < shapes; ++shape) {
            const Links l = links(shape);
            const auto trackOf = [&](float x, float y) { return dead_ends ? streamTrackAt(l, x, y) : trackAt(l, x, y); };
            sheet.draw(linearPiece(trackOf, style), shape * kCell, 0);
        }
        set.addSprite(Document::Main, "terrain features", name, std::string("terrain/features/") + name + ".png",
                      std::move(sheet), cellGrid(shapes));
    };
    strip("road_paved", 11, roadLinks, false, pavedRoad);
    strip("road_dirt", 11, roadLinks, false, [](const Track& t, int x, int y) {
        return dirtRoad(t, x, y, Colour::rgb(146, 118, 80), Colour::rgb(108, 84, 56));
    });
    strip("road_winter", 11, roadLinks, false, [](const Track& t, int x, int y) {
        return dirtRoad(t, x, y, Colour::rgb(196, 190, 180), Colour::rgb(132, 118, 100));
    });
    strip("road_rail", 11, roadLinks, false, railway);
    // The bridge's water is a one-cell texture with the same seed as the water1 sprite.
    auto water = std::make_shared<Canvas>(waterTexture(kCell, 460));
    strip("road_bridge", 11, roadLinks, false, [water](const Track& t, int x, int y) { return bridge(t, x, y, *water); });
    strip("stream", 15, streamLinks, true, [](const Track& t, int x, int y) {
        return stream(t, x, y, Colour::rgb(48, 92, 128), Colour::rgb(92, 84, 58));
    });
    strip("stream_frozen", 15, streamLinks, true, [](const Track& t, int x, int y) {
        return stream(t, x, y, Colour::rgb(190, 214, 230), Colour::rgb(236, 240, 244));
    });
}

// ---------------------------------------------------------------- scattered features

// 25 variant frames in a row, each drawn by a function of its frame number.
Canvas variantStrip(int frames, const std::function<void(Canvas&, int frame)>& drawFrame)
{
    // Each frame is drawn on its own 48-pixel canvas before being placed, so nothing drawn for one
    // frame can reach into the next.
    Canvas sheet(kCell * frames, kCell);
    for (int f = 0; f < frames; ++f) {
        Canvas cell(kCell, kCell);
        drawFrame(cell, f);
        sheet.draw(cell, f * kCell, 0);
    }
    return sheet;
}

// `snow` with alpha 0: bushes without snow.
void bushes(Canvas& cell, int frame, const Colour& leaf, const Colour& snow, uint32_t seed)
{
    // Hashing the frame with the seed gives each frame a different layout that is still the same
    // on every run.
    Random random(hash(uint32_t(frame), seed));
    // Draws four to seven clumps.
    const int count = 4 + random.below(4);
    for (int i = 0; i < count; ++i) {
        // Positions 7..41 with radius up to 5.5 keep each clump within the cell: the widest reach
        // is 41 + 1.2 x 5.5 = 47.6.
        const float x = random.range(7, 41), y = random.range(7, 41), r = random.range(3.5f, 5.5f);
        cell.fillEllipse(x + 1.2f, y + 1.2f, r, r * 0.8f, Colour{0, 0, 0, 0.18f});
        for (int k = 0; k < 4; ++k) {
            const float a = random.range(0, 2 * kPi);
            cell.fillCircle(x + std::cos(a) * r * 0.5f, y + std::sin(a) * r * 0.5f, r * 0.7f,
                            leaf.shade(random.range(-0.2f, 0.1f)));
        }
        // A lit spot up-left on each clump, and snow over it when the snow colour has alpha.
        cell.fillCircle(x - r * 0.3f, y - r * 0.3f, r * 0.35f, leaf.shade(0.25f));
        if (snow.a > 0)
            cell.fillCircle(x - r * 0.2f, y - r * 0.35f, r * 0.55f, snow);
    }
}

void rocks(Canvas& cell, int frame)
{
    // Draws five to ten stones per frame, laid out from the frame number and a fixed seed.
    Random random(hash(uint32_t(frame), 812));
    const int count = 5 + random.below(6);
    for (int i = 0; i < count; ++i) {
        const float x = random.range(6, 42), y = random.range(6, 42), r = random.range(1.5f, 3.5f);
        std::vector<Point> stone;
        for (int k = 0; k < 7; ++k) {
            // Seven points at even angles with random radii, squashed to 0.8 vertically, make an
            // irregular stone.
            const float a = k * 2 * kPi / 7, rr = r * random.range(0.7f, 1.2f);
            stone.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr * 0.8f});
        }
        std::vector<Point> shadow = stone;
        for (Point& p : shadow)
            p.x += 1.2f, p.y += 1.2f;
        cell.fillPolygon(shadow, Colour{0, 0, 0, 0.35f});
        cell.fillPolygon(stone, Colour::rgb(138, 132, 122).shade(random.range(-0.2f, 0.1f)));
        cell.fillCircle(x - r * 0.3f, y - r * 0.3f, r * 0.35f, Colour::rgb(186, 182, 172, 200));
    }
}

// ---------------------------------------------------------------- trees

enum class Tree { Conifer, Deciduous, Leafless, Burnt, Jungle };

// Draws one crown centred at (x, y) with radius r. It takes the caller's generator, so the number
// of calls made before it changes its random choices.
void treeCrown(Canvas& cell, Tree kind, float x, float y, float r, Random& random, bool snowy)
{
    // Shadow towards the south-east, as the sun is drawn from the north-west.
    if (kind != Tree::Leafless && kind != Tree::Burnt)
        cell.fillCircle(x + r * 0.35f, y + r * 0.35f, r, Colour{0, 0, 0, 0.32f});
    switch (kind) {
    case Tree::Conifer: {
        const Colour dark = Colour::rgb(30, 58, 36), light = Colour::rgb(60, 96, 54);
        std::vector<Point> star;
        for (int k = 0; k < 16; ++k) {
            // Sixteen points alternating between r and 0.6 r make a star-shaped conifer.
            const float a = k * kPi / 8, rr = (k % 2 ? 0.6f : 1.f) * r;
            star.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
        }
        cell.fillPolygon(star, dark);
        cell.fillCircle(x - r * 0.15f, y - r * 0.15f, r * 0.55f, light);
        cell.fillCircle(x, y, r * 0.18f, dark.shade(-0.3f));
        if (snowy) {
            cell.fillCircle(x - r * 0.25f, y - r * 0.25f, r * 0.45f, Colour::rgb(236, 240, 246, 230));
            cell.fillCircle(x + r * 0.35f, y - r * 0.1f, r * 0.2f, Colour::rgb(236, 240, 246, 200));
        }
        break;
    }
    case Tree::Deciduous: {
        const Colour base = Colour::rgb(66, 110, 46);
        // A deciduous crown is six overlapping blobs at random angles, with a lit spot up-left.
        for (int k = 0; k < 6; ++k) {
            const float a = random.range(0, 2 * kPi);
            cell.fillCircle(x + std::cos(a) * r * 0.45f, y + std::sin(a) * r * 0.45f, r * 0.62f,
                            base.shade(random.range(-0.25f, 0.05f)));
        }
        cell.fillCircle(x - r * 0.3f, y - r * 0.3f, r * 0.4f, base.shade(0.2f));
        break;
    }
    case Tree::Leafless:
    case Tree::Burnt: {
        const Colour wood = kind == Tree::Burnt ? Colour::rgb(30, 28, 26) : Colour::rgb(96, 80, 62);
        cell.fillCircle(x + 1, y + 1, r * 0.25f, Colour{0, 0, 0, 0.3f});
        // Burnt trees have four shorter branches and leafless ones seven. Each branch forks at
        // 0.55 of its length.
        const int branches = kind == Tree::Burnt ? 4 : 7;
        for (int k = 0; k < branches; ++k) {
            const float a = k * 2 * kPi / branches + random.range(-0.3f, 0.3f);
            const float len = r * random.range(kind == Tree::Burnt ? 0.4f : 0.7f, 1.f);
            const float mx = x + std::cos(a) * len * 0.55f, my = y + std::sin(a) * len * 0.55f;
            cell.line(x, y, mx, my, 1.3f, wood);
            cell.line(mx, my, x + std::cos(a + 0.35f) * len, y + std::sin(a + 0.35f) * len, 0.8f, wood);
            cell.line(mx, my, x + std::cos(a - 0.3f) * len, y + std::sin(a - 0.3f) * len, 0.8f, wood);
            if (snowy)
                cell.line(mx - 0.5f, my - 0.5f, x + std::cos(a + 0.35f) * len - 0.5f,
                          y + std::sin(a + 0.35f) * len - 0.5f, 0.6f, Colour::rgb(240, 244, 250, 220));
        }
        cell.fillCircle(x, y, r * 0.18f, wood.shade(-0.2f));
        break;
    }
    case Tree::Jungle: {
        const Colour leaf = Colour::rgb(40, 120, 44);
        for (int k = 0; k < 7; ++k) {
            const float a = k * 2 * kPi / 7 + random.range(-0.2f, 0.2f);
            // Seven leaves point outwards; each ellipse is turned 90 degrees plus its angle in
            // degrees.
            cell.fillEllipse(x + std::cos(a) * r * 0.55f, y + std::sin(a) * r * 0.55f, r * 0.55f, r * 0.2f,
                             leaf.shade(random.range(-0.25f, 0.1f)), 90 + a * 180 / kPi);
        }
        cell.fillCircle(x, y, r * 0.25f, Colour::rgb(70, 150, 60));
        break;
    }
    }
}

// Crowns on a jittered three-by-three grid: the spacing is the same inside a cell and
// across its edges, so a forest of many cells shows no tile grid.
void treeGroup(Canvas& cell, int frame, uint32_t seed, const std::vector<Tree>& kinds, bool snowy, bool dense)
{
    // The grid centres are 8, 24 and 40 pixels, each moved by up to 2.5.
    Random random(hash(uint32_t(frame), seed));
    struct Crown {
        float x, y, r;
        Tree kind;
    };
    std::vector<Crown> crowns;
    for (int gy = 0; gy < 3; ++gy)
        for (int gx = 0; gx < 3; ++gx) {
            // Sparse frames drop each grid slot with a 45% chance.
            if (!dense && random.uniform() < 0.45f)
                continue;
            const float x = 8 + gx * 16 + random.range(-2.5f, 2.5f), y = 8 + gy * 16 + random.range(-2.5f, 2.5f);
            const float edge = std::min({x, y, kCell - x, kCell - y});
            // The radius is capped at the distance to the nearest border plus half a pixel, so a
            // crown at x 5.5 gets r of at most 6.
            const float r = std::min(random.range(6.f, 8.5f), edge + 0.5f);
            crowns.push_back({x, y, r, kinds[size_t(random.below(int(kinds.size())))]});
        }
    // If every slot was dropped, the frame still gets one centred crown of the first kind.
    if (crowns.empty())
        crowns.push_back({24, 24, 8, kinds[0]});
    // Crowns are drawn in order of x + y, so those further south-east lie over those to the
    // north-west.
    std::sort(crowns.begin(), crowns.end(), [](const Crown& a, const Crown& b) { return a.y + a.x < b.y + b.x; });
    for (const Crown& c : crowns)
        treeCrown(cell, c.kind, c.x, c.y, c.r, random, snowy);
}

void addFeatures(ArtSet& set)
{
    const auto add = [&](const char* name, Canvas sheet, int frames) {
        set.addSprite(Document::Main, "terrain features", name, std::string("terrain/features/") + name + ".png",
                      std::move(sheet), cellGrid(frames));
    };
    add("bushes_basic", variantStrip(25, [](Canvas& c, int f) { bushes(c, f, Colour::rgb(86, 128, 54), Colour{0, 0, 0, 0}, 901); }), 25);
    add("bushes_winter", variantStrip(25, [](Canvas& c, int f) {
            bushes(c, f, Colour::rgb(104, 112, 84), Colour::rgb(238, 242, 248, 230), 902);
        }), 25);
    add("rough_basic", variantStrip(25, rocks), 25);
    // Forests and tree cells share these sprites; most frames are full stands, some
    // thinner ones break up the canopy.
    const auto trees = [&](const char* name, std::vector<Tree> kinds, bool snowy, uint32_t seed) {
        // Frames whose number leaves 3 when divided by 4 (3, 7, 11, 15, 19 and 23) are the sparse
        // ones, 6 of the 25.
        add(name, variantStrip(25, [&](Canvas& c, int f) { treeGroup(c, f, seed, kinds, snowy, f % 4 != 3); }), 25);
    };
    trees("trees_coniferous", {Tree::Conifer}, false, 910);
    trees("trees_coniferous_w", {Tree::Conifer}, true, 911);
    trees("trees_deciduous", {Tree::Deciduous}, false, 912);
    trees("trees_deciduous_leafless", {Tree::Leafless}, false, 913);
    trees("trees_mixed", {Tree::Conifer, Tree::Deciduous}, false, 914);
    trees("trees_mixed_leafless", {Tree::Conifer, Tree::Leafless}, false, 915);
    trees("trees_mixed_leafless_w", {Tree::Conifer, Tree::Leafless}, true, 916);
    trees("trees_burnt", {Tree::Burnt}, false, 917);
    trees("trees_jungle", {Tree::Jungle, Tree::Deciduous}, false, 918);
}

// ---------------------------------------------------------------- buildings

enum class Roof { Gable, Flat };

// Roof and wall colours and the roof kind of one building size.
struct BuildingStyle {
    Colour roof;
    Colour wall;
    Roof kind;
};

// Draws a building seen from above on a canvas of whole cells; `ridgeAlong` is true
// when the ridge runs left to right.
void building(Canvas& canvas, float x0, float y0, float x1, float y1, const BuildingStyle& style, bool ridgeAlong,
              uint32_t seed)
{
    Random random(seed);
    // Shadow to the south-east.
    canvas.fillRect(x0 + 3, y0 + 3, x1 + 3, y1 + 3, Colour{0, 0, 0, 0.38f});
    if (style.kind == Roof::Flat) {
        // A flat roof shows a 2-pixel wall rim around the roof colour.
        canvas.fillRect(x0, y0, x1, y1, style.wall);
        canvas.fillRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, style.roof);
        // Darkening of 0 to 12% from grain that repeats every 97 pixels.
        for (int y = int(y0) + 2; y < int(y1) - 2; ++y)
            for (int x = int(x0) + 2; x < int(x1) - 2; ++x)
                canvas.blend(x, y, Colour{0, 0, 0, 1}, (grain(x, y, 97, seed) - 0.5f) * 0.12f + 0.06f);
        // Roof fittings: vents and a hatch.
        for (int k = 0; k < 3; ++k) {
            // Three vents, each 4 x 4 pixels with a shadow 1 pixel down-right.
            const float vx = random.range(x0 + 5, x1 - 8), vy = random.range(y0 + 5, y1 - 8);
            canvas.fillRect(vx + 1, vy + 1, vx + 5, vy + 5, Colour{0, 0, 0, 0.35f});
            canvas.fillRect(vx, vy, vx + 4, vy + 4, style.wall.shade(0.15f));
        }
        return;
    }
    // The north or west half of a gable roof is lit and the other half dark.
    const Colour lit = style.roof.shade(0.12f), dark = style.roof.shade(-0.22f);
    if (ridgeAlong) {
        const float mid = (y0 + y1) / 2;
        canvas.fillRect(x0, y0, x1, mid, lit);
        canvas.fillRect(x0, mid, x1, y1, dark);
        for (float y = y0 + 2.5f; y < y1; y += 3)
            canvas.line(x0 + 0.5f, y, x1 - 0.5f, y, 0.5f, Colour{0, 0, 0, 0.18f});  // rows of tiles
        canvas.line(x0, mid, x1, mid, 1.2f, style.roof.shade(-0.45f));
        // The chimney stands on the lit side of the ridge at a random position along it.
        const float cx = random.range(x0 + 6, x1 - 6);
        canvas.fillRect(cx + 1, mid - 6, cx + 5, mid - 1, Colour{0, 0, 0, 0.35f});
        canvas.fillRect(cx, mid - 7, cx + 4, mid - 2, Colour::rgb(120, 90, 76));  // chimney
    } else {
        const float mid = (x0 + x1) / 2;
        canvas.fillRect(x0, y0, mid, y1, lit);
        canvas.fillRect(mid, y0, x1, y1, dark);
        for (float x = x0 + 2.5f; x < x1; x += 3)
            canvas.line(x, y0 + 0.5f, x, y1 - 0.5f, 0.5f, Colour{0, 0, 0, 0.18f});
        canvas.line(mid, y0, mid, y1, 1.2f, style.roof.shade(-0.45f));
        const float cy = random.range(y0 + 6, y1 - 6);
        canvas.fillRect(mid - 6, cy, mid - 2, cy + 4, Colour::rgb(120, 90, 76));
    }
    // Eaves.
    canvas.polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 1, style.roof.shade(-0.5f), true);
}

// One building picture cut into its footprint's cells, laid out as frames in a row.
Canvas footprint(int columns, int rows, const std::function<void(Canvas&)>& draw)
{
    // The building is drawn once on a canvas of its full footprint and then cut into cells.
    Canvas whole(columns * kCell, rows * kCell);
    draw(whole);
    // Cell (r, c) becomes frame r x columns + c, so in a 2 x 2 footprint frame 3 is the
    // bottom-right cell.
    Canvas strip(columns * rows * kCell, kCell);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            strip.draw(whole.crop(c * kCell, r * kCell, kCell, kCell), (r * columns + c) * kCell, 0);
    return strip;
}

void addBuildingSet(ArtSet& set, const std::string& material, const std::string& suffix, const BuildingStyle& small,
                    const BuildingStyle& tall, uint32_t seed)
{
    // Names are material, shape and suffix, such as wooden_small_1x1h, wooden_small_1x1h_d and
    // stone_tall_2x2. The five shapes use seeds seed to seed + 4.
    const auto add = [&](const std::string& shape, int columns, int rows, const std::function<void(Canvas&)>& draw) {
        const std::string name = material + "_" + shape + suffix;
        set.addSprite(Document::Main, "terrain buildings", name, "terrain/buildings/" + name + ".png",
                      footprint(columns, rows, draw), cellGrid(columns * rows));
    };
    add("small_1x1h", 1, 1, [&](Canvas& c) { building(c, 5, 10, 41, 36, small, true, seed); });
    add("small_1x1v", 1, 1, [&](Canvas& c) { building(c, 11, 5, 37, 41, small, false, seed + 1); });
    add("small_2x1", 2, 1, [&](Canvas& c) { building(c, 8, 10, 86, 36, small, true, seed + 2); });
    add("small_1x2", 1, 2, [&](Canvas& c) { building(c, 11, 8, 37, 86, small, false, seed + 3); });
    add("tall_2x2", 2, 2, [&](Canvas& c) {
        building(c, 6, 6, 88, 88, tall, true, seed + 4);
        // Only flat tall roofs get the dark light well and the lighter stair tower.
        if (tall.kind == Roof::Flat) {
            // A courtyard light well and a stair tower break up the big roof.
            c.fillRect(38, 38, 56, 56, tall.wall.shade(-0.35f));
            c.fillRect(16, 16, 28, 28, tall.wall.shade(0.1f));
        }
    });
}

void addBuildings(ArtSet& set)
{
    // Wooden houses have gable roofs, the "_d" set has flat roofs, and stone houses have small
    // gables with a flat tall block.
    addBuildingSet(set, "wooden", "", {Colour::rgb(150, 72, 52), Colour::rgb(120, 96, 70), Roof::Gable},
                   {Colour::rgb(112, 84, 60), Colour::rgb(96, 74, 52), Roof::Gable}, 1000);
    addBuildingSet(set, "wooden", "_d", {Colour::rgb(196, 166, 118), Colour::rgb(170, 140, 96), Roof::Flat},
                   {Colour::rgb(184, 152, 104), Colour::rgb(160, 130, 90), Roof::Flat}, 1010);
    addBuildingSet(set, "stone", "", {Colour::rgb(104, 110, 122), Colour::rgb(150, 146, 140), Roof::Gable},
                   {Colour::rgb(150, 148, 144), Colour::rgb(120, 118, 116), Roof::Flat}, 1020);
}

}  // namespace

// Registers every terrain sprite group in this order: grounds, transitions, roads and streams,
// scattered features and trees, then buildings.
void addTerrainArt(ArtSet& set)
{
    addGrounds(set);
    addTransitions(set);
    addLinearFeatures(set);
    addFeatures(set);
    addBuildings(set);
}

}  // namespace art
