// Tests of the fire-support and order-of-battle panels: row colours, states, lights and lists.
#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "screen/hud_colours.h"
#include "screen/order_of_battle.h"
#include "screen/support_panels.h"
#include "screen/unit_kind.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

bool sameColour(platform::Colorf a, platform::Colorf b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(OrderOfBattleLines, ColourAndStateFollowTheUnitsCondition)
{
    const World world;
    // The plate's darker inks of red, orange and yellow.
    const platform::Colorf red = kPlateRed;
    const platform::Colorf orange = kPlateOrange;
    const platform::Colorf yellow = kPlateYellow;
    struct Case {
        const char* name;
        std::function<void(Unit&)> change;
        platform::Colorf colour;
        const char* suffix;  // after the state word
    };
    const Case cases[] = {
        {"sound", [](Unit&) {}, kHudBlack, ""},
        {"suppressed and buttoned up",
         [](Unit& u) {
             u.suppression = 33.9f;
             u.buttonedUp = 1;
         },
         kHudBlack, ", S:33%, B.Up"},
        {"lightly damaged", [](Unit& u) { u.damageState = DAMAGE_LIGHT; }, yellow, ""},
        {"heavily damaged", [](Unit& u) { u.damageState = DAMAGE_HEAVY; }, orange, ""},
        {"men lost", [](Unit& u) { u.men = 3; }, orange, ""},
        {"immobilised", [](Unit& u) { u.immobilised = 1; }, orange, ""},
        {"routed, suppressed and buttoned up",
         [](Unit& u) {
             u.operational = 0;
             u.moraleState = MORALE_ROUTED;
             u.suppression = 80.0f;
             u.buttonedUp = 1;
             u.damageState = DAMAGE_LIGHT;
         },
         red, ""},
    };
    for (const Case& c : cases) {
        Unit unit;
        unit.side = SIDE_A;
        unit.men = 4;
        unit.menStart = 4;
        c.change(unit);
        EXPECT_TRUE(sameColour(orderOfBattleTextColour(unit), c.colour)) << c.name;
        EXPECT_EQ(orderOfBattleStateText(world, unit), unitStateText(world, unit) + c.suffix) << c.name;
    }
}

// When a flight in the list may be chosen: a row under the pointer lights up grey, else red.
TEST(FlightRows, AFlightCanBeTaskedByItsStateTheModeAndItsKind)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    const auto flightOf = [&](bool helicopters) -> Flight& {
        for (int id = 1; id < static_cast<int>(world.flightTemplates.size()); ++id) {
            if (!world.flightTemplates[static_cast<std::size_t>(id)])
                continue;
            world.spawnFlight(id, SIDE_A);
            if (world.flights.back()->isHelicopterFlight() == helicopters)
                return *world.flights.back();
        }
        throw std::runtime_error("no such flight template");
    };
    Flight& jets = flightOf(false);
    Flight& helicopters = flightOf(true);
    struct Case {
        Flight* flight;
        int state;
        int mode;
        bool canTask;
    };
    const Case cases[] = {
        {&jets, FLIGHT_STATE_READY, GAMEMODE_BATTLE, true},
        {&jets, FLIGHT_STATE_READY, GAMEMODE_DEPLOYMENT, false},
        {&helicopters, FLIGHT_STATE_READY, GAMEMODE_DEPLOYMENT, true},
        {&jets, FLIGHT_STATE_INBOUND, GAMEMODE_DEPLOYMENT, true},
        {&jets, FLIGHT_STATE_INBOUND, GAMEMODE_BATTLE, false},
        {&helicopters, FLIGHT_STATE_INBOUND, GAMEMODE_BATTLE, true},
        {&helicopters, FLIGHT_STATE_REGROUPING, GAMEMODE_BATTLE, false},
        {&jets, FLIGHT_STATE_NONE, GAMEMODE_BATTLE, false},
    };
    for (const Case& c : cases) {
        c.flight->state = c.state;
        world.mode = c.mode;
        EXPECT_EQ(canTaskFlightNow(world, *c.flight), c.canTask)
            << (c.flight == &jets ? "jets" : "helicopters") << ", state " << c.state << ", mode " << c.mode;
    }
}

// The order-of-battle panel of an 800 x 600 window, its pointer on the first row.
class OrderOfBattlePanel : public testing::Test {
protected:
    OrderOfBattlePanel()
    {
        world.loadBattleSprites();
        world.buildGuiButtons();
        world.supportFrameImage = platform::Image();  // the rows over plain black
        world.orderOfBattleSide = SIDE_A;
        world.mouseX = world.orderOfBattleListBox.left + 300;
        world.mouseY = world.orderOfBattleListBox.top + 5;
    }

    void addUnit(int side, int formation)
    {
        auto unit = std::make_unique<Unit>();
        unit->side = side;
        unit->ownerIsSideA = 1;  // listed on side A's page whatever its side code
        unit->formationId = formation;
        world.units.push_back(std::move(unit));
    }

    // The first row's colour at a point clear of its texts.
    platform::Pixel firstRow()
    {
        fillOrderOfBattleList(world);
        world.gc.clear(kHudBlack);
        drawOrderOfBattlePanel(world);
        return world.gc.readPixel(world.orderOfBattleListBox.left + 220, world.orderOfBattleListBox.top + 7);
    }

    HeadlessWorld headless{800, 600};
    World& world = *headless.world;
};

TEST_F(OrderOfBattlePanel, TheRowUnderThePointerLightsUpExceptInTheReport)
{
    addUnit(SIDE_A, 1);
    world.mode = GAMEMODE_SUMMARY;
    const platform::Pixel band = firstRow();
    EXPECT_EQ(band.r, band.g);
    EXPECT_NEAR(band.r, 0.392 * 0.392 * 255, 3) << "the first formation's band";

    world.mode = GAMEMODE_BATTLE;
    const platform::Pixel ours = firstRow();
    EXPECT_GT(ours.r, band.r + 40);
    EXPECT_EQ(ours.r, ours.g);

    world.units.front()->side = SIDE_B;  // a unit that cannot be picked: pale red
    const platform::Pixel refused = firstRow();
    EXPECT_GT(refused.r, refused.g + 30);
    EXPECT_EQ(refused.g, refused.b);
}

// The fire-support panel of an 800 x 600 window over white, so that its black and red
// inks show.
class FireSupportLists : public testing::Test {
protected:
    FireSupportLists()
    {
        world.loadBattleSprites();
        world.buildGuiButtons();
        world.supportFrameImage = platform::Image();
        world.mode = GAMEMODE_BATTLE;
    }

    void draw()
    {
        world.gc.clear(kHudWhite);
        drawFireSupportPanel(world);
    }
    bool anyRedIn(int left, int top, int right, int bottom)
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const platform::Pixel p = world.gc.readPixel(x, y);
                // The plate's dark red ink or the pale red light of a row.
                if (p.g + 30 < p.r && p.b + 30 < p.r)
                    return true;
            }
        }
        return false;
    }
    void addFlight(int side, int state)
    {
        auto flight = std::make_unique<Flight>(0, static_cast<int>(world.flights.size()) + 1, side, world);
        flight->state = state;
        world.flights.push_back(std::move(flight));
    }

    HeadlessWorld headless{800, 600};
    World& world = *headless.world;
};

// An untargeted mission's details start with a red "Location N/A" in the middle column.
TEST_F(FireSupportLists, ASelectedMissionScrolledOutOfTheListStillShowsItsDetails)
{
    const platform::Rect& list = world.fireMissionListBox;
    const auto detailsShown = [&] { return anyRedIn(list.left + 155, list.top, list.left + 300, list.top + 14); };
    world.fireMissions.push_back(std::make_unique<FireMission>(4, 1, SIDE_A, -1, -1, 3, 3, 0, 2, 0));
    world.fireMissionListTop = 1;
    draw();
    EXPECT_FALSE(detailsShown()) << "nothing selected";

    world.fireMissions.front()->selected = true;
    draw();
    EXPECT_TRUE(detailsShown());
}

// Rows are told apart by the pointer's light: grey for a flight that can be tasked now,
// pale red for one that cannot.
TEST_F(FireSupportLists, SideBFlightsTakeNoRowOfTheList)
{
    const platform::Rect& list = world.flightListBox;
    world.mouseX = list.left + 200;
    world.mouseY = list.top + 7;
    addFlight(SIDE_B, FLIGHT_STATE_READY);       // could be tasked: a grey row if it were listed
    addFlight(SIDE_A, FLIGHT_STATE_REGROUPING);  // cannot: red
    draw();
    EXPECT_TRUE(anyRedIn(list.left + 190, list.top + 2, list.left + 240, list.top + 12)) << "side A's flight is first";
    EXPECT_FALSE(anyRedIn(list.left + 190, list.top + 17, list.left + 240, list.top + 27)) << "and alone";
}

}  // namespace
