// Texts on the map: kept while its layers draw, then drawn over the symbols on plates, each where no other lies.
#include "screen/map_text.h"

#include "platform/font.h"
#include "shell/world.h"

#include <algorithm>
#include <cmath>

namespace {

// Above this luminance black contrasts more with a colour than white does.
constexpr float kLightColour = 0.179f;

// How much of the ground the plate hides: enough that even the lightest snow under a
// dark plate, or the darkest forest under a light one, leaves the inks at 4.5 : 1.
constexpr float kPlateAlpha = 0.85f;
// The plate reaches past the outline at the ends of a line; lines stack edge to edge.
constexpr int kPlateMarginX = 2;

// A reading beside the pointer starts this far to its side and this far above it.
constexpr int kPointerReadoutOffset = 10;
constexpr int kPointerReadoutRise = 12;

// An ink keeps this contrast with its plate over the worst ground: white under a dark
// plate, black under a light one.
constexpr float kInkContrast = 5.0f;

float linear(float channel)
{
    return channel <= 0.03928f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float luminance(platform::Colorf colour)
{
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

float contrast(float a, float b)
{
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// The colour moved part of the way towards the grey level target (0 black, 1 white).
platform::Colorf mixed(platform::Colorf c, float target, float part)
{
    const auto mix = [&](float channel) { return channel + (target - channel) * part; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

bool overlaps(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The box moved down below every box already taken this frame that it would lie on. Each
// move passes one taken box for good, so there are at most as many moves as boxes.
platform::Rect freePlace(const World& world, platform::Rect box)
{
    const int taken = world.mapTextBoxCount;
    for (int moves = 0; moves < taken; ++moves) {
        bool moved = false;
        for (int k = 0; k < taken; ++k) {
            const platform::Rect& other = world.mapTextBoxes[static_cast<std::size_t>(k)];
            if (overlaps(box, other)) {
                box = box.translated(0, other.bottom - box.top);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    return box;
}

void take(World& world, const platform::Rect& box)
{
    if (world.mapTextBoxCount >= static_cast<int>(world.mapTextBoxes.size()))
        return;
    world.mapTextBoxes[static_cast<std::size_t>(world.mapTextBoxCount)] = box;
    ++world.mapTextBoxCount;
}

// The text at its free place: the plate, the outline one pixel to each side, the text.
void drawPlaced(World& world, const platform::Font& font, std::string_view text, platform::Point pen,
                platform::Colorf colour)
{
    const platform::Rect wanted = mapTextBox(font, text, pen);
    if (text.empty() || wanted.height() <= 0)
        return;  // nothing to show, nothing to take room for
    const platform::Rect box = freePlace(world, wanted);
    take(world, box);
    pen.y += box.top - wanted.top;
    drawTextPlate(world, box, colour);
    const platform::Colorf outline = mapTextOutline(colour);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        font.drawText(static_cast<float>(pen.x + dx), static_cast<float>(pen.y + dy), text, outline);
    font.drawText(static_cast<float>(pen.x), static_cast<float>(pen.y), text, mapTextInk(colour));
}

platform::Rect viewportOf(const World& world) { return {0, 0, world.viewportWidth, world.windowHeight}; }

// As much of the text as the label holds, cut before a character rather than inside one.
void copyText(MapLabel& label, std::string_view text)
{
    std::size_t length = std::min(text.size(), label.text.size() - 1);
    const auto continuation = [&](std::size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    while (length < text.size() && length > 0 && continuation(length))
        --length;
    std::copy_n(text.data(), length, label.text.data());
    label.text[length] = '\0';
}

// Keeps the text for the label pass; a text with nothing in view, or past a full frame,
// is dropped.
void keep(World& world, const platform::Font& font, std::string_view text, platform::Point pen,
          platform::Colorf colour)
{
    if (text.empty() || world.mapLabelCount >= static_cast<int>(world.mapLabels.size()) ||
        !overlaps(mapTextBox(font, text, pen), viewportOf(world)))
        return;
    MapLabel& label = world.mapLabels[static_cast<std::size_t>(world.mapLabelCount)];
    copyText(label, text);
    label.pen = pen;
    label.colour = colour;
    label.font = &font;
    ++world.mapLabelCount;
}

}  // namespace

platform::Colorf mapTextOutline(platform::Colorf colour)
{
    const float v = luminance(colour) > kLightColour ? 0.0f : 1.0f;
    return {v, v, v, colour.a};
}

platform::Colorf mapTextInk(platform::Colorf colour)
{
    const float plate = mapTextOutline(colour).r;
    // The plate at its palest: over white ground when dark, over black when light.
    const float worstPlate = linear(plate == 0.0f ? 1.0f - kPlateAlpha : kPlateAlpha);
    const float opposite = 1.0f - plate;
    if (contrast(luminance(colour), worstPlate) >= kInkContrast)
        return colour;
    // Halve the step towards the opposite of the plate until the ink reads.
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step < 12; ++step) {
        const float part = (low + high) / 2.0f;
        if (contrast(luminance(mixed(colour, opposite, part)), worstPlate) >= kInkContrast)
            high = part;
        else
            low = part;
    }
    return mixed(colour, opposite, high);
}

void drawTextPlate(World& world, const platform::Rect& box, platform::Colorf ink)
{
    const platform::Colorf outline = mapTextOutline(ink);
    world.gc.fillRect(platform::Rectf(box), {outline.r, outline.g, outline.b, kPlateAlpha * ink.a});
}

platform::Rect mapTextBox(const platform::Font& font, std::string_view text, platform::Point pen)
{
    const platform::Size size = font.getTextSize(text);
    const int top = pen.y - font.getAscent();
    return {pen.x - kPlateMarginX, top, pen.x + size.width + kPlateMarginX, top + size.height};
}

void drawMapText(World& world, const platform::Font& font, std::string_view text, int x, int y,
                 platform::Colorf colour)
{
    keep(world, font, text, World::textPen(font, text, x, y, false), colour);
}

void drawMapTextCentered(World& world, const platform::Font& font, std::string_view text, int x, int y,
                         platform::Colorf colour)
{
    keep(world, font, text, World::textPen(font, text, x, y, true), colour);
}

void drawMapTextBelow(World& world, const platform::Font& font, std::string_view text, int x, int top,
                      platform::Colorf colour)
{
    keep(world, font, text, {x - font.getTextSize(text).width / 2, top + font.getAscent()}, colour);
}

void drawPointerReadout(World& world, std::string_view text, platform::Colorf colour)
{
    const platform::Font& font = world.font;
    const platform::Rect viewport = viewportOf(world);
    platform::Point pen =
        World::textPen(font, text, world.mouseX + kPointerReadoutOffset, world.mouseY - kPointerReadoutRise, false);
    if (mapTextBox(font, text, pen).right > viewport.right)
        pen.x = world.mouseX - kPointerReadoutOffset - font.getTextSize(text).width;
    // Over the map's top edge, or left of it in a viewport too narrow for the reading.
    const platform::Rect box = mapTextBox(font, text, pen);
    pen.x += std::max(0, viewport.left - box.left);
    pen.y += std::max(0, viewport.top - box.top);
    keep(world, font, text, pen, colour);
}

void drawMapLabels(World& world)
{
    for (int k = 0; k < world.mapLabelCount; ++k) {
        const MapLabel& label = world.mapLabels[static_cast<std::size_t>(k)];
        drawPlaced(world, *label.font, label.text.data(), label.pen, label.colour);
    }
    world.mapLabelCount = 0;
}

void clearMapTextBoxes(World& world)
{
    world.mapTextBoxCount = 0;
    world.mapLabelCount = 0;
}
