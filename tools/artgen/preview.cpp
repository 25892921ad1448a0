// A small battlefield drawn from the terrain pieces, the way the battle screen puts
// them together, so the tiles, transitions and features can be judged side by side.

#include "preview.h"

#include "database.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace art {

namespace {

// Lays out a fixed map of scene cells and draws it twice, once with summer and once with winter
// sprite ids. piecesAt turns each cell and its neighbours into a Pieces record: base ground frame,
// transition pieces, a feature and an upper layer. frameOf then looks each id up in the ArtSet's
// Main document and cuts out the frame. drawScene paints every lower layer before any upper one.
// drawUnits groups the database sprite requests by record and lays the units out in rows, and
// writeBattlefieldPreview puts both scenes, a magnified close-up and the units into one PNG.
constexpr int kCell = 48;

// Cells of the scene: '.' plain, '^' steep plain, 'F' forest, 'f' field, 'W' water,
// 'I' frozen water, 'g' tall grass, 'b' bog, 's' soft sand, 'R' paved road, 'r' dirt
// road, '=' railway, 'B' bridge, '~' stream, 'h' small house, 'v' small house turned,
// 'S' stone house (2 x 2, top-left cell), 't' trees, 'x' rough, 'o' brush, 'p' paved.
const std::vector<std::string> kScene = {
    "..........FFFFF.....",
    ".sss.....FFFFFFF..t.",
    ".ssss....FFFFFF.....",
    "..ss..........ff....",
    "rrrrrrrrrrrrr.fff...",
    "....h.......r.fff.o.",
    ".v..pS.WWW..r.....o.",
    "....p..WWWWWB=======",
    ".t..p..WWWW.r..xx...",
    "...gg...~...r..x^^..",
    "...ggb..~...r...^^..",
    "...gbb..~~~~r.......",
};

// Sprite ids and frame numbers for one cell. Base, transitions and feature are drawn in the first
// pass and upper (trees, houses) in the second. An empty feature or upper is skipped.
struct Pieces {
    std::string base;
    int baseFrame = 0;
    std::vector<std::string> transitions;
    std::string feature;
    int featureFrame = 0;
    std::string upper;
    int upperFrame = 0;
};

// Sprite ids that differ between the two drawn seasons. kSummer and kWinter fill it by position,
// so their values must follow this field order.
struct SeasonIds {
    const char* plain;
    const char* forest;
    const char* field;
    const char* tallGround;
    const char* marsh;
    const char* trees;
    const char* treeCell;
    const char* forestStem;
    const char* fieldStem;
    const char* grassStem;
    const char* dirtRoad;
};

// Example: a summer 'F' cell gets base forest_s with trees_mixed over it, and a winter one gets
// forest_w with trees_coniferous_w.
const SeasonIds kSummer = {"plains",      "forest_s",     "field",           "summertreesground", "marshsummer",
                           "trees_mixed", "trees_deciduous", "summerforest", "summerfield",       "summertrees",
                           "road_dirt"};
const SeasonIds kWinter = {"plainw",             "forest_w",        "fieldw",       "wintertreesground", "marshwinter",
                           "trees_coniferous_w", "trees_mixed_leafless_w", "winterforest", "winterfield", "wintertrees",
                           "road_winter"};

// Returns the scene character at (col, row), or 0 outside the map. Callers treat 0 as off the map,
// and 0 never matches a scene kind. Column bounds come from the first row, so every row must have
// the same length.
char at(int col, int row)
{
    if (row < 0 || row >= int(kScene.size()) || col < 0 || col >= int(kScene[0].size()))
        return 0;
    return kScene[size_t(row)][size_t(col)];
}

// Zero-pads to two digits: 7 gives "07" and 23 gives "23". Transition sprite names are the stem
// plus this number.
std::string twoDigits(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

// Edge and corner pieces of the cells of kind `kind` around (col, row).
void transitions(int col, int row, const std::string& kinds, const std::string& stem, std::vector<std::string>& out)
{
    // A cell that is itself of the spilling kind gets no transition of that kind; only cells of
    // other kinds are overlaid.
    if (kinds.find(at(col, row)) != std::string::npos)
        return;
    // Neighbours off the map never count, so no spill comes in from beyond the scene border.
    const auto is = [&](int dc, int dr) {
        const char c = at(col + dc, row + dr);
        return c != 0 && kinds.find(c) != std::string::npos;
    };
    const bool n = is(0, -1), e = is(1, 0), s = is(0, 1), w = is(-1, 0);
    static const std::map<int, int> edges = {{1, 1},  {2, 2},  {4, 3},  {8, 4},   {3, 5},  {6, 6},  {12, 7}, {9, 8},
                                             {7, 9},  {14, 10}, {13, 11}, {11, 12}, {15, 13}, {5, 14}, {10, 15}};
    // Edge mask bits are north 1, east 2, south 4 and west 8, so north and west together give 9,
    // which the map turns into piece 8. Every non-zero mask is in the map, so at() never throws
    // here.
    const int edgeMask = n | e << 1 | s << 2 | w << 3;
    if (edgeMask)
        out.push_back(stem + twoDigits(edges.at(edgeMask)));
    // A corner counts only when neither orthogonal neighbour beside it is of the kind. Example:
    // forest to the north and north-east gives edge mask 1 and no NE corner, because the north
    // edge piece already covers that corner.
    const bool nw = is(-1, -1) && !n && !w, ne = is(1, -1) && !n && !e, se = is(1, 1) && !s && !e,
               sw = is(-1, 1) && !s && !w;
    static const std::map<int, int> corners = {{1, 16},  {2, 17},  {4, 18},  {8, 19},  {3, 20},
                                               {6, 21},  {12, 22}, {9, 23},  {7, 24},  {14, 25},
                                               {13, 26}, {11, 27}, {5, 28},  {10, 29}, {15, 30}};
    // Corner bits are NW 1, NE 2, SE 4 and SW 8, so a lone NW corner gives piece 16.
    const int cornerMask = nw | ne << 1 | se << 2 | sw << 3;
    if (cornerMask)
        out.push_back(stem + twoDigits(corners.at(cornerMask)));
}

int roadShape(bool n, bool e, bool s, bool w)
{
    // Uses the same bit order as the transitions (N 1, E 2, S 4, W 8). The table turns all 16
    // masks into frames 0..10 of a road sheet; for example, a road cell with no linked neighbours
    // (mask 0) gets frame 3.
    const int mask = n | e << 1 | s << 2 | w << 3;
    static const std::array<int, 16> shapes = {3, 7, 3, 8, 7, 7, 0, 4, 3, 10, 3, 9, 2, 6, 1, 5};
    return shapes[size_t(mask)];
}

int streamShape(bool n, bool e, bool s, bool w)
{
    // Stream masks map onto frames 0..14. Single links get frames of their own: 11, 12, 3 and 14
    // for N, E, S and W. Mask 0 gets frame 13.
    const int mask = n | e << 1 | s << 2 | w << 3;
    static const std::array<int, 16> shapes = {13, 11, 12, 8, 3, 7, 0, 4, 14, 10, 13, 9, 2, 6, 1, 5};
    return shapes[size_t(mask)];
}

Pieces piecesAt(int col, int row, const SeasonIds& ids)
{
    Pieces p;
    const char c = at(col, row);
    // The variant frame comes from the cell position and matches a 5 x 5 cut texture. Row 7,
    // column 13 gives 5 x 2 + 3 = 13, and the same cell on steep ground ('^') gives 113.
    const int v5 = 5 * (row % 5) + col % 5;
    // Every kind not set in the switch keeps plain ground as its base, including roads, houses,
    // tree cells, rough and brush.
    p.base = ids.plain;
    p.baseFrame = c == '^' ? v5 + 100 : v5;
    switch (c) {
    case 'F': p.base = ids.forest; p.upper = ids.trees; p.upperFrame = v5; break;
    // Fields use a 10 x 10 cut: row 4, column 14 gives 10 x 4 + 4 = 44.
    case 'f': p.base = ids.field; p.baseFrame = 10 * (row % 10) + col % 10; break;
    case 'W': p.base = "water1"; break;
    case 'I': p.base = "water_frozen"; break;
    // Tall grass and paved ground are each one seamless cell, so every such cell shows frame 0.
    case 'g': p.base = ids.tallGround; p.baseFrame = 0; break;
    case 'b': p.base = ids.marsh; break;
    case 's': p.base = "soft"; break;
    case 'p': p.base = "asphalt01"; p.baseFrame = 0; break;
    case 't': p.upper = ids.treeCell; p.upperFrame = v5; break;
    case 'x': p.feature = "rough_basic"; p.featureFrame = v5; break;
    case 'o': p.feature = "bushes_basic"; p.featureFrame = v5; break;
    case 'h': p.upper = "wooden_small_1x1h"; break;
    case 'v': p.upper = "wooden_small_1x1v"; break;
    default: break;
    }
    // Cells that are not field, tall grass, bog, forest, water or ice take spills of every kind.
    // Fields take only grass, forest and water spills, and the other listed kinds take none. Call
    // order is draw order, so later spills lie over earlier ones in the same cell.
    if (std::string("ffgbFWI").find(c) == std::string::npos || c == 0) {
        transitions(col, row, "s", "soft", p.transitions);
        transitions(col, row, "f", ids.fieldStem, p.transitions);
        transitions(col, row, "gb", ids.grassStem, p.transitions);
        transitions(col, row, "F", ids.forestStem, p.transitions);
        transitions(col, row, "W", "summershore", p.transitions);
        transitions(col, row, "I", "wintershore", p.transitions);
    } else if (c == 'f') {
        transitions(col, row, "gb", ids.grassStem, p.transitions);
        transitions(col, row, "F", ids.forestStem, p.transitions);
        transitions(col, row, "W", "summershore", p.transitions);
    }
    // Unlike in transitions, cells off the map can count as linked here. Roads, rail and streams
    // running off the scene edge therefore keep their arm towards that edge.
    const auto links = [&](const std::string& kinds, bool outsideCounts) {
        const auto is = [&](int dc, int dr) {
            const char n = at(col + dc, row + dr);
            return n == 0 ? outsideCounts : kinds.find(n) != std::string::npos;
        };
        return std::array<bool, 4>{is(0, -1), is(1, 0), is(0, 1), is(-1, 0)};
    };
    // Roads link to either road kind and to bridges. Paved or dirt follows the cell's own
    // character, not its neighbours.
    if (c == 'R' || c == 'r') {
        const auto l = links("RrB", true);
        p.feature = c == 'R' ? "road_paved" : ids.dirtRoad;
        p.featureFrame = roadShape(l[0], l[1], l[2], l[3]);
    } else if (c == '=') {
        // Rail joins only rail and bridges, so the rail line running off the east edge keeps its
        // eastern arm.
        const auto l = links("=B", true);
        p.feature = "road_rail";
        p.featureFrame = roadShape(l[0], l[1], l[2], l[3]);
    } else if (c == 'B') {
        const auto l = links("Rr=B", true);
        p.feature = "road_bridge";
        p.featureFrame = roadShape(l[0], l[1], l[2], l[3]);
    } else if (c == '~') {
        // Streams also link to water and ice, so a stream that reaches a lake gets an arm into it.
        const auto l = links("~WI", true);
        p.feature = "stream";
        p.featureFrame = streamShape(l[0], l[1], l[2], l[3]);
    }
    return p;
}

// The frame of a sprite entry as a picture (the last frame for a number beyond it).
Canvas frameOf(const ArtSet& set, const std::string& name, int frame)
{
    // Searches the Main document linearly by name on every call; the first entry with that name
    // wins.
    for (const ResourceEntry& e : set.entries(Document::Main)) {
        if (e.name != name)
            continue;
        const Canvas& picture = set.pictures().at(e.file);
        const SpriteLayout& l = e.layout;
        // Explicit frame rectangles take precedence. A frame number past the end of the list takes
        // the last rectangle.
        if (!l.frameList.empty()) {
            const FrameRect& f = l.frameList[std::min(size_t(frame), l.frameList.size() - 1)];
            return picture.crop(f.x, f.y, f.width, f.height);
        }
        // With no frame width the entry is a single picture, and the frame number is ignored.
        if (l.frameWidth == 0)
            return picture;
        // Grid frames run left to right, then down, so with 5 columns frame 7 is the crop at
        // column 2, row 1. The frame count is the entry's frames, or every full grid cell when
        // that is zero. Larger frame numbers are clamped to the last frame.
        const int columns = picture.width() / l.frameWidth;
        const int count = l.frames ? l.frames : columns * (picture.height() / l.frameHeight);
        const int index = std::min(frame, count - 1);
        return picture.crop((index % columns) * l.frameWidth, (index / columns) * l.frameHeight, l.frameWidth,
                            l.frameHeight);
    }
    return Canvas(kCell, kCell, Colour{1, 0, 1, 1});  // a missing id shows magenta
}

// Works out the pieces for every cell first so both passes can share them. Pass one draws ground,
// transitions and features for all cells, and pass two draws trees and houses over all of them. A
// crown or roof that reaches past its cell is therefore never covered by a neighbour's ground.
// `left` shifts the whole scene across the canvas.
void drawScene(const ArtSet& set, const SeasonIds& ids, Canvas& out, int left)
{
    const int columns = int(kScene[0].size()), rows = int(kScene.size());
    std::vector<Pieces> pieces;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            pieces.push_back(piecesAt(col, row, ids));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const Pieces& p = pieces[size_t(row * columns + col)];
            const int x = left + col * kCell, y = row * kCell;
            // Within a cell the order is base, then transitions in the order piecesAt listed them,
            // then the feature, so roads and streams lie over the spills.
            out.draw(frameOf(set, p.base, p.baseFrame), x, y);
            for (const std::string& t : p.transitions)
                out.draw(frameOf(set, t, 0), x, y);
            if (!p.feature.empty())
                out.draw(frameOf(set, p.feature, p.featureFrame), x, y);
        }
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            const Pieces& p = pieces[size_t(row * columns + col)];
            if (!p.upper.empty())
                out.draw(frameOf(set, p.upper, p.upperFrame), left + col * kCell, row * kCell);
            // A stone house 'S' marks its top-left cell. Its four frames go to (col + part % 2,
            // row + part / 2), so part 3 lands one cell right and one cell down.
            if (at(col, row) == 'S')
                for (int part = 0; part < 4; ++part)
                    out.draw(frameOf(set, "stone_tall_2x2", part), left + (col + part % 2) * kCell,
                             (row + part / 2) * kCell);
        }
}

// Centres the scaled sprite on (x, y). A half-transparent black silhouette is drawn first, offset
// `shadow` pixels right and down.
void drawShadowed(Canvas& out, const Canvas& sprite, float x, float y, float scale, float shadow)
{
    const float w = sprite.width() * scale, h = sprite.height() * scale;
    out.drawScaled(sprite.silhouette(Colour{0, 0, 0, 0.5f}), x - w / 2 + shadow, y - h / 2 + shadow, scale);
    out.drawScaled(sprite, x - w / 2, y - h / 2, scale);
}

// Units of the databases standing on the summer scene at a zoom (pixels per world
// unit): vehicles as hull and turret, teams as their picture, each with its symbol.
void drawUnits(const ArtSet& set, const DatabaseSprites& sprites, Canvas& out, float zoom, bool symbols)
{
    using Kind = SpriteRequest::Kind;
    // One database record. Requests with the same record fill its body, turret and icon ids, and
    // later matching requests replace earlier ones. The look is copied from the record's first
    // request.
    struct Unit {
        std::string record;  // "units.xml 12"
        std::string body, turret, icon;
        UnitLook look;
    };
    std::vector<Unit> units;
    for (const SpriteRequest& q : sprites.requests) {
        // Starts-with test: rfind from position 0 matches only at the start of the source.
        if (q.source.rfind("units.xml", 0) != 0)
            continue;
        // The record key is the source up to its last '/'.
        const std::string record = q.source.substr(0, q.source.rfind('/'));
        auto u = std::find_if(units.begin(), units.end(), [&](const Unit& x) { return x.record == record; });
        if (u == units.end())
            u = units.insert(units.end(), Unit{record, "", "", "", q.unit});
        // The icon is a friendly, non-plough unit icon from any season. The body is a summer hull,
        // or a summer standing troops sprite at full strength (its men equal the unit's).
        if (q.kind == Kind::UnitIcon && !q.hostile && !q.plough)
            u->icon = q.id;
        else if (q.season == Season::Summer && q.kind == Kind::Turret)
            u->turret = q.id;
        else if (q.season == Season::Summer &&
                 (q.kind == Kind::Hull || (q.kind == Kind::Troops && !q.moving && q.men == q.unit.men)))
            u->body = q.id;
    }
    // Sprites are drawn at a quarter of the zoom: 0.25 at zoom 1 and 1 at zoom 4.
    const float spriteScale = std::max(0.25f * zoom, 0.f);
    // Units stand 36 x zoom apart across and 30 x zoom apart down, starting 24 x zoom from the
    // left.
    float x = 24 * zoom, y = 30 * zoom;
    for (const Unit& u : units) {
        // Records without a body are not drawn and take no place in the rows.
        if (u.body.empty())
            continue;
        const Canvas body = frameOf(set, u.body, 0);
        drawShadowed(out, body, x, y, spriteScale, zoom);
        // The turret sits at the look's offset, scaled like the sprite, with a shadow only 0.6 as
        // long.
        if (!u.turret.empty())
            drawShadowed(out, frameOf(set, u.turret, 0), x + u.look.turretX * spriteScale, y + u.look.turretY * spriteScale,
                         spriteScale, zoom * 0.6f);
        if (symbols && !u.icon.empty()) {
            const Canvas icon = frameOf(set, u.icon, 0);
            // The symbol stands to the right of the unit, centred 10 x zoom above it.
            out.draw(icon, int(x + 14 * zoom), int(y - 10 * zoom - icon.height() / 2.f));
        }
        x += 36 * zoom;
        // A row wraps once x comes within 24 x zoom of the right edge, and drawing stops once y
        // passes 10 x zoom above the bottom. At zoom 1 on the 1928-pixel scene, a row wraps after
        // x passes 1904.
        if (x > out.width() - 24 * zoom) {
            x = 24 * zoom;
            y += 30 * zoom;
            if (y > out.height() - 10 * zoom)
                break;
        }
    }
}

}  // namespace

void writeBattlefieldPreview(const ArtSet& set, const DatabaseSprites& sprites, const std::string& path)
{
    // The scene is 20 x 48 = 960 by 12 x 48 = 576 pixels. The canvas holds summer at x 0 and
    // winter at x 968, with an 8-pixel black gap between them.
    const int width = int(kScene[0].size()) * kCell, height = int(kScene.size()) * kCell;
    Canvas scene(width * 2 + 8, height, Colour{0, 0, 0, 1});
    drawScene(set, kSummer, scene, 0);
    drawScene(set, kWinter, scene, width + 8);
    // Units at zoom 1 over the whole scene canvas, without symbols.
    drawUnits(set, sprites, scene, 1, false);
    // Close-up: four cells of the summer scene magnified to zoom 4 with the units.
    constexpr float zoom = 4;
    // Crops rows 4 to 7 and columns 0 to 9 of the summer scene, 480 x 192 pixels, and magnifies
    // them to 1920 x 768.
    const Canvas part = scene.crop(0, 4 * kCell, 10 * kCell, 4 * kCell);
    Canvas close(int(part.width() * zoom), int(part.height() * zoom), Colour{0, 0, 0, 1});
    close.drawScaled(part, 0, 0, zoom);
    // The close-up's units are drawn at zoom 4 on a canvas of their own and then laid over, so
    // they are drawn at full size instead of being magnified.
    Canvas units = Canvas(close.width(), close.height());
    drawUnits(set, sprites, units, zoom, true);
    close.draw(units, 0, 0);
    // Places the scene above and the close-up below after another 8-pixel gap, giving 1928 x 1352
    // pixels.
    Canvas out(std::max(scene.width(), close.width()), scene.height() + 8 + close.height(), Colour{0, 0, 0, 1});
    out.draw(scene, 0, 0);
    out.draw(close, 0, scene.height() + 8);
    writePng(path, out);
}

}  // namespace art
