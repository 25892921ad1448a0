// The side panel's gauges and information boxes, the map information box, the frame rate and the pause veil: the head-up display's layers around the large panel.
#pragma once

#include "platform/geometry.h"
#include "screen/panel_text.h"

#include <string>
#include <vector>

struct MapCell;
class World;

// The zoom level between the side panel's "-" and "+".
void drawZoomGauge(World& world);
// The cell under the pointer: place, height, terrain values, a known obstacle,
// contamination, smoke and fire. Only over the map with no panel or help open.
void drawMapInformationBox(World& world);
// Where that box stands, and where it stands this frame (empty while it is not shown).
platform::Rect mapInformationBoxFrame(const World& world);
platform::Rect mapInformationBoxArea(const World& world);
// Its texts for the cell at (column, row), in the small font, each cut to the box.
std::vector<PanelText> mapInformationTexts(const World& world, const MapCell& cell, int column, int row);
// The battle clock, mission and weather, and in deployment what is left to place.
void drawSideInformationBox(World& world);
void drawFrameRate(World& world);
// Its box while the frame rate is shown; empty otherwise.
platform::Rect frameRateArea(const World& world);
// While paused the whole window is darkened, side panel and help included.
void drawPauseVeil(World& world);

// The map information box's last line: smoke side A knows of with its strength, and a
// fire whoever knows of it ("OBSCURANTS (40), FIRE", "FIRE", ...); empty for neither.
std::string cellObscurantsText(const MapCell& cell);
