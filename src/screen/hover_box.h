// The hover box over the map: the rows of what lies under the pointer, and where the box stands.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <string>

class World;

struct HoverBox {
    bool shown = false;
    int x = 0;  // window pixels, before the box is kept inside the viewport
    int y = 0;
    std::string first;
    std::string second;
    std::string third;
    std::array<std::string, 6> lines{};
};

// The box of the formation, else the unit, else the aircraft under the pointer; none
// while a panel, the command menu or a help page is open, or when details are open for
// another object than the hovered one.
HoverBox hoverBoxOf(const World& world);

// Where the hover box stands this frame, its border included; an empty box while none is
// shown. The map's labels keep clear of it.
platform::Rect hoverBoxArea(const World& world);
