#pragma once

#include "formations/order_command.h"

#include <array>

// The one game object. It owns every piece of state of the program; there is exactly one,
// it lives until the process ends, and every operation is either a member of it or
// receives it. Members are grouped by the subsystem that owns them; each group's
// functions are defined in that subsystem's folder.

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Test support -------------------------------------------------------------
    // Headless: no window and no audio device; drawing goes to an off-screen surface and
    // waits that only a player could watch (the 8 s of a fatal error) are skipped.
    bool headless = false;

    // ---- Resource documents (shell) -------------------------------------------------

    // ---- Database tables (database) -------------------------------------------------

    // ---- Scenario date and era constants (database, menus) --------------------------

    // ---- Label tables (shell) -------------------------------------------------------
    std::array<OrderCommand, ORDER_COMMAND_COUNT> orderCommands{};

    // ---- Display and GUI (shell, screen) --------------------------------------------

    // ---- Game flow and clocks (shell) -----------------------------------------------

    // ---- Scenario settings (shell, menus) -------------------------------------------

    // ---- Map grid and layers (terrain) ----------------------------------------------

    // ---- View (shell) ---------------------------------------------------------------

    // ---- Input, tools and display toggles (screen) ----------------------------------

    // ---- Menu screens (menus) -------------------------------------------------------

    // ---- Forces and fire support stocks (menus, firesupport) ------------------------

    // ---- Battle containers and id counters (shell) ----------------------------------

    // ---- Computer opponent (formations) ---------------------------------------------

    // ---- Victory (simulation) -------------------------------------------------------

    // ---- Messages (screen) ----------------------------------------------------------

    // ---- Sound (screen) -------------------------------------------------------------
};
