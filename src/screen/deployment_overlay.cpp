// The deployment zones on the map: their outlines, the direction arrows, the zone label and its blinking.
#include "screen/battle_frame_layers.h"

#include "screen/map_text.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <array>

namespace {

// Seconds between two toggles of the direction arrows; each toggle uses up one of
// World::zoneBlinkCount.
constexpr float kBlinkPeriod = 0.25f;
constexpr platform::Colorf kGridGrey{0.39216f, 0.39216f, 0.39216f, 1.0f};
constexpr platform::Colorf kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr platform::Colorf kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
// The recon zones take the side colours at about three-quarters alpha.
constexpr platform::Colorf kZoneGreen{0.0f, 1.0f, 0.0f, 0.75294f};
constexpr platform::Colorf kZoneRed{1.0f, 0.0f, 0.0f, 0.75294f};

using Zone = std::array<int, 4>;  // x1, y1, x2, y2; x2 and y2 one past the last cell

// Map column to window x: tileSize pixels per column from the view's first column, plus the scroll
// offset. Example: tileSize 32, column 10, viewCol 4, offset -8 gives 32 * 6 - 8 = 184. Since a
// zone's x2 is one past its last cell, zoneX(x2) is that cell's right edge.
int zoneX(const World& world, int column)
{
    return world.tileSize * (column - world.viewCol) + static_cast<int>(world.viewOffsetX);
}

int zoneY(const World& world, int row)
{
    return world.tileSize * (row - world.viewRow) + static_cast<int>(world.viewOffsetY);
}

// The zone's colour between two grey lines.
void drawZone(World& world, const Zone& zone, platform::Colorf colour)
{
    const int left = zoneX(world, zone[0]);
    const int top = zoneY(world, zone[1]);
    const int right = zoneX(world, zone[2]);
    const int bottom = zoneY(world, zone[3]);
    // Three nested outlines: grey one pixel outside, the zone colour on the edge, grey one pixel
    // inside.
    world.drawRectOutlineInt(left - 1, top - 1, right + 1, bottom + 1, kGridGrey);
    world.drawRectOutlineInt(left, top, right, bottom, colour);
    world.drawRectOutlineInt(left + 1, top + 1, right - 1, bottom - 1, kGridGrey);
}

struct ArrowAnchor {
    int column = 0;
    int row = 0;
    float angle = 0.0f;  // pointing from side A towards side B
    float shiftX = 0.0f;  // unit step from the anchor towards side A's edge
    float shiftY = 0.0f;
};

// The middle of the gap between the two zones, by side A's map edge.
ArrowAnchor arrowAnchor(const World& world)
{
    const Zone& a = world.zoneA;
    const Zone& b = world.zoneB;
    switch (world.playerStartEdge) {
    // The anchor column is the integer midpoint of the gap between zone A's far edge and zone B's
    // near edge, on the map's middle row. Example: a[2] = 10, b[0] = 30 gives column 20. An
    // unknown edge value falls to the map centre with angle 0 and no shift.
    case EDGE_WEST: return {a[2] + (b[0] - a[2]) / 2, world.mapHeight / 2, 90.0f, -1.0f, 0.0f};
    case EDGE_EAST: return {b[2] + (a[0] - b[2]) / 2, world.mapHeight / 2, 270.0f, 1.0f, 0.0f};
    case EDGE_NORTH: return {world.mapWidth / 2, a[3] + (b[1] - a[3]) / 2, 180.0f, 0.0f, -1.0f};
    case EDGE_SOUTH: return {world.mapWidth / 2, a[1] + (b[3] - a[1]) / 2, 0.0f, 0.0f, 1.0f};
    default: return {world.mapWidth / 2, world.mapHeight / 2, 0.0f, 0.0f, 0.0f};
    }
}

void drawArrow(World& world, float x, float y, float angle, platform::Colorf colour)
{
    world.directionSprite.setColor(colour);
    world.directionSprite.setAngle(angle);
    world.directionSprite.draw(x, y);
}

float opposite(float angle)
{
    // Expects angles in 0..360: 270 turns to 90, and 90 turns to 270.
    const float turned = angle + 180.0f;
    return turned >= 360.0f ? turned - 360.0f : turned;
}

// Advance: side A's arrow towards side B; defend: side B's towards side A; a meeting
// engagement: both, facing each other across the anchor.
void drawDirectionArrows(World& world)
{
    const ArrowAnchor anchor = arrowAnchor(world);
    // The anchor cell's top-left corner in window pixels; like zoneX, but the float offset is kept
    // whole rather than truncated.
    const float x = static_cast<float>(world.tileSize * (anchor.column - world.viewCol)) + world.viewOffsetX;
    const float y = static_cast<float>(world.tileSize * (anchor.row - world.viewRow)) + world.viewOffsetY;
    const platform::Colorf colourA = sideColour(world, true);
    const platform::Colorf colourB = sideColour(world, false);
    switch (world.mission) {
    case MISSION_ADVANCE: drawArrow(world, x, y, anchor.angle, colourA); break;
    case MISSION_DEFEND: drawArrow(world, x, y, opposite(anchor.angle), colourB); break;
    case MISSION_MEETING: {
        // For a meeting engagement, the two arrows are pushed half the sprite's height apart. With
        // a west start (shift -1, 0), A's arrow is drawn e pixels left of the anchor pointing 90
        // and B's e pixels right pointing 270. Any other mission draws no arrow.
        const float e = static_cast<float>(world.directionSprite.getHeight() / 2);
        drawArrow(world, x + anchor.shiftX * e, y + anchor.shiftY * e, anchor.angle, colourA);
        drawArrow(world, x - anchor.shiftX * e, y - anchor.shiftY * e, opposite(anchor.angle), colourB);
        break;
    }
    default: break;
    }
}

void drawZoneLabel(World& world)
{
    const Zone& zone = world.zoneA;
    // The label is centred on zone A, its two words 15 pixels above and below the zone's middle
    // row; the cell sums are halved with integer division.
    const int x = world.tileSize * ((zone[0] + zone[2]) / 2 - world.viewCol) + static_cast<int>(world.viewOffsetX);
    const int centre = world.tileSize * ((zone[1] + zone[3]) / 2 - world.viewRow) + static_cast<int>(world.viewOffsetY);
    drawMapTextCentered(world, world.font, "DEPLOYMENT", x, centre - 15, kBlue);
    drawMapTextCentered(world, world.font, "ZONE", x, centre + 15, kBlue);
}

}  // namespace

void updateZoneBlink(World& world)
{
    // Outside deployment the arrows are set to show and no blinking is done.
    if (world.mode != GAMEMODE_DEPLOYMENT) {
        world.zoneArrowsShown = 1;
        return;
    }
    // Mission 1 reads slot 0 of missionHintSeen; a mission outside the array counts as unseen.
    const int hint = world.mission - 1;
    const bool hintSeen = hint >= 0 && hint < static_cast<int>(world.missionHintSeen.size()) &&
                          world.missionHintSeen[static_cast<std::size_t>(hint)] != 0;
    // Blinking stops once the mission's hint is seen or the count runs out, leaving
    // zoneArrowsShown in whatever phase it reached.
    if (hintSeen || world.zoneBlinkCount < 1)
        return;
    // Counts down real time. Example: a count of 6 gives six toggles over 1.5 s, ending in the
    // phase it started from.
    world.zoneBlinkTimer -= world.dtReal;
    if (world.zoneBlinkTimer > 0.0f)
        return;
    world.zoneBlinkTimer = kBlinkPeriod;
    --world.zoneBlinkCount;
    world.zoneArrowsShown = world.zoneArrowsShown ? 0 : 1;
}

void drawDeploymentZones(World& world)
{
    // Drawn only during deployment and with the map information on.
    if (world.mode != GAMEMODE_DEPLOYMENT || !world.showMapInfo)
        return;
    // Side B's zones are drawn first and zone A last, so where outlines meet, side A's lie on top.
    drawZone(world, world.reconZoneB, kZoneRed);
    drawZone(world, world.zoneB, kRed);
    drawZone(world, world.reconZoneA, kZoneGreen);
    drawZone(world, world.zoneA, kGreen);
    if (world.zoneArrowsShown)
        drawDirectionArrows(world);
    drawZoneLabel(world);
}
