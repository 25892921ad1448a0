// The texts of the World's name tables of setting values.
#include "shell/label_tables.h"

#include "shell/world.h"

#include <algorithm>
#include <iterator>

namespace {

// The list must hold one text for every entry of the table.
template <std::size_t N>
void setTexts(std::array<std::string, N>& table, const char* const (&texts)[N])
{
    // N is deduced from both the table and the braced list, so a list whose count differs from the
    // table's size fails to compile instead of leaving entries unset.
    std::copy(std::begin(texts), std::end(texts), table.begin());
}

}  // namespace

void fillLabelTables(World& world)
{
    // Tables that start with an empty text (compass, mission, season, month, armour face) name
    // values from 1. monthNames has 13 entries, with monthNames[1] January and monthNames[12]
    // December.
    setTexts(world.compassNames, {"", "W", "N", "S", "E", "NW", "NE", "SE", "SW"});
    setTexts(world.missionNames, {"", "Advance", "Meeting", "Defend"});
    setTexts(world.seasonNames, {"", "Summer", "Winter", "Jungle", "Desert", "Autumn", "Barren"});
    // Tables without a leading empty text name values from 0, so dayPhaseNames[0] is Dawn and
    // temperatureNames[4] is Hot. temperatureNames has five entries, as does temperatureFactors in
    // loadGameData.
    setTexts(world.objectiveDensityNames, {"Low", "Medium", "High", "Very high"});
    setTexts(world.dayPhaseNames, {"Dawn", "Day", "Dusk", "Night"});
    setTexts(world.visibilityNames, {"Max", "High", "Medium", "Low"});
    setTexts(world.temperatureNames, {"Cold", "Cool", "Temperate", "Warm", "Hot"});
    setTexts(world.windStrengthNames, {"Calm", "Weak", "Medium", "Strong"});
    setTexts(world.groundConditionNames, {"Good", "Fair", "Poor", "Bad"});
    setTexts(world.monthNames, {"", "January", "February", "March", "April", "May", "June", "July", "August",
                                "September", "October", "November", "December"});
    setTexts(world.forceTypeNames, {"Armored", "Mechanized", "Infantry", "Dynamic"});
    setTexts(world.defenceNames, {"None", "Dug-in", "Dug-in+Fortified"});
    setTexts(world.armourFaceNames, {"", "Front hull", "Right hull", "Rear hull", "Left hull", "Front turret",
                                     "Right turret", "Rear turret", "Left turret", "Top", "Slit"});
    // The last six damage types follow the order of artilleryAmmoShortNames below.
    setTexts(world.damageTypeNames, {"KE", "CE", "CE [T]", "High Explosive", "Dual Purpose ICM", "Smoke",
                                     "Scatterable Mines", "Illumination", "Chemical"});
    setTexts(world.artilleryAmmoShortNames, {"HE", "DPICM", "Smoke", "Mines", "Illumination", "Chemical"});
}
