// The placement of a new battle's objectives: towns, hills and map points across the front.
#include "simulation/objective_placement.h"

#include "menus/battle_generator.h"
#include "platform/random.h"
#include "platform/text.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_type_table.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kSquareReach = 3;      // the 7 x 7 square around a cell
constexpr int kTownBuildings = 6;    // building cells that make a town
constexpr int kMapPointTries = 10;

// x1, y1, x2, y2 in cells, x2 and y2 exclusive.
using Rect = std::array<int, 4>;

// Under a meeting engagement each objective lies in one side's half of no man's land;
// the first rand() decides whether side B's half gets the larger or the smaller share.
std::vector<bool> drawSideAHalves(int count)
{
    std::vector<bool> sideAHalf(static_cast<std::size_t>(count) + 1, true);
    const int sideBShare = platform::rand() % 2 == 0 ? count - count / 2 : count / 2;
    for (int drawn = 0; drawn < sideBShare;) {
        const int pick = 1 + platform::rand() % count;
        if (!sideAHalf[static_cast<std::size_t>(pick)])
            continue;
        sideAHalf[static_cast<std::size_t>(pick)] = false;
        ++drawn;
    }
    return sideAHalf;
}

// The band across the strips, as [low, high) on the axis that crosses the front: the
// defender's zone less its quarter facing the attacker, or a half of no man's land.
std::pair<int, int> bandAcrossFront(const World& world, bool sideAHalf)
{
    const int edge = world.playerStartEdge;
    const bool alongX = sidesFaceEastWest(edge);
    const int low = alongX ? 0 : 1;   // index of the band's low bound in a zone
    const int high = alongX ? 2 : 3;  // index of its high bound
    // The west and north edges put side A at the low end of the axis, the others at the high end.
    const bool sideAAtLow = edge == EDGE_WEST || edge == EDGE_NORTH;
    const auto quarter = [&](const Rect& zone) { return (zone[high] - zone[low]) / 4; };
    const Rect& a = world.zoneA;
    const Rect& b = world.zoneB;
    switch (world.mission) {
    case MISSION_ADVANCE:
        return sideAAtLow ? std::pair{b[low] + quarter(b), b[high]} : std::pair{b[low], b[high] - quarter(b)};
    case MISSION_DEFEND:
        return sideAAtLow ? std::pair{a[low], a[high] - quarter(a)} : std::pair{a[low] + quarter(a), a[high]};
    default:
        if (sideAHalf)
            return sideAAtLow ? std::pair{a[high], world.reconZoneA[high]} : std::pair{world.reconZoneA[low], a[low]};
        return sideAAtLow ? std::pair{world.reconZoneB[low], b[low]} : std::pair{b[high], world.reconZoneB[high]};
    }
}

Rect objectiveRect(const World& world, int number, int count, bool sideAHalf)
{
    // The strips run along the front, which is parallel to side A's start edge.
    const bool alongY = sidesFaceEastWest(world.playerStartEdge);
    const int length = alongY ? world.mapHeight : world.mapWidth;
    const int strip = length / count;
    const int stripLow = std::clamp((number - 1) * strip, 0, length);
    const int stripHigh = std::clamp(number * strip, 0, length);
    auto [bandLow, bandHigh] = bandAcrossFront(world, sideAHalf);
    const int across = alongY ? world.mapWidth : world.mapHeight;
    bandLow = std::clamp(bandLow, 0, across);
    bandHigh = std::clamp(bandHigh, 0, across);
    return alongY ? Rect{bandLow, stripLow, bandHigh, stripHigh} : Rect{stripLow, bandLow, stripHigh, bandHigh};
}

int buildingsAround(const World& world, int column, int row)
{
    int count = 0;
    for (int y = row - kSquareReach; y <= row + kSquareReach; ++y) {
        for (int x = column - kSquareReach; x <= column + kSquareReach; ++x) {
            if (isOnMap(world, x, y) && world.terrainTypes.isBuilding[world.cells[y][x].terrain])
                ++count;
        }
    }
    return count;
}

bool waterAround(const World& world, int column, int row)
{
    for (int y = row - kSquareReach; y <= row + kSquareReach; ++y) {
        for (int x = column - kSquareReach; x <= column + kSquareReach; ++x) {
            if (isOnMap(world, x, y) && world.terrainTypes.isWater[world.cells[y][x].terrain])
                return true;
        }
    }
    return false;
}

struct Survey {
    bool any = false;
    int highX = 0;
    int highY = 0;
    int height = 0;
    int townX = 0;
    int townY = 0;
    int buildings = 0;
};

void surveyCell(const World& world, int x, int y, Survey& survey)
{
    const int height = world.cells[y][x].height;
    if (!survey.any || height > survey.height) {
        survey.highX = x;
        survey.highY = y;
        survey.height = height;
    }
    const int buildings = buildingsAround(world, x, y);
    if (buildings > survey.buildings) {
        survey.townX = x;
        survey.townY = y;
        survey.buildings = buildings;
    }
    survey.any = true;
}

// The highest cell and the cell with the most buildings around it, 3 cells in from the
// rectangle's sides; a rand() chooses whether the scan runs from the near or the far
// corner, which decides ties.
Survey surveyRect(const World& world, const Rect& rect)
{
    Survey survey;
    const int left = rect[0] + kSquareReach;
    const int top = rect[1] + kSquareReach;
    const int right = rect[2] - kSquareReach - 1;
    const int bottom = rect[3] - kSquareReach - 1;
    if (platform::rand() % 2 == 0) {
        for (int y = bottom; y >= top; --y)
            for (int x = right; x >= left; --x)
                surveyCell(world, x, y, survey);
    } else {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                surveyCell(world, x, y, survey);
    }
    return survey;
}

// A coordinate 3 cells in from both ends of [low, high); the middle of a span too
// narrow for that.
int randomInside(int low, int high)
{
    const int span = high - low - 2 * kSquareReach;
    if (span <= 0)
        return (low + high) / 2;
    return low + kSquareReach + platform::rand() % span;
}

// A map point whose square holds no water, in up to ten tries; the last try stands.
std::pair<int, int> dryMapPoint(const World& world, const Rect& rect)
{
    int x = 0;
    int y = 0;
    for (int attempt = 0; attempt < kMapPointTries; ++attempt) {
        x = randomInside(rect[0], rect[2]);
        y = randomInside(rect[1], rect[3]);
        if (!waterAround(world, x, y))
            break;
    }
    return {x, y};
}

int ownerAtStart(int mission)
{
    if (mission == MISSION_ADVANCE)
        return SIDE_B;
    if (mission == MISSION_DEFEND)
        return SIDE_A;
    return SIDE_NONE;
}

}  // namespace

void placeObjectives(World& world)
{
    const int count = world.battleGenerator ? world.battleGenerator->objectiveCount() : 1;
    world.objectiveCount = 0;
    if (world.mapWidth <= 0 || world.mapHeight <= 0)
        return;
    world.objectiveCount = count;
    const std::vector<bool> sideAHalf = drawSideAHalves(count);
    int towns = 0;
    int hills = 0;
    int points = 0;
    for (int number = 1; number <= count; ++number) {
        const Rect rect = objectiveRect(world, number, count, sideAHalf[static_cast<std::size_t>(number)]);
        const Survey survey = surveyRect(world, rect);
        int x = 0;
        int y = 0;
        std::string name;
        if (survey.buildings >= kTownBuildings) {
            x = survey.townX;
            y = survey.townY;
            name = platform::format("TOWN %1", ++towns);
        } else if (survey.any && survey.height != 0 && platform::rand() % 3 != 0) {
            x = survey.highX;
            y = survey.highY;
            name = platform::format("HILL %1", ++hills);
        } else {
            std::tie(x, y) = dryMapPoint(world, rect);
            name = platform::format("OBJ %1", ++points);
        }
        // A patch that lies off the map (zones at odds with the map) still gets its
        // objective on the map.
        x = std::clamp(x, 0, world.mapWidth - 1);
        y = std::clamp(y, 0, world.mapHeight - 1);
        world.addObjectiveAt(x, y, ownerAtStart(world.mission), number, name);
    }
}
