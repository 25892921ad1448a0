// The rows of the hover box: the label of what lies under the pointer, with a clicked object's details.
#pragma once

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
