// Each season's resource ids of the terrain sprites: base pieces, transition series and features, by slot.
#include "terrainsets/terrain_sprite_ids.h"

#include "terrainsets/season.h"

#include <cstdio>

namespace {

// One id per season, in the order Summer, Winter, Jungle, Desert, Autumn, Barren.
using SeasonIds = std::array<const char*, SEASON_COUNT>;

// Names one piece of a group: the same index gets a different resource id per season, read by
// column.
struct PieceIds {
    int index;  // within its group
    // ids[column] is read with the season's column, from 0 for Summer to 5 for Barren.
    SeasonIds ids;
};

// Base pieces 1..9. Seasons share an id where a row repeats it: Winter's plain is plainw while
// Jungle reuses plains, and piece 6 is water1 in every season.
const PieceIds kBaseIds[] = {
    {1, {"plains", "plainw", "plains", "plaind", "plaina", "plainn"}},
    {2, {"marshsummer", "marshwinter", "marshsummer", "marshsummer", "marshsummer", "marshsummer"}},
    {3, {"summertreesground", "wintertreesground", "summertreesground", "summertreesground", "summertreesground",
         "summertreesground"}},
    {4, {"field", "fieldw", "field", "field", "fielda", "fielda"}},
    {5, {"forest_s", "forest_w", "forest_s", "forest_s", "forest_a", "forest_n"}},
    {6, {"water1", "water1", "water1", "water1", "water1", "water1"}},
    {7, {"asphalt01", "asphalt01", "asphalt01", "asphalt01", "asphalt01", "asphalt01"}},
    {8, {"water_frozen", "water_frozen", "water_frozen", "water_frozen", "water_frozen", "water_frozen"}},
    {9, {"soft", "soft", "soft", "soft", "soft", "soft"}},
};

// The stem of each transition series; shape k of a series is its stem followed by k in
// two digits ("summerrough01" .. "summerrough30").
const SeasonIds kTransitionStems[TERRAIN_TRANSITION_SERIES_COUNT] = {
    {"summerrough", "summerrough", "summerrough", "summerrough", "summerrough", "summerrough"},
    {"summertrees", "wintertrees", "summertrees", "summertrees", "summertrees", "summertrees"},
    {"summerfield", "winterfield", "summerfield", "summerfield", "autumnfield", "autumnfield"},
    {"summerforest", "winterforest", "summerforest", "summerforest", "autumnforest", "nuclearforest"},
    {"summershore", "summershore", "summershore", "summershore", "summershore", "summershore"},
    {"wintershore", "wintershore", "wintershore", "wintershore", "wintershore", "wintershore"},
    {"soft", "soft", "soft", "soft", "soft", "soft"},
};

// Feature indexes are not contiguous. 11..20 are the building pieces that buildingSpritePart
// returns, 51..57 are the trees, and the indexes between them get no id here. Jungle and Desert
// take the _d variants of the wooden buildings.
const PieceIds kFeatureIds[] = {
    {1, {"bushes_basic", "bushes_winter", "bushes_basic", "bushes_basic", "bushes_basic", "bushes_basic"}},
    {2, {"road_paved", "road_paved", "road_paved", "road_paved", "road_paved", "road_paved"}},
    {3, {"road_dirt", "road_winter", "road_dirt", "road_dirt", "road_dirt", "road_dirt"}},
    {4, {"road_bridge", "road_bridge", "road_bridge", "road_bridge", "road_bridge", "road_bridge"}},
    {5, {"road_rail", "road_rail", "road_rail", "road_rail", "road_rail", "road_rail"}},
    {6, {"rough_basic", "rough_basic", "rough_basic", "rough_basic", "rough_basic", "rough_basic"}},
    {7, {"stream", "stream", "stream", "stream", "stream", "stream"}},
    {8, {"stream_frozen", "stream_frozen", "stream_frozen", "stream_frozen", "stream_frozen", "stream_frozen"}},
    {11, {"wooden_small_1x1h", "wooden_small_1x1h", "wooden_small_1x1h_d", "wooden_small_1x1h_d", "wooden_small_1x1h",
          "wooden_small_1x1h"}},
    {12, {"wooden_small_1x1v", "wooden_small_1x1v", "wooden_small_1x1v_d", "wooden_small_1x1v_d", "wooden_small_1x1v",
          "wooden_small_1x1v"}},
    {13, {"wooden_small_2x1", "wooden_small_2x1", "wooden_small_2x1_d", "wooden_small_2x1_d", "wooden_small_2x1",
          "wooden_small_2x1"}},
    {14, {"wooden_small_1x2", "wooden_small_1x2", "wooden_small_1x2_d", "wooden_small_1x2_d", "wooden_small_1x2",
          "wooden_small_1x2"}},
    {15, {"wooden_tall_2x2", "wooden_tall_2x2", "wooden_tall_2x2_d", "wooden_tall_2x2_d", "wooden_tall_2x2",
          "wooden_tall_2x2"}},
    {16, {"stone_small_1x1h", "stone_small_1x1h", "stone_small_1x1h", "stone_small_1x1h", "stone_small_1x1h",
          "stone_small_1x1h"}},
    {17, {"stone_small_1x1v", "stone_small_1x1v", "stone_small_1x1v", "stone_small_1x1v", "stone_small_1x1v",
          "stone_small_1x1v"}},
    {18, {"stone_small_2x1", "stone_small_2x1", "stone_small_2x1", "stone_small_2x1", "stone_small_2x1",
          "stone_small_2x1"}},
    {19, {"stone_small_1x2", "stone_small_1x2", "stone_small_1x2", "stone_small_1x2", "stone_small_1x2",
          "stone_small_1x2"}},
    {20, {"stone_tall_2x2", "stone_tall_2x2", "stone_tall_2x2", "stone_tall_2x2", "stone_tall_2x2",
          "stone_tall_2x2"}},
    {51, {"trees_coniferous", "trees_coniferous_w", "trees_coniferous", "trees_coniferous", "trees_coniferous",
          "trees_coniferous"}},
    {52, {"trees_deciduous", "trees_deciduous", "trees_deciduous", "trees_deciduous", "trees_deciduous",
          "trees_deciduous"}},
    {53, {"trees_deciduous_leafless", "trees_deciduous_leafless", "trees_deciduous_leafless",
          "trees_deciduous_leafless", "trees_deciduous_leafless", "trees_deciduous_leafless"}},
    {54, {"trees_mixed", "trees_mixed", "trees_mixed", "trees_mixed", "trees_mixed", "trees_mixed"}},
    {55, {"trees_mixed_leafless", "trees_mixed_leafless_w", "trees_mixed_leafless", "trees_mixed_leafless",
          "trees_mixed_leafless", "trees_mixed_leafless"}},
    {56, {"trees_burnt", "trees_burnt", "trees_burnt", "trees_burnt", "trees_burnt", "trees_burnt"}},
    {57, {"trees_jungle", "trees_jungle", "trees_jungle", "trees_jungle", "trees_jungle", "trees_jungle"}},
};

// The buffer holds two digits and the terminator, so shapes 0..99 come out whole: the stem
// winterfield with shape 7 gives winterfield07.
std::string seriesId(const char* stem, int shape)
{
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", shape);
    // std::string(stem) copies the stem before the digits are appended, so the table owns its ids
    // while the stems stay string literals.
    return std::string(stem) + digits;
}

// `column` is the season's place in SeasonIds (season value - 1).
TerrainSpriteTable buildTable(int column)
{
    // Slots that none of the three lists names keep the value a default TerrainSpriteTable gives
    // them.
    TerrainSpriteTable table;
    for (const PieceIds& piece : kBaseIds)
        table[terrainSpriteSlot(TerrainSpriteGroup::Base, piece.index)] = piece.ids[column];
    // Every series gets every shape, and terrainTransitionIndex places each pair within the
    // Transition group. The seasons differ only by the stem.
    for (int series = 0; series < TERRAIN_TRANSITION_SERIES_COUNT; ++series) {
        // Shapes start at 1, so no id ends in 00.
        for (int shape = 1; shape <= TERRAIN_TRANSITION_SHAPE_COUNT; ++shape) {
            const int index = terrainTransitionIndex(series, shape);
            table[terrainSpriteSlot(TerrainSpriteGroup::Transition, index)] =
                seriesId(kTransitionStems[series][column], shape);
        }
    }
    for (const PieceIds& piece : kFeatureIds)
        table[terrainSpriteSlot(TerrainSpriteGroup::Feature, piece.index)] = piece.ids[column];
    return table;
}

}  // namespace

// The pointer leads into a local static array that lives until the program ends, so a caller may
// keep it.
const TerrainSpriteTable* terrainSpriteIds(std::int32_t season)
{
    // All six tables are built together on the first call, under the language's one-time
    // initialisation of a local static. Later calls return the same addresses.
    static const std::array<TerrainSpriteTable, SEASON_COUNT> tables = [] {
        std::array<TerrainSpriteTable, SEASON_COUNT> built;
        // Column c holds season c + 1, so building by column lines up with the lookup below.
        for (int column = 0; column < SEASON_COUNT; ++column)
            built[column] = buildTable(column);
        return built;
    }();
    // A season outside 1..6 gets null, so a caller must check the result before reading the table.
    if (!isSeason(season))
        return nullptr;
    // Desert, value 4, reads tables[3], which was built from the fourth column of every id list.
    return &tables[season - SEASON_SUMMER];
}
