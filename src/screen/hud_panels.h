// The first HUD layers: hover box, state panel, message box, notice, gauges and the specification panel, and where the boxes stand.
#pragma once

#include "platform/geometry.h"
#include "screen/panel_text.h"

#include <vector>

class World;

// The state panel and the map information box stand side by side above the notice bar,
// from this far above the window's bottom to this far above it.
inline constexpr int kBottomBoxTopRise = 130;
inline constexpr int kBottomBoxBottomRise = 45;

// The box of the formation, unit or aircraft under the pointer (with a clicked unit's or
// aircraft's details), or else the line-of-sight tool's distance beside the pointer;
// nothing while a panel, the command menu or a help page is open.
void drawHoverBox(World& world);
// At the end of the frame: details stay open only while the pointer stays on the unit or
// aircraft that was clicked.
void closeStaleHoverDetails(World& world);

// The selected unit's state panel at the bottom left of the map; without one "Specs" is
// hidden. While the selection's symbols take its place it is not drawn, so that none of
// its texts shows faintly through their box.
void drawStatePanel(World& world);
// Two or more units, or a formation, are selected: the box of their symbols, drawn with
// the minimap, stands where the state panel would.
bool selectionSymbolsShown(const World& world);
// The box at the bottom left of the map that holds the state panel or the selection's
// symbols, and where it stands while either is shown (empty while neither is).
platform::Rect selectionBoxFrame(const World& world);
platform::Rect selectionBoxArea(const World& world);
// Its texts with their places and colours, each cut to the room before the next column.
std::vector<PanelText> statePanelTexts(const World& world);

// The log box at the top left of the map: the last 5 lines, or 25 while maximised, with
// the row under the pointer lit.
void drawMessageBox(World& world);
platform::Rect messageBoxArea(const World& world);
// The notice bar along the bottom of the map.
void drawNoticeBar(World& world);
platform::Rect noticeBarArea(const World& world);

// The sky, sun and ground of the daylight gauge with the day phase's name, at the top
// right of the map.
void drawDaylightGauge(World& world);
// Both sides' victory pools beside it; side B's stays hidden behind a "?" until the
// battle is decided.
void drawVictoryBars(World& world);
// Where each stands with its label this frame; empty while not drawn.
platform::Rect daylightGaugeArea(const World& world);
platform::Rect victoryBarsArea(const World& world);

// The technical data of World::specsUnit: mobility, protection, sizes and crew, weapon and
// ammunition lists, the chosen pair's data with a range table, and the armour tables.
void drawSpecificationPanel(World& world);
