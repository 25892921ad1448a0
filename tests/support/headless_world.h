#pragma once

#include "shell/world.h"
#include "support/temp_dir.h"

#include <memory>

// A fresh working folder holding the GUI theme and the folders the game writes into.
// With sprites, it also holds data/graphics/resources.xml with small pictures for every
// sprite the drawing primitives and the main menu use; the line sprites are 3 x 32
// white strips anchored at the middle of their bottom edge. The map image sprites name
// the files under data/graphics/temp/ that the game writes.
void prepareGameFolder(TempDir& dir, bool withSprites = false);

// A World on an off-screen window, made in its own game folder (the working directory
// while it lives). Its resources are loaded, so it has its fonts and preferences.
struct HeadlessWorld {
    explicit HeadlessWorld(int width = 800, int height = 600, bool withSprites = true);

    TempDir dir;
    std::unique_ptr<World> world;
};
