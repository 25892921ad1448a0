#pragma once

class World;

// A small object that refers to the World, for code that keeps hold of the World rather
// than receiving it (World::selfRef).
struct WorldRef {
    World* world = nullptr;
};
