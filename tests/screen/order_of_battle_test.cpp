// Tests of the order-of-battle panel: the first page, paging, the side buttons and the formation bands.
#include "screen/order_of_battle.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// The order-of-battle panel over the default battle's forces.
class OrderOfBattle : public testing::Test {
protected:
    OrderOfBattle()
    {
        world.buildGuiButtons();
        sample.setUpNewBattle(64, 48);
        world.orderOfBattleSide = SIDE_A;  // as the front end leaves it
    }

    // The units the list of the side holds, in list order.
    std::vector<Unit*> listed(int side) const
    {
        std::vector<Unit*> all;
        if (side == SIDE_B)
            return {world.orderOfBattleB.begin(), world.orderOfBattleB.end()};
        for (const auto& unit : world.units) {
            if (unit->ownerIsSideA)
                all.push_back(unit.get());
        }
        return all;
    }

    std::vector<Unit*> page() const { return {world.orderOfBattleShown.begin(), world.orderOfBattleShown.end()}; }

    SampleBattle sample;
    World& world = sample.world;
};

TEST_F(OrderOfBattle, OpeningShowsTheFirstPageOfSideA)
{
    const std::vector<Unit*> all = listed(SIDE_A);
    ASSERT_GT(all.size(), 0u);
    world.toggleOrderOfBattle();
    const std::size_t shown = std::min<std::size_t>(all.size(), 26);
    EXPECT_EQ(page(), std::vector<Unit*>(all.begin(), all.begin() + static_cast<long>(shown)));
    EXPECT_EQ(world.orderOfBattleFirstBand, 2);
}

// Paging stops on the last page that holds lines, whatever the count of units created.
TEST_F(OrderOfBattle, PagingNeverLeavesTheLinesTheListHolds)
{
    for (const int side : {SIDE_A, SIDE_B}) {
        SCOPED_TRACE(side == SIDE_A ? "player" : "opponent");
        const std::vector<Unit*> all = listed(side);
        ASSERT_GT(all.size(), 26u) << "the sample battle fills more than one page";
        world.orderOfBattleSide = side;
        world.orderOfBattleTop = 0;
        world.toggleOrderOfBattle();
        for (int press = 0; press < 20; ++press) {
            world.onOrderOfBattlePageDown();
            ASSERT_FALSE(world.orderOfBattleShown.empty()) << "after " << press + 1 << " pages down";
        }
        const int lastTop = world.orderOfBattleTop;
        EXPECT_LT(lastTop, static_cast<int>(all.size()));
        EXPECT_GE(lastTop + 26, static_cast<int>(all.size()));
        EXPECT_EQ(page(), std::vector<Unit*>(all.begin() + lastTop, all.end()));
        world.scrollOrderOfBattleDown();
        EXPECT_EQ(world.orderOfBattleTop, lastTop);

        world.scrollOrderOfBattleUp();
        EXPECT_EQ(world.orderOfBattleTop, std::max(lastTop - 4, 0));
        EXPECT_EQ(page().front(), all[static_cast<std::size_t>(world.orderOfBattleTop)]);
        for (int press = 0; press < 20; ++press)
            world.onOrderOfBattlePageUp();
        EXPECT_EQ(world.orderOfBattleTop, 0);
        EXPECT_EQ(page().front(), all.front());
        world.toggleOrderOfBattle();
    }
}

TEST_F(OrderOfBattle, TheSideButtonsStartAtTheTopOnlyWhenTheSideChanges)
{
    world.toggleOrderOfBattle();
    world.onOrderOfBattlePageDown();
    world.onOrderOfBattlePlayer();  // the side shown: the place is kept
    EXPECT_EQ(world.orderOfBattleTop, 26);
    world.onOrderOfBattleOpponent();
    EXPECT_EQ(world.orderOfBattleSide, SIDE_B);
    EXPECT_EQ(world.orderOfBattleTop, 0);
    EXPECT_EQ(page().front(), world.orderOfBattleB.front());
    world.onOrderOfBattlePageDown();
    world.onOrderOfBattleOpponent();
    EXPECT_EQ(world.orderOfBattleTop, 26);
    world.onOrderOfBattlePlayer();
    EXPECT_EQ(world.orderOfBattleTop, 0);

    // Closing and opening again keeps the place and the side.
    world.onOrderOfBattlePageDown();
    world.toggleOrderOfBattle();
    world.toggleOrderOfBattle();
    EXPECT_EQ(world.orderOfBattleTop, 26);
    EXPECT_EQ(world.orderOfBattleSide, SIDE_A);
}

// Bands alternate with the formation along the whole list, so a page that starts inside
// a formation keeps that formation's band.
TEST(OrderOfBattleBands, APageTakesItsFirstBandFromTheWholeList)
{
    World world;
    world.orderOfBattleSide = SIDE_A;
    world.orderOfBattleListRows = 2;
    fillOrderOfBattleList(world);
    EXPECT_TRUE(world.orderOfBattleShown.empty());
    EXPECT_EQ(world.orderOfBattleFirstBand, 2) << "an empty page";

    for (const int formation : {1, 1, 2, 2, 2, 3, 4}) {
        auto unit = std::make_unique<Unit>();
        unit->side = SIDE_A;
        unit->ownerIsSideA = 1;
        unit->formationId = formation;
        world.units.push_back(std::move(unit));
    }
    const std::pair<int, int> firstBands[] = {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 1}};
    for (const auto& [top, band] : firstBands) {
        world.orderOfBattleTop = top;
        fillOrderOfBattleList(world);
        EXPECT_EQ(world.orderOfBattleFirstBand, band) << "page from line " << top;
        EXPECT_EQ(world.orderOfBattleShown.front(), world.units[static_cast<std::size_t>(top)].get());
        EXPECT_EQ(world.orderOfBattleShown.size(), top == 6 ? 1u : 2u);
    }
}

}  // namespace
