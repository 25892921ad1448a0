// Where the computer side's artillery reference points are placed when a battle is set up.
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "firesupport/target_reference_point.h"
#include "platform/random.h"
#include "simulation/objective.h"

#include <algorithm>
#include <vector>

namespace {

// Random draws for one point before it is left where it is: enough to find a free cell
// in any rectangle that has one, without looping for ever on one that is empty or full.
constexpr int kMaxDraws = 10000;

struct SearchRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool empty() const { return x2 <= x1 || y2 <= y1; }
};

// Fire reference points: the ground side B expects the fight on.
SearchRect fireSearchRect(const World& world)
{
    const int edge = world.playerStartEdge;
    if (world.mission == MISSION_DEFEND)
        return {world.zoneX1(0), world.zoneY1(0), world.zoneX2(0), world.zoneY2(0)};
    if (world.mission == MISSION_MEETING) {
        switch (edge) {
        case EDGE_WEST: return {world.zoneX2(0), world.zoneY1(0), world.zoneBX1(0), world.zoneY2(0)};
        case EDGE_EAST: return {world.zoneBX2(0), world.zoneY1(0), world.zoneX1(0), world.zoneY2(0)};
        case EDGE_NORTH: return {world.zoneX1(0), world.zoneY2(0), world.zoneX2(0), world.zoneBY1(0)};
        case EDGE_SOUTH: return {world.zoneX1(0), world.zoneBY2(0), world.zoneX2(0), world.zoneY1(0)};
        default: break;
        }
    }
    if (world.mission == MISSION_ADVANCE) {
        switch (edge) {
        case EDGE_WEST: return {world.zoneX2(0), world.zoneY1(0), world.zoneBX2(0), world.zoneY2(0)};
        case EDGE_EAST: return {world.zoneBX1(0), world.zoneY1(0), world.zoneX1(0), world.zoneY2(0)};
        case EDGE_NORTH: return {world.zoneX1(0), world.zoneY2(0), world.zoneX2(0), world.zoneBY2(0)};
        case EDGE_SOUTH: return {world.zoneX1(0), world.zoneBY1(0), world.zoneX2(0), world.zoneY1(0)};
        default: break;
        }
    }
    return {0, 0, world.mapWidth, world.mapHeight};
}

// Mine reference points: the ground between the zones; any other edge keeps the fire rectangle.
SearchRect mineSearchRect(const World& world, const SearchRect& fire)
{
    switch (world.playerStartEdge) {
    case EDGE_WEST: return {world.zoneX2(0), world.zoneY1(0), world.zoneBX1(0), world.zoneY2(0)};
    case EDGE_EAST: return {world.zoneBX2(0), world.zoneY1(0), world.zoneX1(0), world.zoneY2(0)};
    case EDGE_NORTH: return {world.zoneX1(0), world.zoneY2(0), world.zoneX2(0), world.zoneBY1(0)};
    case EDGE_SOUTH: return {world.zoneX1(0), world.zoneBY2(0), world.zoneX2(0), world.zoneY1(0)};
    default: return fire;
    }
}

// Row first, then column, as the draws have always gone.
void drawCell(const SearchRect& rect, int& column, int& row)
{
    row = rect.y1 + platform::rand() % (rect.y2 - rect.y1);
    column = rect.x1 + platform::rand() % (rect.x2 - rect.x1);
}

bool sharesCell(const std::vector<TargetReferencePoint>& points, const TargetReferencePoint* self, int column, int row)
{
    return std::any_of(points.begin(), points.end(), [&](const TargetReferencePoint& other) {
        return &other != self && other.x == column && other.y == row;
    });
}

bool isFree(const World& world, const TargetReferencePoint& point, int column, int row)
{
    return !sharesCell(world.trpsB, &point, column, row) && !sharesCell(world.trpsAltB, &point, column, row);
}

// Draws until a free cell turns up; an empty rectangle, or one with no free cell left
// after kMaxDraws, leaves the point where it is.
void drawFreeCell(const World& world, TargetReferencePoint& point, const SearchRect& rect)
{
    if (rect.empty())
        return;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        int column = 0;
        int row = 0;
        drawCell(rect, column, row);
        if (isFree(world, point, column, row)) {
            point.x = column;
            point.y = row;
            return;
        }
    }
}

class ScoreGrid {
public:
    explicit ScoreGrid(const World& world) : width_(world.mapWidth), height_(world.mapHeight)
    {
        scores_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        for (int row = 0; row < height_; ++row) {
            for (int col = 0; col < width_; ++col)
                at(col, row) = world.cells[row][col].height - world.minHeight;
        }
        // An objective outranks any ground.
        for (const auto& objective : world.objectives) {
            if (contains(objective->x, objective->y))
                at(objective->x, objective->y) = 2 * (world.maxHeight - world.minHeight) + 1;
        }
    }

    bool contains(int col, int row) const { return col >= 0 && row >= 0 && col < width_ && row < height_; }
    int& at(int col, int row) { return scores_[static_cast<std::size_t>(row) * width_ + col]; }

    // The first maximum in the scan order; forward when forward is set, else backward.
    int best(const SearchRect& rect, bool forward, int& bestCol, int& bestRow)
    {
        int best = 0;
        bestCol = rect.x1;
        bestRow = rect.y1;
        const int firstRow = std::max(rect.y1, 0);
        const int lastRow = std::min(rect.y2, height_) - 1;
        const int firstCol = std::max(rect.x1, 0);
        const int lastCol = std::min(rect.x2, width_) - 1;
        for (int r = 0; r <= lastRow - firstRow; ++r) {
            const int row = forward ? firstRow + r : lastRow - r;
            for (int c = 0; c <= lastCol - firstCol; ++c) {
                const int col = forward ? firstCol + c : lastCol - c;
                if (at(col, row) > best) {
                    best = at(col, row);
                    bestCol = col;
                    bestRow = row;
                }
            }
        }
        return best;
    }

    void clearAround(int col, int row, int radius)
    {
        for (int r = std::max(row - radius, 0); r <= std::min(row + radius, height_ - 1); ++r) {
            for (int c = std::max(col - radius, 0); c <= std::min(col + radius, width_ - 1); ++c)
                at(c, r) = 0;
        }
    }

private:
    int width_;
    int height_;
    std::vector<int> scores_;
};

}  // namespace

void World::placeAiTargetReferencePoints()
{
    ScoreGrid scores(*this);
    const SearchRect fire = fireSearchRect(*this);
    const int radius = static_cast<int>(artilleryTRPRadius / 30.0f);
    for (TargetReferencePoint& point : trpsB) {
        int column = 0;
        int row = 0;
        const bool forward = platform::rand() % 2 == 1;
        if (scores.best(fire, forward, column, row) > 0) {
            scores.clearAround(column, row, radius);
            if (isFree(*this, point, column, row)) {
                point.x = column;
                point.y = row;
                continue;
            }
        }
        drawFreeCell(*this, point, fire);
    }
    const SearchRect mines = mineSearchRect(*this, fire);
    for (TargetReferencePoint& point : trpsAltB)
        drawFreeCell(*this, point, mines);
}
