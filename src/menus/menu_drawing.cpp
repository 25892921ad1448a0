// The menu screens' panel background and the panel text on its plate.
#include "menus/menu_drawing.h"

#include "screen/hud_colours.h"
#include "screen/map_text.h"
#include "shell/world.h"

namespace {

// The fade's top colour: menuColour scales each channel by 1/255, so 169 becomes about 0.66.
constexpr platform::Colorf kPanelTop = menuColour(169, 169, 169, 255);

}  // namespace

void drawMenuPanel(World& world, int x1, int y1, int x2, int y2, platform::Colorf outline)
{
    // The first two of the four colours are kPanelTop and the last two kHudBlack, which makes the
    // vertical fade over the rectangle given by the integer corners.
    world.gc.fillGradient(platform::Rectf(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                          static_cast<float>(y2)),
                          {kPanelTop, kPanelTop, kHudBlack, kHudBlack});
    // The outline is drawn after the fill so the gradient cannot cover it.
    world.drawRectOutlineInt(x1, y1, x2, y2, outline);
}

void drawPanelText(World& world, const platform::Font& font, const std::string& text, int x, int y)
{
    // Empty text draws neither plate nor text.
    if (text.empty())
        return;
    // The plate is the box of the text at the same pen position the text uses, so the two line up.
    // It is drawn first so the text lies on top.
    drawTextPlate(world, mapTextBox(font, text, World::textPen(font, text, x, y, false)), kHudWhite);
    world.drawTextColored(font, text, x, y, kHudWhite);
}
