// The fire-support and order-of-battle panels over the map, and which large panel shows.
#include "screen/support_panels.h"

#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "menus/menu_summary.h"
#include "platform/text.h"
#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/text_fitting.h"
#include "screen/unit_kind.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

namespace {

// Light grey marks a row the pointer may pick; kRowRefused marks one it may not.
constexpr platform::Colorf kRowHighlight{0.863f, 0.863f, 0.863f, 0.392f};
constexpr platform::Colorf kRowRefused = kPlateRefusedRow;
// Order-of-battle rows switch between these two shades at each change of formation.
constexpr platform::Colorf kBandA{0.392f, 0.392f, 0.392f, 0.392f};
constexpr platform::Colorf kBandB{0.490f, 0.490f, 0.490f, 0.392f};
constexpr int kArtilleryAmmoKindsShown = 6;  // ARTY_AMMO_HE .. ARTY_AMMO_CHEMICAL
constexpr int kColumnGap = 5;
// The order of battle's columns from the list box's left edge.
constexpr int kOrderOfBattleNameColumn = 40;
// The divider line is drawn at 240, and the state column starts 5 pixels to its right.
constexpr int kOrderOfBattleDivider = 240;
constexpr int kOrderOfBattleStateColumn = 245;

// A null frame draws no background.
void drawPanelBackground(World& world, const platform::Component* frame)
{
    if (frame != nullptr)
        world.supportFrameImage.draw(platform::Rectf(frame->getWindowGeometry()));
}

// The row at y lies under the pointer: the box's width and the row's 15 pixels.
bool pointerOnRow(const World& world, const platform::Rect& box, int y, int rowHeight)
{
    // The box's right edge counts as on the row; the row's bottom edge, y + rowHeight, does not.
    return world.mouseX >= box.left && world.mouseX <= box.right && world.mouseY >= y &&
           world.mouseY < y + rowHeight;
}

void fillRow(World& world, const platform::Rect& box, int top, int bottom, platform::Colorf colour)
{
    // The fill runs from left - 1 to right - 2, inside the outline the panels draw from left - 2
    // to right.
    world.gc.fillRect(platform::Rectf(static_cast<float>(box.left - 1), static_cast<float>(top),
                                      static_cast<float>(box.right - 2), static_cast<float>(bottom)),
                      colour);
}

void drawMissionRows(World& world)
{
    // Only missions in the window [fireMissionListTop, top + rows) are drawn, and y advances only
    // for them, so the first visible mission sits at box.top.
    const platform::Rect& box = world.fireMissionListBox;
    const int rowHeight = world.fireMissionRowHeight;
    int y = box.top;
    int index = 0;
    for (const auto& mission : world.fireMissions) {
        if (index >= world.fireMissionListTop && index < world.fireMissionListTop + world.fireMissionListRows) {
            if (pointerOnRow(world, box, y, rowHeight))
                fillRow(world, box, y, y + rowHeight - 1, kRowHighlight);
            // The highlight is filled first so that the line's text is drawn over it.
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
    // The stock column starts 155 pixels into the mission box, below the line at top + 110. Its
    // room ends 5 pixels before the separator at flightListBox.left - 10.
    const int x = box.left + 155;
    const int room = world.flightListBox.left - 10 - x - kColumnGap;  // to the separator
    const auto line = [&](const std::string& text, int y) {
        world.drawTextColored(world.font, fitTextToWidth(world.font, text, room), x, y, kHudBlack);
    };
    line(platform::format("Tubes left: %1", world.freeTubesA), box.top + 120);
    // Six ammunition kinds take 15-pixel steps from top + 135 to top + 210, under the tube count
    // at top + 120.
    for (int kind = 0; kind < kArtilleryAmmoKindsShown; ++kind) {
        line(platform::format("%1: %2", artilleryAmmoShortName(kind, world),
                              world.artilleryAmmoA[static_cast<std::size_t>(kind)]),
             box.top + 135 + 15 * kind);
    }
}

// Only side A's flights are listed; side B's neither show nor take a row.
void drawFlightRows(World& world)
{
    const platform::Rect& box = world.flightListBox;
    const int rowHeight = world.flightRowHeight;
    int y = box.top;
    int index = 0;
    // Because skipped flights do not advance index, flightListTop scrolls among side A's flights
    // only.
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
    // Each row is first shaded in its band; a pointer highlight is then laid over the same span,
    // from y - 1.
    fillRow(world, box, y - 1, y + rowHeight - 1, shade);
    // The report's list only shows; in play a row under the pointer can be picked.
    if (world.mode != GAMEMODE_SUMMARY && pointerOnRow(world, box, y, rowHeight))
        fillRow(world, box, y - 1, y + rowHeight - 1, unit.side == SIDE_A ? kRowHighlight : kRowRefused);
    for (const PanelText& text : orderOfBattleRowTexts(world, unit, y))
        world.drawTextColored(world.font, text.text, text.x, text.y, text.colour);
}

}  // namespace

// Callsign, name and state, each cut to the room before the next column (the name keeps
// its kills).
std::vector<PanelText> orderOfBattleRowTexts(const World& world, const Unit& unit, int y)
{
    const platform::Rect& box = world.orderOfBattleListBox;
    const platform::Font& font = world.font;
    const platform::Colorf colour = orderOfBattleTextColour(unit);
    // The kills suffix, such as " (K:3)", appears only for a nonzero count. fitNameBeforeSuffix
    // keeps it when the name must be cut.
    const std::string kills = unit.kills != 0 ? platform::format(" (K:%1)", unit.kills) : std::string();
    const int nameX = box.left + kOrderOfBattleNameColumn;
    const int stateX = box.left + kOrderOfBattleStateColumn;
    // The room for each text: the callsign gets 40 - 5 = 35 pixels, the name 240 - 40 - 5 = 195,
    // and the state runs from 245 to 2 short of the box's right edge.
    return {
        {fitTextToWidth(font, unit.getCallsign(), nameX - box.left - kColumnGap), box.left, y, colour},
        {fitNameBeforeSuffix(font, unit.getName(), kills, box.left + kOrderOfBattleDivider - nameX - kColumnGap), nameX,
         y, colour},
        {fitTextToWidth(font, orderOfBattleStateText(world, unit), box.right - stateX - 2), stateX, y, colour},
    };
}

platform::Colorf orderOfBattleTextColour(const Unit& unit)
{
    // The checks run in order, so a unit out of action is red even when it is also damaged or
    // immobilised.
    if (!unit.operational)
        return kPlateRed;
    if (unit.damageState == DAMAGE_HEAVY || unit.men != unit.menStart || unit.immobilised)
        return kPlateOrange;
    if (unit.damageState == DAMAGE_LIGHT)
        return kPlateYellow;
    return kHudBlack;
}

std::string orderOfBattleStateText(const World& world, const Unit& unit)
{
    std::string text = unitStateText(world, unit);
    // A unit out of action shows only its state word, without suppression or buttoned-up.
    if (!unit.operational)
        return text;
    // Suppression is truncated, so 37.8 shows as ", S:37%".
    if (unit.suppression != 0.0f)
        text += platform::format(", S:%1%", static_cast<int>(unit.suppression));
    if (unit.buttonedUp)
        text += ", B.Up";
    return text;
}

// A ready flight can be tasked in battle, and outside battle only if it is a helicopter flight. An
// inbound flight can be tasked in deployment, and in battle only if it is a helicopter flight with
// no aircraft moving. No other state can be tasked.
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
    // The draw order is: background, mission outline, mission rows, separators, stocks, flight
    // outline, flight rows. Later layers draw over earlier ones.
    drawPanelBackground(world, world.fireSupportFrame);
    world.drawRectOutline(static_cast<float>(missions.left - 2), static_cast<float>(missions.top - 2),
                          static_cast<float>(missions.right), static_cast<float>(missions.bottom - 2), kHudBlack);
    drawMissionRows(world);
    const float separatorX = static_cast<float>(flights.left - 10);
    // A horizontal rule at top + 110 spans from the stock column to the separator. The vertical
    // separator is drawn only when the frame exists, stopping 10 pixels short of its top and
    // bottom.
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
    const float divider = static_cast<float>(box.left + kOrderOfBattleDivider);
    world.drawLine(divider, static_cast<float>(box.top - 2), divider, static_cast<float>(box.bottom - 2), kHudBlack);
    // The first unit's formation differs from the -999 start and flips this flag. So
    // orderOfBattleFirstBand 2 starts the list in band A, and any other value starts it in band B.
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
    // The specification panel also needs a unit, and the summary needs a menuSummary that is
    // shown; the summary is centred on the viewport's middle.
    if (world.fireSupportPanelOpen == FIRE_SUPPORT_PANEL)
        drawFireSupportPanel(world);
    else if (world.orderOfBattleOpen)
        drawOrderOfBattlePanel(world);
    else if (world.specsShown != 0 && world.specsUnit != nullptr)
        drawSpecificationPanel(world);
    else if (world.menuSummary && world.menuSummary->shown)
        world.menuSummary->draw(world.gc, world.viewportWidth / 2, world.windowHeight / 2);
}
