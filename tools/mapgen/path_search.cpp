// The cheapest path over the map generator's grid, and a path's diagonal steps turned straight.
#include "path_search.h"

#include <cstdlib>
#include <queue>

std::vector<Cell> cheapestPath(const PathQuery& q)
{
    // cost is the cheapest known cost from start, or -1 while a cell is unreached; from links each
    // cell to its predecessor and stays -1 at the start, which ends the walk back.
    const size_t cells = size_t(q.width) * q.height;
    std::vector<float> cost(cells, -1.0f);
    std::vector<int> from(cells, -1);
    // Octile distance (Manhattan without diagonals) times minimumStep, which stays below the true
    // cost while every step costs at least that much; with no target it is 0 and the search
    // becomes Dijkstra. dx 3 and dy 1 with diagonals give 3.41421 * minimumStep.
    auto estimate = [&](Cell c) {
        if (!q.target)
            return 0.0f;
        const float dx = float(std::abs(c.x - q.target->x)), dy = float(std::abs(c.y - q.target->y));
        const float along = q.diagonal ? std::max(dx, dy) + 0.41421f * std::min(dx, dy) : dx + dy;
        return along * q.minimumStep;
    };
    auto isGoal = [&](Cell c) { return q.target ? c == *q.target : q.isGoal(c); };
    auto indexOf = [&](Cell c) { return size_t(c.y) * q.width + c.x; };

    using Entry = std::pair<float, size_t>;  // estimated total, cell index
    // Equal totals pop the lower cell index first, so ties break the same way on every run.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[indexOf(q.start)] = 0;
    open.push({estimate(q.start), indexOf(q.start)});
    // The straight directions come first and the diagonals start at index 4, as the k >= 4 test
    // below expects.
    const int dx[] = {1, -1, 0, 0, 1, 1, -1, -1}, dy[] = {0, 0, 1, -1, 1, -1, 1, -1};
    const int directions = q.diagonal ? 8 : 4;
    while (!open.empty()) {
        const auto [score, at] = open.top();
        open.pop();
        const Cell here{int(at % q.width), int(at / q.width)};
        if (score > cost[at] + estimate(here) + 1e-3f)
            continue;  // a cheaper way here was found after this entry was queued
        // Testing on pop rather than on push makes the goal's cost final; a start that is itself a
        // goal gives a one-cell path.
        if (isGoal(here)) {
            std::vector<Cell> path;
            for (int i = int(at); i >= 0; i = from[size_t(i)])
                path.push_back({i % q.width, i / q.width});
            return {path.rbegin(), path.rend()};
        }
        for (int k = 0; k < directions; ++k) {
            const Cell next{here.x + dx[k], here.y + dy[k]};
            if (next.x < 0 || next.y < 0 || next.x >= q.width || next.y >= q.height)
                continue;
            const float total = cost[at] + q.stepCost(here, next) * (k >= 4 ? 1.41421f : 1.0f);
            const size_t n = indexOf(next);
            if (cost[n] < 0 || total < cost[n]) {
                cost[n] = total;
                from[n] = int(at);
                open.push({total + estimate(next), n});
            }
        }
    }
    return {};
}

std::vector<Cell> withoutDiagonalSteps(const std::vector<Cell>& path, const std::function<bool(Cell)>& preferCorner)
{
    std::vector<Cell> result;
    for (size_t i = 0; i < path.size(); ++i) {
        // For a step from (1,1) to (2,2) the corners are (2,1) and (1,2); (2,1) is taken unless
        // preferCorner rejects it and accepts (1,2).
        if (i > 0 && path[i].x != path[i - 1].x && path[i].y != path[i - 1].y) {
            const Cell one{path[i].x, path[i - 1].y}, other{path[i - 1].x, path[i].y};
            result.push_back(preferCorner(one) || !preferCorner(other) ? one : other);
        }
        result.push_back(path[i]);
    }
    return result;
}
