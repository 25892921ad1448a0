// Railways and roads: ways found over the cost of the ground, a network of links between places, and their painting.
#include "routes.h"

#include "noise.h"
#include "path_search.h"

#include <algorithm>
#include <cmath>

namespace {

// The costs of ground for a way of one kind.
struct WayCosts {
    double climb;        // per metre squared of height change between two cells
    double water;        // entering a river or lake cell
    double stream;
    double woods;
    double houses;
    double reuse;        // the whole step cost on an existing road (0 = not used)
};

bool besideRoad(const Landscape& land, Cell c)
{
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
        const Cell n{c.x + dx[k], c.y + dy[k]};
        if (land.ground.inside(n.x, n.y) && isRoad(land.ground.at(n.x, n.y)) && land.ground.at(n.x, n.y) != Ground::Bridge)
            return true;
    }
    return false;
}

double groundCost(const Landscape& land, const WayCosts& costs, Cell c)
{
    double cost = 0;
    switch (land.water.at(c.x, c.y)) {
    case WaterKind::River:
    case WaterKind::Lake: cost += costs.water; break;
    case WaterKind::Stream: cost += costs.stream; break;
    case WaterKind::None: break;
    }
    const Ground g = land.ground.at(c.x, c.y);
    if (isWoods(g))
        cost += costs.woods;
    else if (g == Ground::Houses)
        cost += costs.houses;
    else if (g == Ground::Bog)
        cost += 4;
    else if (g == Ground::Rough)
        cost += 1;
    else if (g == Ground::Railroad)
        cost += 3;
    return cost;
}

float stepCost(const Landscape& land, const WayCosts& costs, const Noise& wobble, Cell from, Cell to)
{
    const Ground g = land.ground.at(to.x, to.y);
    const double dh = land.height.at(to.x, to.y) - land.height.at(from.x, from.y);
    const double climb = costs.climb * dh * dh;
    if (costs.reuse > 0 && isRoad(g) && g != Ground::Bridge)
        return float(costs.reuse + climb);
    // Broad swells of cost bend the ways into gentle curves.
    double cost = 1 + climb + 1.2 * (0.5 + 0.5 * wobble.fractal(to.x, to.y, 36, 2)) + groundCost(land, costs, to);
    // A new road does not run alongside an old one: it joins it or keeps away.
    if (costs.reuse > 0 && besideRoad(land, to))
        cost += 2;
    return float(cost);
}

std::vector<Cell> findWay(const Landscape& land, const WayCosts& costs, const Noise& wobble, Cell from, Cell to)
{
    PathQuery query;
    query.width = land.ground.width();
    query.height = land.ground.height();
    query.start = from;
    query.target = to;
    query.minimumStep = float(costs.reuse > 0 ? costs.reuse : 1.0);
    query.diagonal = true;
    query.stepCost = [&](Cell a, Cell b) { return stepCost(land, costs, wobble, a, b); };
    return withoutDiagonalSteps(cheapestPath(query), [&](Cell c) {
        return land.water.at(c.x, c.y) == WaterKind::None && land.ground.at(c.x, c.y) != Ground::Railroad;
    });
}

// A point on the map's edge, moved along it off water.
Cell edgePoint(const Landscape& land, int side, double along)
{
    const int w = land.ground.width(), h = land.ground.height();
    auto at = [&](double t) {
        switch (side) {
        case 0: return Cell{int(t * (w - 1)), 0};
        case 1: return Cell{w - 1, int(t * (h - 1))};
        case 2: return Cell{int(t * (w - 1)), h - 1};
        default: return Cell{0, int(t * (h - 1))};
        }
    };
    for (double shift = 0; shift < 0.3; shift += 0.01) {
        for (double t : {along + shift, along - shift}) {
            const Cell c = at(std::clamp(t, 0.0, 1.0));
            if (land.water.at(c.x, c.y) == WaterKind::None)
                return c;
        }
    }
    return at(along);
}

void paintWay(Landscape& land, const std::vector<Cell>& way, Ground surface)
{
    for (const Cell& c : way) {
        Ground& g = land.ground.at(c.x, c.y);
        if (land.water.at(c.x, c.y) != WaterKind::None)
            g = Ground::Bridge;
        else if (surface == Ground::Railroad ? !isRoad(g) : (g != Ground::PavedRoad && g != Ground::Paved && g != Ground::Bridge))
            g = surface;
    }
}

const Settlement* largestSettlement(const Landscape& land)
{
    const Settlement* best = nullptr;
    for (const Settlement& s : land.settlements)
        if (!best || s.radius > best->radius)
            best = &s;
    return best;
}

struct Link {
    size_t a, b;
    bool paved;
};

// A spanning tree of shortest links between the places, and a few more links that close
// loops, so that there is more than one way across the map.
std::vector<Link> planNetwork(const std::vector<Cell>& places, const std::vector<bool>& major)
{
    const size_t n = places.size();
    auto length = [&](size_t i, size_t j) { return std::hypot(places[i].x - places[j].x, places[i].y - places[j].y); };
    std::vector<Link> links;
    std::vector<bool> joined(n, false);
    std::vector<double> best(n, 1e18);
    std::vector<size_t> via(n, 0);
    if (n == 0)
        return links;
    joined[0] = true;
    for (size_t i = 1; i < n; ++i) {
        best[i] = length(0, i);
        via[i] = 0;
    }
    for (size_t round = 1; round < n; ++round) {
        size_t next = 0;
        double shortest = 1e18;
        for (size_t i = 0; i < n; ++i)
            if (!joined[i] && best[i] < shortest)
                shortest = best[i], next = i;
        joined[next] = true;
        links.push_back({via[next], next, major[via[next]] && major[next]});
        for (size_t i = 0; i < n; ++i)
            if (!joined[i] && length(next, i) < best[i])
                best[i] = length(next, i), via[i] = next;
    }
    // Loops: each major place also takes its nearest major partner it is not linked to,
    // when that is not much farther than its links in the tree.
    const size_t treeLinks = links.size();
    for (size_t i = 0; i < n; ++i) {
        if (!major[i])
            continue;
        double longestOwn = 0;
        for (size_t k = 0; k < treeLinks; ++k)
            if (links[k].a == i || links[k].b == i)
                longestOwn = std::max(longestOwn, length(links[k].a, links[k].b));
        size_t partner = n;
        for (size_t j = 0; j < n; ++j) {
            if (j == i || !major[j])
                continue;
            const bool linked = std::any_of(links.begin(), links.end(), [&](const Link& l) {
                return (l.a == i && l.b == j) || (l.a == j && l.b == i);
            });
            if (!linked && (partner == n || length(i, j) < length(i, partner)))
                partner = j;
        }
        if (partner < n && length(i, partner) < longestOwn * 1.6)
            links.push_back({i, partner, true});
    }
    return links;
}

}  // namespace

void layRailway(Landscape& land)
{
    if (!land.recipe.railway)
        return;
    Random random = land.random.fork(6);
    const Noise wobble(random.next());
    const int side = random.between(0, 3);
    const Cell from = edgePoint(land, side, random.range(0.2, 0.8));
    const Cell to = edgePoint(land, (side + 2) % 4, random.range(0.2, 0.8));
    const WayCosts costs{0.5, 30, 6, 1.5, 2, 0};
    std::vector<Cell> stops = {from};
    if (const Settlement* hub = largestSettlement(land))
        stops.push_back(hub->centre);
    stops.push_back(to);
    for (size_t i = 0; i + 1 < stops.size(); ++i)
        paintWay(land, findWay(land, costs, wobble, stops[i], stops[i + 1]), Ground::Railroad);
}

void buildRoads(Landscape& land)
{
    Random random = land.random.fork(7);
    const Noise wobble(random.next());
    const int w = land.ground.width();
    std::vector<Cell> places;
    std::vector<bool> major;
    for (const Settlement& s : land.settlements) {
        places.push_back(s.centre);
        major.push_back(s.kind != Settlement::Village);
    }
    const int exits = 2 + w / 200;
    const int firstSide = random.between(0, 3);
    const int sideOrder[] = {0, 2, 1, 3};  // opposite edges first: the roads cross the map
    for (int i = 0; i < exits; ++i) {
        const Cell exit = edgePoint(land, (firstSide + sideOrder[i % 4]) % 4, random.range(0.2, 0.8));
        places.push_back(exit);
        major.push_back(true);
    }
    std::vector<Link> links = planNetwork(places, major);
    // Paved roads first, so that tracks can join them.
    std::stable_sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.paved > b.paved; });
    const WayCosts paved{0.09, 40, 8, 2, 0.3, 0.25};
    const WayCosts dirt{0.07, 40, 6, 1.5, 0.3, 0.25};
    for (const Link& link : links) {
        const std::vector<Cell> way = findWay(land, link.paved ? paved : dirt, wobble, places[link.a], places[link.b]);
        paintWay(land, way, link.paved ? Ground::PavedRoad : Ground::DirtRoad);
    }
}
