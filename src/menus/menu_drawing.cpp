// The menu screens' panel background and shadowed panel text.
#include "menus/menu_drawing.h"

#include "screen/hud_colours.h"
#include "shell/world.h"

namespace {

constexpr platform::Colorf kPanelTop = menuColour(169, 169, 169, 255);

}  // namespace

void drawMenuPanel(World& world, int x1, int y1, int x2, int y2, platform::Colorf outline)
{
    world.gc.fillGradient(platform::Rectf(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                          static_cast<float>(y2)),
                          {kPanelTop, kPanelTop, kHudBlack, kHudBlack});
    world.drawRectOutlineInt(x1, y1, x2, y2, outline);
}

void drawPanelText(World& world, const platform::Font& font, const std::string& text, int x, int y)
{
    world.drawTextColored(font, text, x + 1, y + 1, kHudBlack);
    world.drawTextColored(font, text, x, y, kHudWhite);
}
