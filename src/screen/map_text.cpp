// Texts drawn straight on the map, outlined so that they read over any ground.
#include "screen/map_text.h"

#include "shell/world.h"

#include <cmath>

namespace {

// Above this luminance black contrasts more with a colour than white does.
constexpr float kLightColour = 0.179f;

float linear(float channel)
{
    return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// The outline one pixel to each side, then the text over it.
template <class Draw>
void drawOutlined(platform::Colorf colour, Draw draw)
{
    const platform::Colorf outline = mapTextOutline(colour);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        draw(dx, dy, outline);
    draw(0, 0, colour);
}

}  // namespace

platform::Colorf mapTextOutline(platform::Colorf colour)
{
    const float luminance = 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
    const float v = luminance > kLightColour ? 0.0f : 1.0f;
    return {v, v, v, colour.a};
}

void drawMapText(World& world, const platform::Font& font, const std::string& text, int x, int y,
                 platform::Colorf colour)
{
    drawOutlined(colour,
                 [&](int dx, int dy, platform::Colorf c) { world.drawTextColored(font, text, x + dx, y + dy, c); });
}

void drawMapTextCentered(World& world, const platform::Font& font, const std::string& text, int x, int y,
                         platform::Colorf colour)
{
    drawOutlined(colour, [&](int dx, int dy, platform::Colorf c) {
        world.drawTextCenteredColored(font, text, x + dx, y + dy, c);
    });
}
