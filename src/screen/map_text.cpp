// Texts on the map: kept while the layers draw, then drawn over the symbols on plates, whole in view, none on another.
#include "screen/map_text.h"

#include "platform/font.h"
#include "screen/hover_box.h"
#include "shell/world.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// The box moved the least way that puts it whole inside the view; one wider or taller than
// the view keeps its left or top edge in it.
platform::Rect keptInside(const platform::Rect& box, const platform::Rect& view)
{
    const int dx = std::max(view.left - box.left, std::min(0, view.right - box.right));
    const int dy = std::max(view.top - box.top, std::min(0, view.bottom - box.bottom));
    return box.translated(dx, dy);
}

// One label pass: the boxes its texts take as they are placed, one per label, and what they
// keep clear of: the map's view, the hover box and the texts of the frame's earlier passes.
struct Placement {
    const World& world;
    platform::Rect view;
    platform::Rect hoverBox;
    std::array<platform::Rect, kMapLabels> boxes{};
    int count = 0;
};

// The first box that stays put which the box would lie on: the hover box, or a text of an
// earlier pass.
const platform::Rect* coveredFixed(const Placement& pass, const platform::Rect& box)
{
    if (overlaps(box, pass.hoverBox))
        return &pass.hoverBox;
    for (int k = 0; k < pass.world.mapTextBoxCount; ++k) {
        const platform::Rect& other = pass.world.mapTextBoxes[static_cast<std::size_t>(k)];
        if (overlaps(box, other))
            return &other;
    }
    return nullptr;
}

// The first box the box would lie on, a text of this pass placed before it included.
const platform::Rect* covered(const Placement& pass, const platform::Rect& box)
{
    if (const platform::Rect* fixed = coveredFixed(pass, box))
        return fixed;
    for (int k = 0; k < pass.count; ++k) {
        if (overlaps(box, pass.boxes[static_cast<std::size_t>(k)]))
            return &pass.boxes[static_cast<std::size_t>(k)];
    }
    return nullptr;
}

// The box moved down, or up, past every box it would lie on that the finder names. Each
// move passes one box for good, so there are no more moves than boxes.
template <class Finder>
platform::Rect movedPast(const Placement& pass, platform::Rect box, bool down, Finder finder)
{
    const int boxes = pass.world.mapTextBoxCount + pass.count + 1;
    for (int moves = 0; moves < boxes; ++moves) {
        const platform::Rect* other = finder(pass, box);
        if (!other)
            break;
        box = box.translated(0, down ? other->bottom - box.top : other->top - box.bottom);
    }
    return box;
}

// Lifts the pass's k-th text to end at bottom, above the boxes that stay put, and in turn
// every text of the pass it then lies on, so a stack rising off the view's bottom edge
// keeps its order. False where one of them finds no room below the view's top edge.
bool lift(Placement& pass, int k, int bottom)
{
    platform::Rect& box = pass.boxes[static_cast<std::size_t>(k)];
    const platform::Rect risen =
        movedPast(pass, box.translated(0, std::min(0, bottom - box.bottom)), false, coveredFixed);
    if (risen.top < pass.view.top)
        return false;
    if (risen.top == box.top)
        return true;
    box = risen;
    for (int j = 0; j < pass.count; ++j) {
        if (j != k && overlaps(box, pass.boxes[static_cast<std::size_t>(j)]) && !lift(pass, j, box.top))
            return false;
    }
    return true;
}

// The lowest place for the box in the view, clear of the boxes that stay put, with the
// texts of the pass it would lie on lifted above it; none, and nothing moved, where the
// view has no room left for them all.
std::optional<platform::Rect> floorPlace(Placement& pass, const platform::Rect& box)
{
    const platform::Rect floor =
        movedPast(pass, box.translated(0, pass.view.bottom - box.bottom), false, coveredFixed);
    if (floor.top < pass.view.top)
        return std::nullopt;
    const std::array<platform::Rect, kMapLabels> before = pass.boxes;
    for (int j = 0; j < pass.count; ++j) {
        if (overlaps(floor, pass.boxes[static_cast<std::size_t>(j)]) && !lift(pass, j, floor.top)) {
            pass.boxes = before;
            return std::nullopt;
        }
    }
    return floor;
}

// Where the next label's box goes: kept whole inside the view, then below every text it
// would lie on. Where the view's bottom edge leaves no room below, it takes the lowest
// place and lifts the texts it would lie on, so a stack at the bottom edge grows upwards
// in its order; only in a view with no room left does it run past the bottom edge.
void place(Placement& pass, const platform::Rect& wanted)
{
    const platform::Rect inside = keptInside(wanted, pass.view);
    platform::Rect box = movedPast(pass, inside, true, covered);
    if (box.bottom > pass.view.bottom)
        box = floorPlace(pass, inside).value_or(box);
    pass.boxes[static_cast<std::size_t>(pass.count)] = box;
    ++pass.count;
}

void take(World& world, const platform::Rect& box)
{
    if (world.mapTextBoxCount >= static_cast<int>(world.mapTextBoxes.size()))
        return;
    world.mapTextBoxes[static_cast<std::size_t>(world.mapTextBoxCount)] = box;
    ++world.mapTextBoxCount;
}

// The text in its box: the plate, the outline one pixel to each side, the text.
void drawPlaced(World& world, const MapLabel& label, const platform::Rect& box)
{
    const platform::Font& font = *label.font;
    const std::string_view text = label.text.data();
    const platform::Rect wanted = mapTextBox(font, text, label.pen);
    const platform::Point pen{label.pen.x + box.left - wanted.left, label.pen.y + box.top - wanted.top};
    drawTextPlate(world, box, label.colour);
    const platform::Colorf outline = mapTextOutline(label.colour);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        font.drawText(static_cast<float>(pen.x + dx), static_cast<float>(pen.y + dy), text, outline);
    font.drawText(static_cast<float>(pen.x), static_cast<float>(pen.y), text, mapTextInk(label.colour));
}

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
        !overlaps(mapTextBox(font, text, pen), mapView(world)))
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

platform::Rect mapView(const World& world) { return {0, 0, world.viewportWidth, world.windowHeight}; }

platform::Rect keptInMapView(const World& world, const platform::Rect& box) { return keptInside(box, mapView(world)); }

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
    platform::Point pen =
        World::textPen(font, text, world.mouseX + kPointerReadoutOffset, world.mouseY - kPointerReadoutRise, false);
    if (mapTextBox(font, text, pen).right > mapView(world).right)
        pen.x = world.mouseX - kPointerReadoutOffset - font.getTextSize(text).width;
    // Moved inside the map's view before it is kept: wholly over the map's top edge it would
    // be dropped as out of view.
    const platform::Rect box = mapTextBox(font, text, pen);
    const platform::Rect inside = keptInMapView(world, box);
    keep(world, font, text, {pen.x + inside.left - box.left, pen.y + inside.top - box.top}, colour);
}

void drawMapLabels(World& world)
{
    Placement pass{world, mapView(world), hoverBoxArea(world)};
    for (int k = 0; k < world.mapLabelCount; ++k) {
        const MapLabel& label = world.mapLabels[static_cast<std::size_t>(k)];
        const platform::Rect wanted = mapTextBox(*label.font, label.text.data(), label.pen);
        // A text the font gives no height takes no room: an empty box lies on nothing.
        place(pass, wanted.height() > 0 ? wanted : platform::Rect{});
    }
    for (int k = 0; k < world.mapLabelCount; ++k) {
        const platform::Rect& box = pass.boxes[static_cast<std::size_t>(k)];
        if (box.height() <= 0)
            continue;
        take(world, box);
        drawPlaced(world, world.mapLabels[static_cast<std::size_t>(k)], box);
    }
    world.mapLabelCount = 0;
}

void clearMapTextBoxes(World& world)
{
    world.mapTextBoxCount = 0;
    world.mapLabelCount = 0;
}
