// The layers of one battle frame: the view they share, then the map, deployment, object and marker layers in drawing order.
#pragma once

#include "platform/geometry.h"
#include "screen/battle_camera.h"
#include "screen/screen_view.h"

class World;

// What the layers of one battle frame share, computed once at its start.
struct FrameView {
    ScreenView view;
    VisibleCells cells;
    platform::Colorf shade;  // ambient light x 0.5: smoke, plumes and sprite effects
    bool cellMode = false;   // zoomed in past World::mapModeDistance: terrain cell by cell
    float symbolScale = 1.0f;
    float smallScale = 1.0f;
    bool closeZoom = false;  // zoom level 6 and closer

    static FrameView of(const World& world);
    // Screen point of cell (column, row)'s top-left corner, relative to the view.
    platform::Pointf cellCorner(const World& world, int relativeColumn, int relativeRow) const;
};

// The map's top-left corner on the screen.
platform::Pointf mapOrigin(const World& world);

// ---- Map layers, under every object (screen/map_layers.cpp) -----------------------
// The grid-marker colours of the obstacle kinds for this frame.
void setObstacleMarkerColours(World& world);
// The elevation image, the terrain cell by cell or the terrain image, with the obstacles
// side A knows of; then, unless in elevation mode, the line-of-sight map.
void drawMapLayer(World& world, const FrameView& frame);
// Lines every 1,000 m from the map's top-left corner, labelled from "00".
void drawCoordinateGrid(World& world);
void drawCraters(World& world, const FrameView& frame);

// ---- Deployment (screen/deployment_overlay.cpp) -----------------------------------
// Blinks the zone arrows at the start of deployment (real time); shown outside it.
void updateZoneBlink(World& world);
// Both sides' zones with the direction arrows of the mission and the zone's label.
void drawDeploymentZones(World& world);

// ---- Objects, effects and markers (screen/map_objects.cpp) -------------------------
void drawObjectivesAndReferencePoints(World& world);
void drawGroundEffects(World& world, const FrameView& frame);
// Units below and above the cells' trees and roofs, formations, wrecks, smoke, tracers,
// sprite and cell effects.
void drawBattlefieldObjects(World& world, const FrameView& frame);
// Flights, fire missions and artillery warnings, with the map information on.
void drawSupportMarkers(World& world);
// Drifting flares, flying aircraft and the picked waypoint, above the order overlays.
void drawLateLayer(World& world, const FrameView& frame);
// The upper-object pieces (trees, roofs) of the visible cells.
void drawUpperPieces(World& world, const FrameView& frame);
