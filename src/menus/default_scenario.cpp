// The ready-made battle: each side's companies, flight and artillery from its army's rules of the date, on the middle of a sample map.
#include "menus/default_scenario.h"

#include "database/army.h"
#include "database/database_words.h"
#include "database/era.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "formations/roster_formation.h"
#include "menus/map_choice.h"
#include "platform/paths.h"
#include "platform/resource_document.h"
#include "platform/text.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "terrain/bmp_image.h"
#include "terrain/daylight.h"
#include "terrain/terrain_type_table.h"
#include "terrain/weather.h"

#include <algorithm>
#include <memory>

namespace {

// Seconds per hour; the day-phase times and the time of day below are given in seconds.
constexpr float kHour = 3600.0f;

// The companies of the default force, by group type; the first template of each type
// that the army fields at the date is taken.
constexpr std::array<int, 9> kDefaultForce{GROUPTYPE_HQ_MECH, GROUPTYPE_TANK,       GROUPTYPE_TANK,
                                           GROUPTYPE_INF_MECH, GROUPTYPE_INF_MECH,  GROUPTYPE_RECON_MECH,
                                           GROUPTYPE_MORTAR_MOBILE, GROUPTYPE_AT_MOBILE, GROUPTYPE_AA_MOBILE};

// Dates compare as month counts (year * 12 + month) with both ends included, so an entry whose
// last month is the scenario's month still counts. A template id of 0 marks an unused entry and is
// never fielded.
bool isFieldedAt(const ArmyForceEntry& entry, int year, int month)
{
    const int date = year * 12 + month;
    return entry.templateId != 0 && entry.fromYear * 12 + entry.fromMonth <= date &&
           date <= entry.toYear * 12 + entry.toMonth;
}

int firstTemplateOfType(const World& world, const Army& army, int groupType)
{
    // Entries are searched in the army's order, and the first fielded one whose template has the
    // wanted type wins. A missing template is passed over, and 0 means the army fields none of
    // that type at the date.
    for (int i = 0; i < army.formationCount; ++i) {
        const ArmyForceEntry& entry = army.formations[static_cast<std::size_t>(i)];
        if (!isFieldedAt(entry, world.year, world.month))
            continue;
        const FormationTemplate* formationTemplate =
            world.formationTemplates[static_cast<std::size_t>(entry.templateId)].get();
        if (formationTemplate && formationTemplate->type == groupType)
            return entry.templateId;
    }
    return 0;
}

void fillRoster(World& world, const Army& army, Roster& roster, int side)
{
    // A type listed twice, such as the tank, adds its first template twice. A type the army lacks
    // at the date is left out, so the force can be smaller than the list.
    for (const int groupType : kDefaultForce) {
        const int templateId = firstTemplateOfType(world, army, groupType);
        if (templateId != 0)
            addToRoster(roster, std::make_unique<RosterFormation>(world, templateId, side));
    }
}

void fillAirRoster(const World& world, const Army& army, std::array<int, 50>& roster)
{
    for (int i = 0; i < army.flightCount; ++i) {
        const ArmyForceEntry& entry = army.flights[static_cast<std::size_t>(i)];
        // Only the first slot is set, to the army's first fielded flight that has a template; when
        // there is none, the roster is left as it was.
        if (isFieldedAt(entry, world.year, world.month) && world.flightTemplates[static_cast<std::size_t>(entry.templateId)]) {
            roster[0] = entry.templateId;
            return;
        }
    }
}

// Tubes and rounds by the army's rules of the date: HE, DPICM, smoke and illumination
// shares of the rounds, its reference points, and a mine point when it fires mines.
void fillArtillery(const World& world, const Army& army, int& tubes, std::array<int, 16>& ammo)
{
    const int year = world.year;
    const int month = world.month;
    // Every share is a whole percent of the rounds, truncated: 18 tubes with 100 rounds each give
    // 1800 rounds, and a 45 % HE share gives 810. Clearing the array first leaves every other slot
    // at 0.
    tubes = army.artyTubeNumAt(year, month);
    const int rounds = tubes * army.artyAmmoPerTubeAt(year, month);
    ammo.fill(0);
    ammo[ARTY_AMMO_HE] = rounds * army.artyHEPercentAt(year, month) / 100;
    ammo[ARTY_AMMO_DPICM] = rounds * army.artyDPICMPercentAt(year, month) / 100;
    ammo[ARTY_AMMO_SMOKE] = rounds * army.artySmokePercentAt(year, month) / 100;
    ammo[ARTY_AMMO_ILLUMINATION] = rounds * army.artyIlluminationPercentAt(year, month) / 100;
    ammo[ARTY_STOCK_REFERENCE_POINTS] = army.artyTRPNumAt(year, month);
    ammo[ARTY_STOCK_MINE_POINTS] = army.artyHasMinesAt(year, month) ? 1 : 0;
}

// The battle area in the middle of the map's images; a smaller map is used whole.
std::string chooseMap(World& world, int mapNumber)
{
    // Without a map list kNoMapList is returned. A map needs both a height file and a terrain file
    // in the section named by its number.
    const std::unique_ptr<platform::ResourceDocument> maps = openMapList();
    if (!maps)
        return kNoMapList;
    const std::string section = platform::toText(mapNumber);
    const std::string heightFile = maps->getString(section + "/heightFile", "");
    const std::string terrainFile = maps->getString(section + "/terrainFile", "");
    if (heightFile.empty() || terrainFile.empty())
        return platform::format("There is no map %1 in the map list.", mapNumber);
    MapChoice& map = world.chosenMap;
    map.heightFilePath = platform::dataPath(".\\data\\map\\height\\") + heightFile;
    map.terrainFilePath = platform::dataPath(".\\data\\map\\terrain\\") + terrainFile;
    // Only the height image is read here, for its size. The two paths stay set in the chosen map
    // even when the image cannot be read.
    BmpImage image;
    if (std::string fault = readBmpImage(map.heightFilePath, image); !fault.empty())
        return fault;
    // The battle area is the World's map size cut down to the image and centred in it: a
    // 1024-pixel-wide image with a 600-cell area starts at column 212. A larger area becomes the
    // whole width, at column 0.
    world.mapWidth = std::min(world.mapWidth, image.width);
    world.mapHeight = std::min(world.mapHeight, image.height);
    map.windowColumn = (image.width - world.mapWidth) / 2;
    map.windowRow = (image.height - world.mapHeight) / 2;
    return "";
}

}  // namespace

std::string prepareStandInForces(World& world, int mapNumber)
{
    // Both armies are checked before the map is chosen, so an unknown army leaves the chosen map
    // and the map size untouched.
    const Army* armyA = armyOfSide(world, SIDE_A);
    const Army* armyB = armyOfSide(world, SIDE_B);
    if (!armyA || !armyB)
        return "The armies of the scenario are not in the army list.";
    if (std::string fault = chooseMap(world, mapNumber); !fault.empty())
        return fault;
    world.playSecondSide = 0;
    world.computerOpponent = 1;
    // Templates are chosen by the World's year and month, so the date must be set before this
    // call.
    fillRoster(world, *armyA, world.rosterA, SIDE_A);
    fillRoster(world, *armyB, world.rosterB, SIDE_B);
    fillAirRoster(world, *armyA, world.airRosterA);
    fillAirRoster(world, *armyB, world.airRosterB);
    fillArtillery(world, *armyA, world.freeTubesA, world.artilleryAmmoA);
    fillArtillery(world, *armyB, world.freeTubesB, world.artilleryAmmoB);
    // Each side's obstacle stock is fixed, whatever its army.
    world.obstacleStockA = {4, 2, 4, 0};
    world.obstacleStockB = {6, 3, 4, 0};
    return "";
}

std::string prepareDefaultScenario(World& world, int mapNumber)
{
    // The date goes in before the forces are made, because their templates are chosen by it. The
    // map size is not set here, so it stays as the World holds it, cut to the image by chooseMap.
    const EraDefaults defaults = readEraDefaults(world);
    world.armyA = defaults.armyA;
    world.armyB = defaults.armyB;
    world.setScenarioDate(-1, defaults.year, defaults.month);
    world.mission = MISSION_ADVANCE;
    world.defence = DEFENCE_DUG_IN;
    world.playerStartEdge = EDGE_WEST;
    world.terrain = SEASON_SUMMER;
    world.forceTypeA = FORCETYPE_MECHANIZED;
    world.forceTypeB = FORCETYPE_MECHANIZED;
    world.visibility = VISIBILITY_MAX;
    world.temperature = TEMPERATURE_TEMPERATE;
    setGroundCondition(world, GROUNDCOND_GOOD);
    setDayPhaseTimes(world, 5.0f * kHour, 6.0f * kHour, 19.0f * kHour, 20.0f * kHour, false);
    setTimeOfDay(world, 9.0f * kHour);
    return prepareStandInForces(world, mapNumber);
}
