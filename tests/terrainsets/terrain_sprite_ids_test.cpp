// Tests of the season tables of terrain sprite ids: their slots, distinct ids, known ids, seasonal differences and no seventh season.
#include "terrainsets/terrain_sprite_ids.h"

#include "terrainsets/season.h"
#include "terrainsets/terrain_set_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <regex>
#include <set>

namespace {

// Dereferences without a check, so only a valid season may be passed.
const TerrainSpriteTable& table(int season) { return *terrainSpriteIds(season); }

// Maps the group-relative index to its absolute slot first: for example, transition 1 maps to slot
// 12 and feature 1 to slot 223.
std::string id(int season, TerrainSpriteGroup group, int index) { return table(season)[terrainSpriteSlot(group, index)]; }

// The slots where two seasons' tables differ.
std::vector<int> differences(int a, int b)
{
    // Compares the ids slot by slot; empty entries count too, so a slot filled in one season and
    // empty in the other is a difference.
    std::vector<int> slots;
    for (int slot = 0; slot < TERRAIN_SPRITE_SLOT_COUNT; ++slot) {
        if (table(a)[slot] != table(b)[slot])
            slots.push_back(slot);
    }
    return slots;
}

}  // namespace

TEST(TerrainSpriteIds, EverySeasonNames244SpritesAtTheSameSlots)
{
    // An id is 4 to 24 lowercase letters, digits or underscores.
    const std::regex idForm("[a-z0-9_]{4,24}");
    for (int season = SEASON_SUMMER; season <= SEASON_BARREN; ++season) {
        std::set<std::string> distinct;
        std::map<TerrainSpriteGroup, int> perGroup;
        for (int slot = 0; slot < TERRAIN_SPRITE_SLOT_COUNT; ++slot) {
            const std::string& entry = table(season)[slot];
            // Each table's filled slots must match the fixture's rule exactly, so a table can
            // neither add a slot nor leave one out.
            EXPECT_EQ(!entry.empty(), isFilledTerrainSlot(slot)) << "season " << season << " slot " << slot;
            if (entry.empty())
                continue;
            EXPECT_TRUE(std::regex_match(entry, idForm)) << entry;
            distinct.insert(entry);
            // The group is chosen by the slot's position against the groups' first slots, the same
            // way the fixture does it.
            ++perGroup[slot < TERRAIN_TRANSITION_FIRST_SLOT ? TerrainSpriteGroup::Base
                       : slot < TERRAIN_FEATURE_FIRST_SLOT  ? TerrainSpriteGroup::Transition
                                                            : TerrainSpriteGroup::Feature];
        }
        // 244 distinct entries over 244 filled slots means that no id repeats within one season.
        EXPECT_EQ(distinct.size(), 244u) << "season " << season << ": no id twice in one table";
        EXPECT_EQ(perGroup[TerrainSpriteGroup::Base], 9);
        EXPECT_EQ(perGroup[TerrainSpriteGroup::Transition], 210);
        EXPECT_EQ(perGroup[TerrainSpriteGroup::Feature], 25);
    }
    // The slots left empty, as absolute numbers: 0, 10, 11, 222, 231, 232, 243..272.
    int empty = 0;
    for (int slot = 0; slot < TERRAIN_SPRITE_SLOT_COUNT; ++slot) {
        // The empty slots per group are base 0 and 10, transition 0 (slot 11), and features 0, 9
        // and 10 (slots 222, 231 and 232) and 21..50 (slots 243..272). That gives 1 + 1 + 1 + 3 +
        // 30 = 36, leaving 244 of the 280 slots.
        const bool expected = slot == 0 || slot == 10 || slot == 11 || slot == 222 || slot == 231 || slot == 232 ||
                              (slot >= 243 && slot <= 272);
        EXPECT_EQ(isFilledTerrainSlot(slot), !expected) << slot;
        empty += expected;
    }
    EXPECT_EQ(empty, 36);
}

TEST(TerrainSpriteIds, SixSeasonsName444DistinctIds)
{
    // Each group's ids are gathered into their own set across all six seasons.
    std::set<std::string> base, transition, feature;
    for (int season = SEASON_SUMMER; season <= SEASON_BARREN; ++season) {
        for (int slot = 0; slot < TERRAIN_SPRITE_SLOT_COUNT; ++slot) {
            const std::string& entry = table(season)[slot];
            if (entry.empty())
                continue;
            (slot < TERRAIN_TRANSITION_FIRST_SLOT ? base
             : slot < TERRAIN_FEATURE_FIRST_SLOT  ? transition
                                                  : feature)
                .insert(entry);
        }
    }
    EXPECT_EQ(base.size(), 20u);
    EXPECT_EQ(transition.size(), 390u);
    EXPECT_EQ(feature.size(), 34u);
    // 20 + 390 + 34 = 444, so an overall union of exactly that size also shows that no id is used
    // in two groups.
    EXPECT_EQ(allTerrainSpriteIds().size(), 444u);
}

TEST(TerrainSpriteIds, KnownIdsStandAtTheirSlots)
{
    using G = TerrainSpriteGroup;
    struct Known {
        int season;
        G group;
        int index;
        int slot;
        const char* id;
    };
    // Several ids appear where their season prefix would not suggest: winter reuses summer's rough
    // transitions 1..30, and summer's transition 151 is a winter shore id.
    const Known known[] = {
        {SEASON_SUMMER, G::Transition, 1, 12, "summerrough01"},
        {SEASON_SUMMER, G::Transition, 30, 41, "summerrough30"},
        {SEASON_BARREN, G::Transition, 97, 108, "nuclearforest07"},
        {SEASON_WINTER, G::Transition, 1, 12, "summerrough01"},
        {SEASON_WINTER, G::Transition, 30, 41, "summerrough30"},
        {SEASON_WINTER, G::Transition, 31, 42, "wintertrees01"},
        {SEASON_SUMMER, G::Transition, 39, 50, "summertrees09"},
        {SEASON_SUMMER, G::Transition, 40, 51, "summertrees10"},
        {SEASON_AUTUMN, G::Transition, 61, 72, "autumnfield01"},
        {SEASON_BARREN, G::Transition, 90, 101, "autumnfield30"},
        {SEASON_AUTUMN, G::Transition, 120, 131, "autumnforest30"},
        {SEASON_SUMMER, G::Transition, 150, 161, "summershore30"},
        {SEASON_SUMMER, G::Transition, 151, 162, "wintershore01"},
        {SEASON_WINTER, G::Transition, 121, 132, "summershore01"},
        {SEASON_DESERT, G::Transition, 181, 192, "soft01"},
        {SEASON_JUNGLE, G::Transition, 210, 221, "soft30"},
        {SEASON_SUMMER, G::Base, 1, 1, "plains"},
        {SEASON_DESERT, G::Base, 1, 1, "plaind"},
        {SEASON_BARREN, G::Base, 5, 5, "forest_n"},
        {SEASON_AUTUMN, G::Base, 4, 4, "fielda"},
        {SEASON_WINTER, G::Base, 3, 3, "wintertreesground"},
        {SEASON_WINTER, G::Feature, 1, 223, "bushes_winter"},
        {SEASON_WINTER, G::Feature, 3, 225, "road_winter"},
        {SEASON_SUMMER, G::Feature, 3, 225, "road_dirt"},
        {SEASON_SUMMER, G::Feature, 8, 230, "stream_frozen"},
        {SEASON_JUNGLE, G::Feature, 11, 233, "wooden_small_1x1h_d"},
        {SEASON_DESERT, G::Feature, 15, 237, "wooden_tall_2x2_d"},
        {SEASON_AUTUMN, G::Feature, 15, 237, "wooden_tall_2x2"},
        {SEASON_SUMMER, G::Feature, 20, 242, "stone_tall_2x2"},
        {SEASON_WINTER, G::Feature, 51, 273, "trees_coniferous_w"},
        {SEASON_WINTER, G::Feature, 55, 277, "trees_mixed_leafless_w"},
        {SEASON_SUMMER, G::Feature, 57, 279, "trees_jungle"},
    };
    for (const Known& k : known) {
        // Checks the slot formula apart from the tables: the slot is the index for base, 11 +
        // index for transition, and 222 + index for feature.
        EXPECT_EQ(terrainSpriteSlot(k.group, k.index), k.slot) << k.id;
        EXPECT_EQ(id(k.season, k.group, k.index), k.id) << "season " << k.season << " slot " << k.slot;
    }
    // One digit for the water, two for the asphalt, the same soft ground everywhere.
    for (int season = SEASON_SUMMER; season <= SEASON_BARREN; ++season) {
        // These base and feature ids are the same in all six seasons.
        EXPECT_EQ(id(season, G::Base, 6), "water1");
        EXPECT_EQ(id(season, G::Base, 7), "asphalt01");
        EXPECT_EQ(id(season, G::Base, 9), "soft");
        EXPECT_EQ(id(season, G::Feature, 57), "trees_jungle");
    }
}

TEST(TerrainSpriteIds, SeasonsDifferFromSummerWhereTheyShould)
{
    // The number of slots where each season's table differs from summer's.
    EXPECT_EQ(differences(SEASON_SUMMER, SEASON_WINTER).size(), 99u);
    EXPECT_EQ(differences(SEASON_SUMMER, SEASON_JUNGLE).size(), 5u);
    EXPECT_EQ(differences(SEASON_SUMMER, SEASON_DESERT).size(), 6u);
    EXPECT_EQ(differences(SEASON_SUMMER, SEASON_AUTUMN).size(), 63u);
    EXPECT_EQ(differences(SEASON_SUMMER, SEASON_BARREN).size(), 63u);
    EXPECT_EQ(differences(SEASON_AUTUMN, SEASON_BARREN).size(), 32u);
    // Jungle and desert differ only at slot 1, which is base index 1.
    EXPECT_EQ(differences(SEASON_JUNGLE, SEASON_DESERT), std::vector<int>{1});

    // Winter's own ids serve no other season.
    for (int slot : differences(SEASON_SUMMER, SEASON_WINTER)) {
        // Every id that winter uses in place of summer's must be absent, at any slot, from the
        // other five tables.
        const std::string& winter = table(SEASON_WINTER)[slot];
        for (int season = SEASON_SUMMER; season <= SEASON_BARREN; ++season) {
            if (season == SEASON_WINTER)
                continue;
            for (const std::string& other : table(season))
                EXPECT_NE(other, winter) << "season " << season;
        }
    }
}

TEST(TerrainSpriteIds, NoTableOutsideTheSixSeasons)
{
    // Values on either side of the season range, and the int extremes, all yield no table.
    for (int value : {0, 7, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(terrainSpriteIds(value), nullptr) << value;
}
