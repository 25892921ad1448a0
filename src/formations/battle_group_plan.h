// The computer opponent's battle-group plan: a route of points with its smoke requests.
#pragma once

#include "firesupport/fire_mission.h"
#include "formations/formation_codes.h"
#include "shell/saved_field_check.h"

#include <array>
#include <cstdint>

inline constexpr int kPlanRoutePoints = 300;
inline constexpr int kAiPlanCount = 10;

// A point of a route and the shape and spacing the group takes on its way to it.
// A point not yet planned holds (0, 0, FORMATION_LINE, SPACING_NORMAL).
struct RoutePoint {
    std::int32_t x = 0;  // cell
    std::int32_t y = 0;
    std::int32_t shape = FORMATION_LINE;
    std::int32_t spacing = SPACING_NORMAL;
};

// Smoke fire the group asks for when it moves on from a route point.
struct RouteSmokeRequest {
    std::int32_t pending = 0;  // 1 = still to ask for; also the tubes asked for
    std::int32_t volleys = 0;
    std::int32_t x = 0;  // the smoke target cell
    std::int32_t y = 0;
    std::int32_t spread = 0;  // cells
};

// One of the computer opponent's battle groups: the route its formations take to their
// objective, point by point, and where the group stands on it.
struct BattleGroupPlan {
    std::array<RoutePoint, kPlanRoutePoints> route{};
    std::array<RouteSmokeRequest, kPlanRoutePoints> smokeRequests{};
    std::array<std::uint8_t, kPlanRoutePoints> smoke{};  // 1: the group's smoke generators go on here
    // The last route point inside side B's zone; while formations are stacked on the route
    // at set-up, the next free point.
    std::int32_t entryIndex = 0;
    std::int32_t lastPointIndex = 0;   // the last point that differs from its predecessor
    std::int32_t objectiveNumber = 0;  // the objective the route leads to; 0 none
    float routeLength = 0.0f;          // cells between successive different points
    std::uint8_t active = 0;
    std::uint8_t allIdle = 0;       // battle: every formation following it is idle
    std::uint8_t awaitingLead = 0;  // set-up: no formation has joined it yet

    // No route: every point unplanned, no smoke, no objective.
    void clearRoute()
    {
        route.fill(RoutePoint{});
        smokeRequests.fill(RouteSmokeRequest{});
        smoke.fill(0);
        entryIndex = 0;
        lastPointIndex = 0;
        objectiveNumber = 0;
        routeLength = 0.0f;
    }

    // Route point by route point (point, smoke request, smoke flag), then the plan's own
    // fields.
    template <class A>
    void fields(A& a)
    {
        for (std::size_t k = 0; k < route.size(); ++k) {
            RoutePoint& point = route[k];
            a.field(point.x, "route column", kColumnOntoMap);
            a.field(point.y, "route row", kRowOntoMap);
            a.field(point.shape, "route shape", FORMATION_LINE, FORMATION_FREE);
            a.field(point.spacing, "route spacing", SPACING_NARROW, SPACING_WIDE);
            RouteSmokeRequest& request = smokeRequests[k];
            a.field(request.pending, "smoke tubes", 0, FIRE_MISSION_MAX_TUBES);
            a.field(request.volleys, "smoke volleys", 0, FIRE_MISSION_MAX_VOLLEYS);
            a.field(request.x, "smoke column", kColumnOntoMap);
            a.field(request.y, "smoke row", kRowOntoMap);
            a.field(request.spread, "smoke spread", withinMapCells);
            a.field(smoke[k]);
        }
        a.field(entryIndex, "entry point", 0, kPlanRoutePoints - 1);
        a.field(lastPointIndex, "last route point", 0, kPlanRoutePoints - 1);
        a.field(objectiveNumber, "objective", isObjectiveNumberOrNone);
        a.field(routeLength);
        a.field(active);
        a.field(allIdle);
        a.field(awaitingLead);
    }
};
