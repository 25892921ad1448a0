// One battle-screen frame: the map, its objects and overlays, the map's labels over them, then the head-up display.

#include "screen/battle_frame_layers.h"
#include "screen/hud_colours.h"
#include "screen/hud_layers.h"
#include "screen/hud_panels.h"
#include "screen/map_text.h"
#include "shell/world.h"

#include <algorithm>

FrameView FrameView::of(const World& world)
{
    FrameView frame;
    frame.view = ScreenView::of(world);
    frame.cells = visibleCells(world);
    const float shade = world.ambientLight * 0.5f;
    frame.shade = {shade, shade, shade, 1.0f};
    frame.cellMode = world.zoom > world.mapModeDistance;
    frame.symbolScale = std::max(world.zoom, 4.0f * world.unitScale);
    frame.smallScale = std::max(world.zoom * 0.25f, world.unitScale);
    frame.closeZoom = world.zoomLevel >= 6;
    return frame;
}

platform::Pointf FrameView::cellCorner(const World& world, int relativeColumn, int relativeRow) const
{
    return {static_cast<float>(world.tileSize * relativeColumn) + view.offsetX,
            static_cast<float>(world.tileSize * relativeRow) + view.offsetY};
}

// One battle-screen frame, in every mode of the battle loop: the map and what lies on it,
// bottom layer first, the map's labels over all of it, then the head-up display. It
// changes no simulation state; the view keeps its offset whatever the frame's camera
// shake did.
void World::drawBattleFrame()
{
    gc.clear(kHudBlack);
    clearMapTextBoxes(*this);
    const CameraShake shake(*this);
    setObstacleMarkerColours(*this);
    const FrameView frame = FrameView::of(*this);

    if (!cells.empty()) {
        drawMapLayer(*this, frame);
        drawCoordinateGrid(*this);
        drawCraters(*this, frame);
    }
    updateZoneBlink(*this);
    drawDeploymentZones(*this);

    drawObjectivesAndReferencePoints(*this);
    drawGroundEffects(*this, frame);
    if (!cells.empty())
        drawBattlefieldObjects(*this, frame);
    drawSupportMarkers(*this);
    drawToolOverlays(*this);
    drawLateLayer(*this, frame);
    // The names, readouts and statuses lie over the symbols standing on their places.
    drawMapLabels(*this);

    drawHeadUpDisplay(*this);
    closeStaleHoverDetails(*this);
}
