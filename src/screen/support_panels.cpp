// The fire-support and order-of-battle panels over the map, and which large panel shows.
#include "screen/support_panels.h"

#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "menus/menu_summary.h"
#include "platform/text.h"
#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/unit_kind.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

namespace {

constexpr platform::Colorf kRowHighlight{0.863f, 0.863f, 0.863f, 0.392f};
constexpr platform::Colorf kRowRefused{1.0f, 0.0f, 0.0f, 0.392f};
constexpr platform::Colorf kBandA{0.392f, 0.392f, 0.392f, 0.392f};
constexpr platform::Colorf kBandB{0.490f, 0.490f, 0.490f, 0.392f};
constexpr platform::Colorf kOrange{1.0f, 0.647f, 0.0f, 1.0f};
constexpr platform::Colorf kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr int kArtilleryAmmoKindsShown = 6;  // ARTY_AMMO_HE .. ARTY_AMMO_CHEMICAL

void drawPanelBackground(World& world, const platform::Component* frame)
{
    if (frame != nullptr)
        world.supportFrameImage.draw(platform::Rectf(frame->getWindowGeometry()));
}

// The row at y lies under the pointer: the box's width and the row's 15 pixels.
bool pointerOnRow(const World& world, const platform::Rect& box, int y, int rowHeight)
{
    return world.mouseX >= box.left && world.mouseX <= box.right && world.mouseY >= y &&
           world.mouseY < y + rowHeight;
}

void fillRow(World& world, const platform::Rect& box, int top, int bottom, platform::Colorf colour)
{
    world.gc.fillRect(platform::Rectf(static_cast<float>(box.left - 1), static_cast<float>(top),
                                      static_cast<float>(box.right - 2), static_cast<float>(bottom)),
                      colour);
}

void drawMissionRows(World& world)
{
    const platform::Rect& box = world.fireMissionListBox;
    const int rowHeight = world.fireMissionRowHeight;
    int y = box.top;
    int index = 0;
    for (const auto& mission : world.fireMissions) {
        if (index >= world.fireMissionListTop && index < world.fireMissionListTop + world.fireMissionListRows) {
            if (pointerOnRow(world, box, y, rowHeight))
                fillRow(world, box, y, y + rowHeight - 1, kRowHighlight);
            mission->drawListLine(y, world);
            y += rowHeight;
        }
        // A selected mission scrolled out of the list still shows its settings.
        if (mission->selected)
            mission->drawDetails(world);
        ++index;
    }
}

void drawArtilleryStocks(World& world)
{
    const platform::Rect& box = world.fireMissionListBox;
    const int x = box.left + 155;
    world.drawTextColored(world.font, platform::format("Tubes left: %1", world.freeTubesA), x, box.top + 120,
                          kHudBlack);
    for (int kind = 0; kind < kArtilleryAmmoKindsShown; ++kind) {
        world.drawTextColored(world.font,
                              platform::format("%1: %2", artilleryAmmoShortName(kind, world),
                                               world.artilleryAmmoA[static_cast<std::size_t>(kind)]),
                              x, box.top + 135 + 15 * kind, kHudBlack);
    }
}

// Only side A's flights are listed; side B's neither show nor take a row.
void drawFlightRows(World& world)
{
    const platform::Rect& box = world.flightListBox;
    const int rowHeight = world.flightRowHeight;
    int y = box.top;
    int index = 0;
    for (const auto& flight : world.flights) {
        if (flight->side != SIDE_A)
            continue;
        if (index >= world.flightListTop && index < world.flightListTop + world.flightListRows) {
            if (pointerOnRow(world, box, y, rowHeight))
                fillRow(world, box, y, y + rowHeight - 1, canTaskFlightNow(world, *flight) ? kRowHighlight : kRowRefused);
            flight->drawListLine(y, world);
            y += rowHeight;
        }
        ++index;
    }
}

void drawOrderOfBattleRow(World& world, const Unit& unit, int y, platform::Colorf shade)
{
    const platform::Rect& box = world.orderOfBattleListBox;
    const int rowHeight = world.orderOfBattleRowHeight;
    fillRow(world, box, y - 1, y + rowHeight - 1, shade);
    // The report's list only shows; in play a row under the pointer can be picked.
    if (world.mode != GAMEMODE_SUMMARY && pointerOnRow(world, box, y, rowHeight))
        fillRow(world, box, y - 1, y + rowHeight - 1, unit.side == SIDE_A ? kRowHighlight : kRowRefused);
    const platform::Colorf colour = orderOfBattleTextColour(unit);
    world.drawTextColored(world.font, unit.getCallsign(), box.left, y, colour);
    std::string name = unit.getName();
    if (unit.kills != 0)
        name += platform::format(" (K:%1)", unit.kills);
    world.drawTextColored(world.font, name, box.left + 40, y, colour);
    world.drawTextColored(world.font, orderOfBattleStateText(world, unit), box.left + 245, y, colour);
}

}  // namespace

platform::Colorf orderOfBattleTextColour(const Unit& unit)
{
    if (!unit.operational)
        return kRed;
    if (unit.damageState == DAMAGE_HEAVY || unit.men != unit.menStart || unit.immobilised)
        return kOrange;
    if (unit.damageState == DAMAGE_LIGHT)
        return kYellow;
    return kHudBlack;
}

std::string orderOfBattleStateText(const World& world, const Unit& unit)
{
    std::string text = unitStateText(world, unit);
    if (!unit.operational)
        return text;
    if (unit.suppression != 0.0f)
        text += platform::format(", S:%1%", static_cast<int>(unit.suppression));
    if (unit.buttonedUp)
        text += ", B.Up";
    return text;
}

bool canTaskFlightNow(const World& world, const Flight& flight)
{
    const bool battle = world.mode == GAMEMODE_BATTLE;
    const bool helicopters = flight.isHelicopterFlight();
    if (flight.state == FLIGHT_STATE_READY)
        return battle || helicopters;
    if (flight.state != FLIGHT_STATE_INBOUND)
        return false;
    return world.mode == GAMEMODE_DEPLOYMENT || (battle && helicopters && !flight.anyAircraftMoving());
}

void drawFireSupportPanel(World& world)
{
    const platform::Rect& missions = world.fireMissionListBox;
    const platform::Rect& flights = world.flightListBox;
    drawPanelBackground(world, world.fireSupportFrame);
    world.drawRectOutline(static_cast<float>(missions.left - 2), static_cast<float>(missions.top - 2),
                          static_cast<float>(missions.right), static_cast<float>(missions.bottom - 2), kHudBlack);
    drawMissionRows(world);
    const float separatorX = static_cast<float>(flights.left - 10);
    world.drawLine(static_cast<float>(missions.left + 155), static_cast<float>(missions.top + 110), separatorX,
                   static_cast<float>(missions.top + 110), kHudBlack);
    if (world.fireSupportFrame != nullptr) {
        const platform::Rect frame = world.fireSupportFrame->getWindowGeometry();
        world.drawLine(separatorX, static_cast<float>(frame.bottom - 10), separatorX, static_cast<float>(frame.top + 10),
                       kHudBlack);
    }
    drawArtilleryStocks(world);
    world.drawRectOutline(static_cast<float>(flights.left - 2), static_cast<float>(flights.top - 2),
                          static_cast<float>(flights.right), static_cast<float>(flights.bottom), kHudBlack);
    drawFlightRows(world);
}

// Rows are shaded in two bands that alternate with the formation.
void drawOrderOfBattlePanel(World& world)
{
    const platform::Rect& box = world.orderOfBattleListBox;
    drawPanelBackground(world, world.orderOfBattleFrame);
    world.drawRectOutline(static_cast<float>(box.left - 2), static_cast<float>(box.top - 2),
                          static_cast<float>(box.right), static_cast<float>(box.bottom - 2), kHudBlack);
    world.drawLine(static_cast<float>(box.left + 240), static_cast<float>(box.top - 2),
                   static_cast<float>(box.left + 240), static_cast<float>(box.bottom - 2), kHudBlack);
    bool bandB = world.orderOfBattleFirstBand == 2;
    int lastFormation = -999;
    int y = box.top;
    for (const Unit* unit : world.orderOfBattleShown) {
        if (unit->formationId != lastFormation) {
            bandB = !bandB;
            lastFormation = unit->formationId;
        }
        drawOrderOfBattleRow(world, *unit, y, bandB ? kBandB : kBandA);
        y += world.orderOfBattleRowHeight;
    }
}

void drawLargePanel(World& world)
{
    if (world.fireSupportPanelOpen == 1)
        drawFireSupportPanel(world);
    else if (world.orderOfBattleOpen)
        drawOrderOfBattlePanel(world);
    else if (world.specsShown != 0 && world.specsUnit != nullptr)
        drawSpecificationPanel(world);
    else if (world.menuSummary && world.menuSummary->shown)
        world.menuSummary->draw(world.gc, world.viewportWidth / 2, world.windowHeight / 2);
}
