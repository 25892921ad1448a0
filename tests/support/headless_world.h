// A headless World on an off-screen window in a game folder of its own, for tests.
#pragma once

#include "shell/world.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <memory>

// A fresh working folder holding the GUI theme and the folders the game writes into.
// With resources, it also holds everything the start-up loads: the sample databases of
// data/xml; data/graphics/resources.xml and resources_custom.xml with small pictures for
// the battle sprite set, the sprites the effects make for themselves, the databases and
// the terrain sprite sets (the line sprites are 3 x 32 white strips anchored at the
// middle of their bottom edge, the others 8 x 8 white squares aligned on their centre) and
// the map images (the files under data/graphics/temp/ that the game writes); and a short
// tone for every sound file: the sound table, the sound events and the wind.
void prepareGameFolder(TempDir& dir, bool withResources = false);

// Where the clock stands while a HeadlessWorld starts up, unless the test scripts it: the
// start-up seeds the random generator from it.
inline constexpr std::uint64_t kStartUpClockMs = 1000;

// A World on an off-screen window, made in its own game folder (the working directory
// while it lives). Its resources are loaded, so it has its fonts, preferences, tables,
// databases and sounds; the start-up runs on a scripted clock (kStartUpClockMs, or the
// test's own), so its generator's seed is the same in every run.
struct HeadlessWorld {
    explicit HeadlessWorld(int width = 800, int height = 600);

    TempDir dir;
    std::unique_ptr<World> world;
};

// A press and release of the mouse button at the window point, the pointer moved there
// first, through the World's window; the GUI then takes its messages in, as a frame does.
void pressAndRelease(World& world, platform::Point at, int button);

// A left click on the middle of the button, as pressAndRelease gives it.
void clickButton(World& world, const platform::PushButton& button);

// A key pressed and let go, handed to the World's key handlers.
void pressKey(World& world, int key);
