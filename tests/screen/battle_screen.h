// A battle screen for input tests: a map, units and formations, the GUI, and injected
// keys and mouse events.
#pragma once

#include "formations/formation.h"
#include "platform/clock.h"
#include "simulation/unit.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Sample types and templates.
inline constexpr int kScreenTank = 1;          // M48A3: tracked, turret
inline constexpr int kScreenMortarCarrier = 21;  // a mortar on a tracked vehicle
inline constexpr int kScreenTankPlatoon = 2;   // four M60A1 tanks
inline constexpr int kScreenRiflePlatoon = 16;  // four M113 carriers each with a rifle squad
inline constexpr int kScreenMortarSection = 51;  // two 81mm mortar squads with radios

// The open 40 x 30 map of the formation fixtures (side A's zone: columns 0..9) in a
// 1024 x 768 window at zoom level 5 with the view at the map's corner, so cell (c, r) has
// its centre at pixel (48c + 24, 48r + 24); the battle screen's buttons and sprites are
// built.
class BattleScreen : public testing::Test {
protected:
    explicit BattleScreen(int mode);

    // A lone unit of the type standing on the cell's centre.
    Unit& addUnit(int unitTypeId, int side, int column, int row);
    // A formation of the template placed around the cell, facing east.
    Formation& addFormation(int templateId, int column, int row);

    static platform::Point centreOf(int column, int row) { return {48 * column + 24, 48 * row + 24}; }
    // Where a formation's symbol is picked.
    platform::Point symbolOf(const Formation& formation) const;

    // A key pressed and released with the modifiers held around it.
    void key(int id, bool shift = false, bool ctrl = false, const std::string& text = {});
    void move(platform::Point p);
    void press(platform::Point p, int button = platform::MOUSE_LEFT);
    void release(platform::Point p, int button = platform::MOUSE_LEFT);
    // Moved there, pressed and released.
    void click(platform::Point p, int button = platform::MOUSE_LEFT);
    // Pressed at one point and dragged to the other, a frame after each step.
    void drag(platform::Point from, platform::Point to);
    // One battle frame of the milliseconds.
    void frame(std::uint64_t milliseconds = 20);

    std::uint64_t clockMs = 1000;
    platform::ScopedClockSource clock{[this] { return clockMs; }};
    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
};
