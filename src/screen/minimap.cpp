// The side panel's minimap with the selection symbols, and the zoom gauge.
#include "screen/status_overlays.h"

#include "formations/formation.h"
#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/map_ping.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <algorithm>

namespace {

// Fill of the gauge's block while World::zoomDragLevel is not -1, shown in place of kHudGrey.
constexpr platform::Colorf kGaugeDragged{0.663f, 0.663f, 0.663f, 1.0f};

// The symbols of a multiple selection fill at most three rows of 13 in the box at the
// bottom left, formations first.
class SymbolCursor {
public:
    // Slots run from x 40 to 400 in steps of 30, so 13 a row, and rows at windowHeight-115, -90
    // and -65; wrapping past the third row puts y at windowHeight-40, beyond bottom_, so at most
    // 39 symbols are drawn.
    explicit SymbolCursor(const World& world) : bottom_(world.windowHeight - 65), y_(world.windowHeight - 115) {}

    // True only after moveOn has wrapped past the last row; callers check it before each symbol.
    bool full() const { return y_ > bottom_; }
    float x() const { return static_cast<float>(x_); }
    float y() const { return static_cast<float>(y_); }

    void moveOn()
    {
        x_ += 30;
        if (x_ > 400) {
            x_ = 40;
            y_ += 25;
        }
    }

private:
    int bottom_;
    int x_ = 40;
    int y_;
};

// The sprite is centred on the slot's x, and its top is put half its height below the slot's y;
// the company sprite goes 24 pixels under that. A formation without a sprite draws nothing but
// still takes its slot.
void drawFormationSymbol(const Formation& formation, const SymbolCursor& cursor)
{
    if (!formation.sprite)
        return;
    const float left = cursor.x() - static_cast<float>(formation.sprite->getWidth() / 2);
    const float top = cursor.y() + static_cast<float>(formation.sprite->getHeight() / 2);
    formation.sprite->draw(left, top);
    if (formation.companySprite)
        formation.companySprite->draw(left, top + 24.0f);
}

// Formations and then units share one cursor, so units continue where the formations stopped.
// Every id takes a slot even when no object or sprite is found for it, which leaves a gap instead
// of closing up the rows.
void drawSelectionSymbols(World& world)
{
    if (!selectionSymbolsShown(world))
        return;
    const int formations = world.selectedFormationCount;
    const int units = world.selectedUnitCount;
    world.drawFrame();
    SymbolCursor cursor(world);
    for (int i = 0; i < formations && !cursor.full(); ++i) {
        // Only side A's formations can be selected.
        if (const Formation* formation =
                world.formationAt(world.selectedFormationIds[static_cast<std::size_t>(i)], SIDE_A))
            drawFormationSymbol(*formation, cursor);
        cursor.moveOn();
    }
    for (int i = 0; i < units && !cursor.full(); ++i) {
        const Unit* unit = world.unitAt(world.selectedUnitIds[static_cast<std::size_t>(i)]);
        if (unit != nullptr && unit->symbolSprite != nullptr)
            unit->symbolSprite->draw(cursor.x(), cursor.y());
        cursor.moveOn();
    }
}

}  // namespace

// A single selected unit shows no symbols here; one formation is enough.
bool selectionSymbolsShown(const World& world)
{
    return world.selectedFormationCount > 0 || world.selectedUnitCount >= 2;
}

// The terrain image has two pixels a cell, the line-of-sight image one.
void World::drawMinimap()
{
    // The terrain sprite is scaled by half of scale because it has two pixels a cell. The box's
    // height comes from its longer side, so a missing terrain image leaves a box of height 0.
    const float scale = miniMapScale;
    const float left = static_cast<float>(miniMapX);
    const float top = static_cast<float>(miniMapY);
    const float boxLeft = static_cast<float>(viewportWidth + 6);
    const float boxTop = static_cast<float>(windowHeight - 180);
    const float boxRight = static_cast<float>(windowWidth - 6);
    int boxHeight = 0;
    if (!terrainMapSprite.isNull()) {
        terrainMapSprite.setScale(scale / 2.0f, scale / 2.0f);
        const int longest = std::max(terrainMapSprite.getWidth(), terrainMapSprite.getHeight());
        boxHeight = static_cast<int>(static_cast<float>(longest) * scale / 2.0f);
    }
    const float boxBottom = boxTop + static_cast<float>(boxHeight);
    gc.fillRect(platform::Rectf(boxLeft, boxTop, boxRight, boxBottom), kHudBlack);
    if (!terrainMapSprite.isNull())
        terrainMapSprite.draw(left, top);
    if (losToolActive && !losMapSprite.isNull()) {
        losMapSprite.setScale(scale, scale);
        losMapSprite.draw(left, top);
    }
    drawRectOutline(boxLeft, boxTop, boxRight, boxBottom, kHudGrey);

    // The markers end at screenMarkerCount or at the first one whose side is 0; entries 1 and 2
    // are map cells, scaled like the view outline.
    for (int i = 0; i < screenMarkerCount && screenMarkers[static_cast<std::size_t>(i)][0] != 0; ++i) {
        const auto& marker = screenMarkers[static_cast<std::size_t>(i)];
        minimapMarkerSprite.setColor(sideColour(*this, marker[0] == SIDE_A));
        minimapMarkerSprite.draw(left + static_cast<float>(marker[1]) * scale,
                                 top + static_cast<float>(marker[2]) * scale);
    }

    // The view's outline stops at the map's border.
    const float right = left + static_cast<float>(mapWidth) * scale;
    const float bottom = top + static_cast<float>(mapHeight) * scale;
    // For example, a viewCol of -3 is drawn at left, so an outline running past the map is cut at
    // its border.
    const auto x = [&](int column) { return std::clamp(left + static_cast<float>(column) * scale, left, right); };
    const auto y = [&](int row) { return std::clamp(top + static_cast<float>(row) * scale, top, bottom); };
    drawRectOutline(x(viewCol), y(viewRow), x(viewCol + viewCols), y(viewRow + viewRows), kHudWhite);

    for (const auto& ping : mapPings)
        ping->draw(*this, left, top, scale);
    // Drawn last, so the selection symbols lie over the minimap and its pings.
    drawSelectionSymbols(*this);
}

// The block marks the level in force, lighter while the gauge is being dragged.
void drawZoomGauge(World& world)
{
    const auto& gauge = world.zoomBarRect;
    const float x1 = static_cast<float>(gauge[0]);
    const float y1 = static_cast<float>(gauge[1]);
    const float x2 = static_cast<float>(gauge[2]);
    const float y2 = static_cast<float>(gauge[3]);
    // The gauge has ten levels: on a 200-pixel gauge step is 20, and zoomLevel 3 puts the block
    // from x1+60 to x1+80.
    const float step = (x2 - x1) / 10.0f;
    world.gc.fillRect(platform::Rectf(x1, y1, x2, y2), kHudBlack);
    const float blockLeft = x1 + static_cast<float>(world.zoomLevel) * step;
    world.gc.fillRect(platform::Rectf(blockLeft, y1, blockLeft + step, y2),
                      world.zoomDragLevel != -1 ? kGaugeDragged : kHudGrey);
    world.drawRectOutline(x1, y1, x2, y2, kHudGrey);
}
