// A text of a HUD panel with its place and colour.
#pragma once

#include "platform/geometry.h"

#include <string>

namespace platform {
class Font;
}

struct PanelText {
    std::string text;
    int x = 0;  // window pixels, the top of the line
    int y = 0;
    platform::Colorf colour;
    const platform::Font* font = nullptr;  // none: the panel's own font
};
