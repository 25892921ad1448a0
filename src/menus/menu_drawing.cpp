#include "menus/menu_drawing.h"

#include "screen/hud_colours.h"
#include "shell/world.h"

namespace {

constexpr platform::Colorf kPanelTop = menuColour(169, 169, 169, 255);
constexpr const char* kEllipsis = "...";

// The longest start of the text that fits with the ellipsis after it.
std::string cutToWidth(const platform::Font& font, const std::string& text, int maxWidth)
{
    std::string cut = text;
    while (!cut.empty() && font.getTextSize(cut + kEllipsis).width > maxWidth) {
        // One whole character at a time: its UTF-8 continuation bytes, then its first byte.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
            cut.pop_back();
        if (!cut.empty())
            cut.pop_back();
    }
    return cut + kEllipsis;
}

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

const platform::Font& fittingFont(World& world, std::initializer_list<std::string> texts, int maxWidth)
{
    for (const std::string& text : texts) {
        if (world.font.getTextSize(text).width > maxWidth && !world.fontSmall.isNull())
            return world.fontSmall;
    }
    return world.font;
}

void drawFittedLine(World& world, const platform::Font& font, const std::string& text, int x, int y, int maxWidth,
                    platform::Colorf colour)
{
    const int lower = (world.font.getHeight() - font.getHeight()) / 2;
    const std::string shown = font.getTextSize(text).width <= maxWidth ? text : cutToWidth(font, text, maxWidth);
    world.drawTextColored(font, shown, x, y + lower, colour);
}

void drawTextFitted(World& world, const std::string& text, int x, int y, int maxWidth, platform::Colorf colour)
{
    drawFittedLine(world, fittingFont(world, {text}, maxWidth), text, x, y, maxWidth, colour);
}
