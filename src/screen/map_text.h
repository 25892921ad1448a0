// Texts on the map: kept while the layers draw, then drawn over the symbols on plates, whole in view, clear of the boxes over the map and of each other.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

class World;

namespace platform {
class Font;
}

// A label a map layer puts on the map, kept until the frame's label pass draws it over
// the symbols.
struct MapLabel {
    std::array<char, 64> text{};  // ended by 0; a longer text is cut at a whole character
    platform::Point pen;           // the left end of its baseline, where the layer wanted it
    platform::Colorf colour;
    const platform::Font* font = nullptr;
    // The point of the map a stack of lines belongs to; none for a text of its own.
    std::optional<platform::Point> stack;
};

// The labels one frame holds, and the boxes their places take.
inline constexpr std::size_t kMapLabels = 256;

// The colour of the one-pixel outline round a text on the map: black round a light
// colour, white round a dark one, with the text's own alpha.
platform::Colorf mapTextOutline(platform::Colorf colour);

// The ink a text on the map is written in: its colour, or where that would not read on
// its plate, the nearest lighter (on a dark plate) or darker (on a light one) shade of it.
platform::Colorf mapTextInk(platform::Colorf colour);

// A plate in the outline's colour that veils what lies under a text: on it the ink reads
// at 4.5 : 1 over snow as over forest, at night as in full day.
void drawTextPlate(World& world, const platform::Rect& box, platform::Colorf ink);

// The box of a text's line whose baseline starts at pen, with the plate's margin round it.
platform::Rect mapTextBox(const platform::Font& font, std::string_view text, platform::Point pen);

// World::drawTextColored and World::drawTextCenteredColored for a text that lies on the
// map itself, not in a box. The text is kept as a label of the frame and drawn in its
// label pass, over the units and formations standing on it: the plate, the outline, then
// the text. A label wholly off the map's viewport, or one past a full frame, is dropped.
void drawMapText(World& world, const platform::Font& font, std::string_view text, int x, int y,
                 platform::Colorf colour);
void drawMapTextCentered(World& world, const platform::Font& font, std::string_view text, int x, int y,
                         platform::Colorf colour);

// The map's view: the window left of the side panel, where every text on the map lies whole.
platform::Rect mapView(const World& world);

// The box moved the least way that puts it whole inside the map's view: the label pass
// moves each text so, and a text drawn with a box of its own moves its box alike.
platform::Rect keptInMapView(const World& world, const platform::Rect& box);

// Between a marker's edge, outline included, and a label set off it.
inline constexpr int kMapLabelGap = 2;

// A line of the stack of texts that belongs to a point of the map (a target, an
// objective, a unit), centred on the point's x with the top of its line at top. The lines
// given one point are placed together as one block, in the order given, and no other text
// comes among them; the stack is drawn whole while the point is in view, else not. Each
// layer writes its group of lines down the stack (a line wanted no lower than the one
// before starts the next group); a group that repeats an earlier one of the stack line for
// line, as units firing at one point alike write, is drawn once.
void drawMapTextBelow(World& world, const platform::Font& font, std::string_view text, platform::Point stack,
                      int top, platform::Colorf colour);

// A reading that follows the pointer: right of it and a little above, or left of it where
// it would run past the map's view, so the side panel never cuts it.
void drawPointerReadout(World& world, std::string_view text, platform::Colorf colour);

// The label pass: the labels kept so far, a stack's lines as one block and each other
// text as one of its own, in the order their layers gave them. Each block is moved whole
// inside the map's view, then up or down, whichever is the shorter way, to the nearest
// place that lies on none of the boxes taken: the hover box, the head-up display's boxes
// over the map (hudAreasOverMap) and the strip under the notice bar, the texts of the
// frame's earlier passes and the blocks placed before it, with a strip of ground between
// two blocks. Where its columns have no such room it goes to the nearest room beside them,
// and a block taller than any room is set in columns side by side. So a stack at an edge
// stays whole in view and readable, one at the bottom edge rises above the boxes there,
// and two stacks never mix their lines.
// Only a view with no room left for a block puts it below the others, past the bottom edge.
void drawMapLabels(World& world);

// A frame's drawing starts with no text on the map.
void clearMapTextBoxes(World& world);
