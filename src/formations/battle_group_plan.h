#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPlanRoutePoints = 300;

struct RoutePoint {
    std::int32_t x = 0;  // cell
    std::int32_t y = 0;
    std::int32_t shape = 0;    // the formation shape on this leg
    std::int32_t spacing = 0;  // cells between members
};

// Where the members of a battle group spread around a route point.
struct RouteScatter {
    std::array<std::int32_t, 5> values{};
};

// One of the computer opponent's battle groups: the route its formations take to their
// objective, point by point, and where it stands on it.
struct BattleGroupPlan {
    std::array<RoutePoint, kPlanRoutePoints> route{};
    std::array<RouteScatter, kPlanRoutePoints> scatter{};
    std::array<std::uint8_t, kPlanRoutePoints> smoke{};  // lay smoke on reaching the point
    std::int32_t pointCount = 0;
    std::int32_t nextPoint = 0;
    std::int32_t objectiveIndex = -1;
    float routeLength = 0.0f;  // world units of the route so far
    std::uint8_t active = 0;
    std::uint8_t arrived = 0;
    std::uint8_t attacking = 0;

    // Route point by route point (point, scatter, smoke flag), then the plan's own fields.
    template <class A>
    void fields(A& a)
    {
        for (int k = 0; k < kPlanRoutePoints; ++k) {
            RoutePoint& point = route[static_cast<std::size_t>(k)];
            a.field(point.x);
            a.field(point.y);
            a.field(point.shape);
            a.field(point.spacing);
            a.field(scatter[static_cast<std::size_t>(k)].values);
            a.field(smoke[static_cast<std::size_t>(k)]);
        }
        a.field(pointCount);
        a.field(nextPoint);
        a.field(objectiveIndex);
        a.field(routeLength);
        a.field(active);
        a.field(arrived);
        a.field(attacking);
    }
};
