// Texts on the map: kept while the layers draw, then drawn over the symbols on plates, whole in view, clear of the boxes over the map and of each other.
#include "screen/map_text.h"

#include "platform/font.h"
#include "screen/hover_box.h"
#include "screen/hud_layers.h"
#include "screen/hud_panels.h"
#include "screen/screen_rects.h"
#include "shell/world.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

// Above this luminance black contrasts more with a colour than white does.
constexpr float kLightColour = 0.179f;

// How much of the ground the plate hides: enough that even the lightest snow under a
// dark plate, or the darkest forest under a light one, leaves the inks at 4.5 : 1.
constexpr float kPlateAlpha = 0.85f;
// The plate reaches past the outline at the ends of a line; lines stack edge to edge.
constexpr int kPlateMarginX = 2;

// Between two stacks of texts, or a stack and a text of its own, a strip of ground this
// wide shows: wider than the gap round the aiming point inside a stack, so that two
// stacks read as two.
constexpr int kStackGap = 6;

// Between the columns of a stack set in more than one.
constexpr int kColumnGap = 2;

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

// The boxes a label pass keeps its stacks clear of: the hover box, the head-up display's
// boxes over the map, the strip under the notice bar, the texts of the frame's earlier
// passes, then each stack of the pass as it is placed.
constexpr std::size_t kTakenBoxes = 1 + kHudAreas + 1 + 2 * kMapLabels;

// A stack is placed in the part of the map's view that the map covers (mapPart) or, where
// that has no room left for it, in the whole view.
struct Placement {
    platform::Rect mapPart;
    platform::Rect whole;
    std::array<platform::Rect, kTakenBoxes> taken{};
    int count = 0;
};

void markTaken(Placement& pass, const platform::Rect& box)
{
    if (box.width() <= 0 || box.height() <= 0 || pass.count >= static_cast<int>(pass.taken.size()))
        return;
    pass.taken[static_cast<std::size_t>(pass.count)] = box;
    ++pass.count;
}

// The part of the map's view that the map covers: scrolled to an edge, the view shows the
// empty space beyond it, where no text of the map belongs. The whole view without a map.
platform::Rect mapCovered(const World& world)
{
    const platform::Rect whole = mapView(world);
    const auto edge = [&world](int cells, int viewCell, float offset) {
        return (cells - viewCell) * world.tileSize + static_cast<int>(offset);
    };
    const platform::Rect covered{std::max(whole.left, edge(0, world.viewCol, world.viewOffsetX)),
                                 std::max(whole.top, edge(0, world.viewRow, world.viewOffsetY)),
                                 std::min(whole.right, edge(world.mapWidth, world.viewCol, world.viewOffsetX)),
                                 std::min(whole.bottom, edge(world.mapHeight, world.viewRow, world.viewOffsetY))};
    return covered.width() > 0 && covered.height() > 0 ? covered : whole;
}

Placement placementOf(const World& world)
{
    Placement pass{mapCovered(world), mapView(world)};
    markTaken(pass, hoverBoxArea(world));
    for (const platform::Rect& area : hudAreasOverMap(world))
        markTaken(pass, area);
    // A line fits between the notice bar and the window's edge, but there it lies below the
    // boxes on the window's frame: a stack at the bottom edge rises above them instead.
    const platform::Rect bar = noticeBarArea(world);
    markTaken(pass, {bar.left, bar.bottom, bar.right, pass.whole.bottom});
    for (int k = 0; k < world.mapTextBoxCount; ++k)
        markTaken(pass, world.mapTextBoxes[static_cast<std::size_t>(k)]);
    return pass;
}

// A run of rows, from first up to end.
struct Rows {
    int first = 0;
    int end = 0;
};

// The top nearest to the box's own at which it lies in the rows from top down to bottom,
// clear of every taken box in its columns; the lower one where two are as near. None where
// no gap in those columns is tall enough.
std::optional<int> nearestFreeTop(const Placement& pass, const platform::Rect& box, int top, int bottom)
{
    std::array<Rows, kTakenBoxes> column{};
    std::size_t rows = 0;
    for (int k = 0; k < pass.count; ++k) {
        const platform::Rect& other = pass.taken[static_cast<std::size_t>(k)];
        if (other.left < box.right && box.left < other.right)
            column[rows++] = {other.top, other.bottom};
    }
    std::sort(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(rows),
              [](const Rows& a, const Rows& b) { return a.first < b.first; });
    std::optional<int> best;
    const auto consider = [&](int first, int end) {
        if (end - first < box.height())
            return;
        const int place = std::clamp(box.top, first, end - box.height());
        const int distance = std::abs(place - box.top);
        if (!best || distance < std::abs(*best - box.top) || (distance == std::abs(*best - box.top) && place > *best))
            best = place;
    };
    int free = top;
    for (std::size_t k = 0; k < rows; ++k) {
        consider(free, column[k].first);
        free = std::max(free, column[k].end);
    }
    consider(free, bottom);
    return best;
}

// Labels given the same point of the map are lines of one stack.
bool sameStack(const MapLabel& a, const MapLabel& b) { return a.stack && b.stack && *a.stack == *b.stack; }

platform::Rect wantedBox(const MapLabel& label)
{
    const platform::Rect wanted = mapTextBox(*label.font, label.text.data(), label.pen);
    // A text the font gives no height takes no room: an empty box lies on nothing.
    return wanted.height() > 0 ? wanted : platform::Rect{};
}

// The labels of one stack that take room, in the order given.
struct Stack {
    std::array<int, kMapLabels> labels{};
    int count = 0;
};

bool sameLine(const MapLabel& a, const MapLabel& b)
{
    return a.pen == b.pen && a.font == b.font && a.colour == b.colour &&
           std::string_view(a.text.data()) == std::string_view(b.text.data());
}

// Whether the group of count lines starting at the stack's k-th label is written, line for
// line, as the one starting at its j-th.
bool sameGroup(const World& world, const Stack& stack, int j, int k, int count)
{
    const auto label = [&](int at) -> const MapLabel& {
        return world.mapLabels[static_cast<std::size_t>(stack.labels[static_cast<std::size_t>(at)])];
    };
    for (int line = 0; line < count; ++line) {
        if (!sameLine(label(j + line), label(k + line)))
            return false;
    }
    return true;
}

// Whether the group of count lines at the end of the stack is found line for line among
// the stack's lines before it: then it adds nothing to them.
bool repeatsAGroup(const World& world, const Stack& stack, int count)
{
    const int start = stack.count - count;
    for (int j = 0; j + count <= start; ++j) {
        if (sameGroup(world, stack, j, start, count))
            return true;
    }
    return false;
}

// The labels of the stack whose first label is the first-th, each marked as laid out, but
// for a group of lines found line for line among those before it, which is left out: units
// that fire at one point alike write it once. A group is a run of lines, each wanted below
// the one before, as one layer writes its lines down the stack.
Stack stackFrom(const World& world, int first, std::array<bool, kMapLabels>& laidOut)
{
    const MapLabel& head = world.mapLabels[static_cast<std::size_t>(first)];
    Stack stack;
    int group = 0;  // lines in the group that ends the stack
    const MapLabel* previous = nullptr;
    for (int k = first; k < world.mapLabelCount; ++k) {
        const MapLabel& label = world.mapLabels[static_cast<std::size_t>(k)];
        if (k != first && !sameStack(head, label))
            continue;
        laidOut[static_cast<std::size_t>(k)] = true;
        if (wantedBox(label).height() <= 0)
            continue;
        if (previous && label.pen.y <= previous->pen.y) {
            if (repeatsAGroup(world, stack, group))
                stack.count -= group;
            group = 0;
        }
        stack.labels[static_cast<std::size_t>(stack.count++)] = k;
        ++group;
        previous = &label;
    }
    if (repeatsAGroup(world, stack, group))
        stack.count -= group;
    return stack;
}

// The stack's lines in one column: each where its layer wanted it or, where it would lie
// on a line of the stack before it, below that one, so the lines stand in their order.
void layOutColumn(const World& world, const Stack& stack, std::array<platform::Rect, kMapLabels>& column)
{
    for (int k = 0; k < stack.count; ++k) {
        const auto at = static_cast<std::size_t>(stack.labels[static_cast<std::size_t>(k)]);
        platform::Rect box = wantedBox(world.mapLabels[at]);
        // Each move passes a line of the stack for good, downwards.
        for (bool moved = true; moved;) {
            moved = false;
            for (int j = 0; j < k; ++j) {
                const platform::Rect& line = column[static_cast<std::size_t>(stack.labels[static_cast<std::size_t>(j)])];
                if (overlaps(box, line)) {
                    box = box.translated(0, line.bottom - box.top);
                    moved = true;
                }
            }
        }
        column[at] = box;
    }
}

platform::Rect boxRound(const Stack& stack, const std::array<platform::Rect, kMapLabels>& boxes)
{
    platform::Rect round;
    for (int k = 0; k < stack.count; ++k)
        round = united(round, boxes[static_cast<std::size_t>(stack.labels[static_cast<std::size_t>(k)])]);
    return round;
}

// The stack's lines, laid out in one column, set in columns of at most rows lines side by
// side, the first on the left, each column as wide as the widest line and starting at the
// stack's top.
void setInColumns(const Stack& stack, int rows, const std::array<platform::Rect, kMapLabels>& column,
                  std::array<platform::Rect, kMapLabels>& boxes)
{
    const platform::Rect whole = boxRound(stack, column);
    for (int k = 0; k < stack.count; ++k) {
        const int part = k / rows;
        const platform::Rect& head = column[static_cast<std::size_t>(stack.labels[static_cast<std::size_t>(part * rows)])];
        const auto at = static_cast<std::size_t>(stack.labels[static_cast<std::size_t>(k)]);
        boxes[at] = column[at].translated(part * (whole.width() + kColumnGap), whole.top - head.top);
    }
}

void moveStack(const Stack& stack, int dx, int dy, std::array<platform::Rect, kMapLabels>& boxes)
{
    for (int k = 0; k < stack.count; ++k) {
        platform::Rect& box = boxes[static_cast<std::size_t>(stack.labels[static_cast<std::size_t>(k)])];
        box = box.translated(dx, dy);
    }
}

// How far a place lies from the one wanted, across and down together.
int moveLength(const platform::Rect& from, const platform::Rect& to)
{
    return std::abs(to.left - from.left) + std::abs(to.top - from.top);
}

// The box in its own columns, up or down, whichever is the shorter way, to the nearest place
// in the view clear of every box taken; where its columns have no such room, the nearest
// such place beside a taken box, nearer columns first.
std::optional<platform::Rect> nearestFreePlace(const Placement& pass, const platform::Rect& view,
                                               const platform::Rect& box)
{
    if (const std::optional<int> top = nearestFreeTop(pass, box, view.top, view.bottom))
        return box.translated(0, *top - box.top);
    std::array<int, 2 * kTakenBoxes> lefts{};
    std::size_t count = 0;
    for (int k = 0; k < pass.count; ++k) {
        const platform::Rect& other = pass.taken[static_cast<std::size_t>(k)];
        lefts[count++] = other.right;
        lefts[count++] = other.left - box.width();
    }
    const auto across = [&](int left) { return std::abs(left - box.left); };
    std::sort(lefts.begin(), lefts.begin() + static_cast<std::ptrdiff_t>(count),
              [&](int a, int b) { return across(a) < across(b); });
    std::optional<platform::Rect> best;
    for (std::size_t k = 0; k < count && (!best || across(lefts[k]) < moveLength(box, *best)); ++k) {
        const platform::Rect beside = keptInside(box.translated(lefts[k] - box.left, 0), view);
        const std::optional<int> top = nearestFreeTop(pass, beside, view.top, view.bottom);
        if (!top)
            continue;
        const platform::Rect place = beside.translated(0, *top - beside.top);
        if (!best || moveLength(box, place) < moveLength(box, *best))
            best = place;
    }
    return best;
}

// The stack's place taken with a strip of ground round it, so that two stacks read as two.
void takeStackPlace(Placement& pass, const platform::Rect& place)
{
    markTaken(pass, {place.left - kStackGap, place.top - kStackGap, place.right + kStackGap, place.bottom + kStackGap});
}

// The stack moved whole inside the view, then to the nearest place there that lies on no
// box taken. A stack taller than any room left is set in two columns, or three, and so on,
// as long as it is no wider than the view. False where the view has no room for it.
bool placeInView(Placement& pass, const platform::Rect& view, const Stack& stack,
                 const std::array<platform::Rect, kMapLabels>& column, std::array<platform::Rect, kMapLabels>& boxes)
{
    for (int columns = 1, rows = stack.count + 1; rows > 1; ++columns) {
        const int fewer = (stack.count + columns - 1) / columns;
        if (fewer == rows)
            continue;
        rows = fewer;
        setInColumns(stack, rows, column, boxes);
        const platform::Rect block = boxRound(stack, boxes);
        if (block.width() > view.width())
            return false;
        if (const std::optional<platform::Rect> place = nearestFreePlace(pass, view, keptInside(block, view))) {
            moveStack(stack, place->left - block.left, place->top - block.top, boxes);
            takeStackPlace(pass, *place);
            return true;
        }
    }
    return false;
}

// Where the stack's lines go: on the map where it has room (placeInView), or else in the
// view beside it, as a small map far out can lie almost wholly under the boxes over it. In
// a view with no room for it at all it goes in one column below every box, past the view's
// bottom edge, rather than on another text.
void placeStack(Placement& pass, const Stack& stack, const std::array<platform::Rect, kMapLabels>& column,
                std::array<platform::Rect, kMapLabels>& boxes)
{
    if (stack.count == 0 || placeInView(pass, pass.mapPart, stack, column, boxes) ||
        placeInView(pass, pass.whole, stack, column, boxes))
        return;
    setInColumns(stack, stack.count, column, boxes);
    const platform::Rect block = boxRound(stack, boxes);
    const platform::Rect inside = keptInside(block, pass.whole);
    const int top =
        nearestFreeTop(pass, inside, pass.whole.top, std::numeric_limits<int>::max() / 2).value_or(inside.top);
    moveStack(stack, inside.left - block.left, top - block.top, boxes);
    takeStackPlace(pass, inside.translated(0, top - inside.top));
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

// Keeps the text for the label pass; a text past a full frame is dropped, and so is a text
// of its own with nothing in view or a line of a stack whose point is out of view: a stack
// is drawn whole or not at all.
void keep(World& world, const platform::Font& font, std::string_view text, platform::Point pen,
          platform::Colorf colour, std::optional<platform::Point> stack = std::nullopt)
{
    const platform::Rect view = mapView(world);
    const bool inView = stack ? view.contains(*stack) : overlaps(mapTextBox(font, text, pen), view);
    if (text.empty() || world.mapLabelCount >= static_cast<int>(world.mapLabels.size()) || !inView)
        return;
    MapLabel& label = world.mapLabels[static_cast<std::size_t>(world.mapLabelCount)];
    copyText(label, text);
    label.pen = pen;
    label.colour = colour;
    label.font = &font;
    label.stack = stack;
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

void drawMapTextBelow(World& world, const platform::Font& font, std::string_view text, platform::Point stack,
                      int top, platform::Colorf colour)
{
    keep(world, font, text, {stack.x - font.getTextSize(text).width / 2, top + font.getAscent()}, colour, stack);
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
    Placement pass = placementOf(world);
    std::array<platform::Rect, kMapLabels> column{};
    std::array<platform::Rect, kMapLabels> boxes{};
    std::array<bool, kMapLabels> laidOut{};
    for (int first = 0; first < world.mapLabelCount; ++first) {
        if (laidOut[static_cast<std::size_t>(first)])
            continue;
        const Stack stack = stackFrom(world, first, laidOut);
        layOutColumn(world, stack, column);
        placeStack(pass, stack, column, boxes);
    }
    for (int k = 0; k < world.mapLabelCount; ++k) {
        const platform::Rect& box = boxes[static_cast<std::size_t>(k)];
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
