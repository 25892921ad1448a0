// Tests of the command links: by radio near the headquarters, by sight, relays, reverse orders, formations and the fraction.
#include "simulation/command_links.h"

#include "simulation/unit_battle.h"

#include "formations/formation.h"

namespace {

// Every case has a side-A HQ at column 0, row 10 with a 500 m command radius and a radio.
class CommandLinks : public UnitBattle {
protected:
    CommandLinks() : hq(addUnit(kTank, SIDE_A, 0, 10))
    {
        hq.commandRadius = 500.0f;
        hq.hasRadio = 1;
    }

    // A unit of side A standing the given metres east of the HQ.
    Unit& unitAt(float metres, int type = kTank)
    {
        // The column and row given here are replaced at once by moveTo.
        Unit& unit = addUnit(type, SIDE_A, 19, 0);
        moveTo(unit, metres);
        return unit;
    }

    void moveTo(Unit& unit, float metres)
    {
        // Positions run 1.6 units to the metre and cells are 48 units, so a cell spans 30 m; the
        // unit keeps the HQ's row.
        unit.posX = hq.posX + metres * 1.6f;
        unit.posY = hq.posY;
        unit.cellX = static_cast<int>(unit.posX / 48.0f);
        unit.cellY = hq.cellY;
    }

    float level(const Unit& unit, int mode = 0) { return commandLinkLevel(world, &unit, nullptr, mode); }

    Unit& hq;
};

TEST_F(CommandLinks, ByRadioNearTheHeadquarters)
{
    EXPECT_FLOAT_EQ(level(hq), 1.0f);
    Unit& unit = unitAt(60.0f);
    EXPECT_FLOAT_EQ(level(unit), 1.0f);  // 0.36 of the radius is raised to 1
    moveTo(unit, 250.0f);
    // By radio the level is 3 times the distance over the radius, at least 1: 250 m gives 1.5, 500
    // m gives 3.
    EXPECT_NEAR(level(unit), 1.5f, 1e-4f);
    moveTo(unit, 500.0f);
    EXPECT_NEAR(level(unit), 3.0f, 1e-4f);
    moveTo(unit, 560.0f);  // beyond the radius its own radio still gives 3
    EXPECT_FLOAT_EQ(level(unit), 3.0f);
    unit.buttonedUp = 1;
    hq.buttonedUp = 1;
    moveTo(unit, 250.0f);
    EXPECT_NEAR(level(unit), 1.5f, 1e-4f);  // a radio does not mind hatches
}

TEST_F(CommandLinks, BySightWithoutRadios)
{
    hq.hasRadio = 0;
    Unit& unit = unitAt(250.0f);
    unit.hasRadio = 0;
    // By sight it is 6 times the distance over the radius, at least 2: 250 m gives 3, 30 m gives
    // 0.36, raised to 2; beyond the radius, or with either unit buttoned up, it is 6.
    EXPECT_NEAR(level(unit), 3.0f, 1e-4f);
    moveTo(unit, 30.0f);
    EXPECT_FLOAT_EQ(level(unit), 2.0f);
    moveTo(unit, 560.0f);
    EXPECT_FLOAT_EQ(level(unit), 6.0f);
    moveTo(unit, 250.0f);
    unit.buttonedUp = 1;
    EXPECT_FLOAT_EQ(level(unit), 6.0f);
    unit.buttonedUp = 0;
    hq.buttonedUp = 1;
    EXPECT_FLOAT_EQ(level(unit), 6.0f);
}

TEST_F(CommandLinks, OnlySteadyHeadquartersOfTheSideLink)
{
    Unit& unit = unitAt(100.0f);
    hq.moraleState = MORALE_RETREATING;
    // At 100 m a usable HQ would give 0.6, raised to 1; a retreating or enemy HQ leaves the 3 of
    // the unit's own radio.
    EXPECT_FLOAT_EQ(level(unit), 3.0f);
    hq.moraleState = MORALE_STEADY;
    hq.side = SIDE_B;
    EXPECT_FLOAT_EQ(level(unit), 3.0f);
}

TEST_F(CommandLinks, ReverseOrdersReachVehiclesTwiceAsFast)
{
    Unit& tank = unitAt(500.0f);
    // A vehicle's reverse order halves its level, 3 to 1.5, while the rifle squad keeps 3.
    EXPECT_NEAR(level(tank, ORDER_REVERSE), 1.5f, 1e-4f);
    EXPECT_NEAR(level(tank, ORDER_ADVANCE), 3.0f, 1e-4f);
    Unit& team = unitAt(500.0f, kRifleSquad);
    EXPECT_NEAR(level(team, ORDER_REVERSE), 3.0f, 1e-4f);
    moveTo(tank, 60.0f);
    EXPECT_FLOAT_EQ(level(tank, ORDER_REVERSE), 1.0f);  // never better than 1
}

TEST_F(CommandLinks, AComradesRadioRelaysOrders)
{
    Formation platoon(world, 1, SIDE_A, 0);
    Unit& unit = unitAt(560.0f, kRifleSquad);
    unit.hasRadio = 0;
    unit.formation = &platoon;
    Unit& comrade = unitAt(560.0f, kRifleSquad);
    platoon.members = {&unit, &comrade};
    comrade.hasRadio = 1;
    comrade.posX -= 100.0f * 1.6f;
    comrade.cellX = static_cast<int>(comrade.posX / 48.0f);
    // Without a radio at 560 m the unit would have 6; the comrade 460 m out with a radio relays 3
    // while it is not buttoned up.
    EXPECT_FLOAT_EQ(level(unit), 3.0f);
    comrade.buttonedUp = 1;
    EXPECT_FLOAT_EQ(level(unit), 6.0f);
    comrade.buttonedUp = 0;
    comrade.posY += 200.0f * 1.6f;  // 224 m away: the relay needs sight
    comrade.cellY = static_cast<int>(comrade.posY / 48.0f);
    EXPECT_FLOAT_EQ(level(unit), 3.0f);
    comrade.posY += 200.0f * 1.6f;
    // Now about 412 m away, the square root of 100 squared plus 400 squared, the relay no longer
    // counts and the level is 6 again.
    EXPECT_FLOAT_EQ(level(unit), 6.0f);
}

TEST_F(CommandLinks, AFormationIsHalfItsWorstMember)
{
    Formation platoon(world, 1, SIDE_A, 0);
    EXPECT_FLOAT_EQ(commandLinkLevel(world, nullptr, &platoon, 0), 0.0f);
    Unit& near = unitAt(60.0f);
    Unit& far = unitAt(500.0f);
    platoon.members = {&near, &far};
    // The platoon gets half its worst member: near gives 1, far 3, so 1.5; an empty formation
    // gives 0.
    EXPECT_NEAR(commandLinkLevel(world, nullptr, &platoon, 0), 1.5f, 1e-4f);
    far.followsFormation = 0;
    // A member that does not follow the formation, or rides as a passenger, drops out, leaving
    // half of near's 1.
    EXPECT_FLOAT_EQ(commandLinkLevel(world, nullptr, &platoon, 0), 0.5f);
    far.followsFormation = 1;
    far.side = SIDE_A_PASSENGER;
    EXPECT_FLOAT_EQ(commandLinkLevel(world, nullptr, &platoon, 0), 0.5f);
}

TEST_F(CommandLinks, TheFractionFallsByAFifthALevel)
{
    hq.hasRadio = 0;
    // The HQ itself has the full fraction.
    EXPECT_FLOAT_EQ(commandLinkFraction(hq, world), 1.0f);
    Unit& unit = unitAt(0.0f, kRifleSquad);
    unit.hasRadio = 0;
    // Sight links at 2/6 .. 6/6 of the radius give levels 2 .. 6.
    const float fractions[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    for (int k = 2; k <= 6; ++k) {
        moveTo(unit, 500.0f * static_cast<float>(k) / 6.0f);
        // Level k gives 1 - (k - 1) / 5, so level 2 gives 0.8 and level 6 gives 0.
        EXPECT_NEAR(commandLinkFraction(unit, world), fractions[k - 2], 1e-4f) << k;
    }
}

}  // namespace
