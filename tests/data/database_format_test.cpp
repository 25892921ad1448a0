// The XML databases of data/xml/ in the format their loaders read: every key of every
// record, the words of enumerated keys, ids from 1 without gaps, no id that names a
// missing record, and sprite ids that follow the naming rules of docs/data.md (the art
// generator draws the sprites by those rules).

#include "data/data_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

// Puts each problem on its own indented line after the failure's label; an empty list gives an
// empty string.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// Maps a file's label to the size of the table parsed from it. at() throws for any label outside
// these eight, so a new database file fails the test until it is added here.
size_t recordCount(const DataSet& data, const std::string& label)
{
    const std::map<std::string, size_t> counts = {
        {"ammunition.xml", data.ammunition.size()}, {"weapons.xml", data.weapons.size()},
        {"units.xml", data.unitTypes.size()},       {"aircraft.xml", data.aircraftTypes.size()},
        {"formations.xml", data.formations.size()}, {"flights.xml", data.flights.size()},
        {"armies.xml", data.armies.size()},         {"eras.xml", data.eras.size()}};
    return counts.at(label);
}

// Ids are 1-based, so the valid range is 1..size; 0, negative ids and every id of an empty table
// are rejected.
bool inTable(long id, size_t size) { return id >= 1 && static_cast<size_t>(id) <= size; }

// Records every weapon and ammunition id that falls outside its table rather than stopping at the
// first, so a single run lists them all.
void checkSlots(const DataSet& data, const std::string& record, const std::vector<WeaponSlotData>& slots,
                std::vector<std::string>& problems)
{
    for (const WeaponSlotData& slot : slots) {
        if (!inTable(slot.weapon, data.weapons.size()))
            problems.push_back(record + " names weapon " + std::to_string(slot.weapon));
        for (const auto& [ammunition, rounds] : slot.ammunition) {
            if (!inTable(ammunition, data.ammunition.size()))
                problems.push_back(record + " names ammunition " + std::to_string(ammunition));
        }
    }
}

std::string lowerCase(std::string text)
{
    // The lambda takes unsigned char so that std::tolower always receives a value in its defined
    // range.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The sprite naming rules of docs/data.md, one pattern per key kind of a unit type.
std::string unitSpriteProblem(const std::string& key, const std::string& id, const std::string& slug)
{
    // These alternations are spliced into the generated patterns, so a troop sprite may carry any
    // of these kits and an icon may carry any of these symbols.
    static const std::string kits = "(rifle|mg|heavyweapon|antitank|antiair|mortar|engineer|officer|scout|sniper)";
    static const std::string symbols =
        "(armor|mech_infantry|infantry|recon|recon_vehicle|antitank|antitank_vehicle|air_defense|"
        "air_defense_vehicle|mortar|mortar_vehicle|engineer|engineer_vehicle|headquarters|"
        "headquarters_vehicle|supply|fortification)";
    // The groups capture the state, the season and the trailing number, which reappear in the id
    // in a different order and in lower case.
    static const std::regex troop("spriteTroop(Still|Moving)(Summer|Winter|Desert)([0-9]+)");
    static const std::regex vehicle("spriteVehicle(Hull|Plow|Turret)(Summer|Winter|Desert)");
    static const std::regex icon("spriteIconNato(Friend|Hostile)(Plow)?");
    std::smatch k;
    std::string pattern;
    if (std::regex_match(key, k, troop)) {
        // Uses the slug up to its first underscore, or the whole slug when it has none. For
        // example, key spriteTroopMovingWinter3 with slug red_tank asks for
        // troop_red_<kit>_3_winter_moving.
        pattern = "troop_" + slug.substr(0, slug.find('_')) + "_" + kits + "_" + k[3].str() + "_" + lowerCase(k[2]) + "_" + lowerCase(k[1]);
    } else if (std::regex_match(key, k, vehicle)) {
        // Turret ids start with turret_ and Hull ids with hull_, while Plow ids are hull ids with
        // _plow added; the season follows, as in hull_<slug>_plow_desert.
        const std::string part = k[1] == "Turret" ? "turret_" + slug : "hull_" + slug + (k[1] == "Plow" ? "_plow" : "");
        pattern = part + "_" + lowerCase(k[2]);
    } else if (std::regex_match(key, k, icon)) {
        // The optional Plow group is tested with matched, so spriteIconNatoHostilePlow asks for
        // nato_<symbol>_plow_hostile.
        pattern = "nato_" + symbols + (k[2].matched ? "_plow" : "") + "_" + lowerCase(k[1]);
    } else if (key == "spritePhoto") {
        pattern = "photo_" + slug;
    } else {
        // A unit key that fits none of the four forms is itself reported as a problem.
        return "unexpected sprite key";
    }
    // An empty string means the id matched its pattern; otherwise the message quotes the id and
    // the pattern it failed.
    return std::regex_match(id, std::regex(pattern)) ? std::string() : "\"" + id + "\" does not match " + pattern;
}

// A unit type's slug ("<army>_<model>"): what its photo, hull and turret ids share; the
// army part also names the uniform of its troop sprites.
std::string unitSlug(const UnitTypeData& unit)
{
    // The first spritePhoto entry supplies the slug. A unit with no photo gets an empty slug, so
    // its other ids are checked with nothing in the slug's place.
    for (const SpriteRef& sprite : unit.sprites) {
        if (sprite.key == "spritePhoto")
            return sprite.id.substr(std::string("photo_").size());
    }
    return "";
}

std::string aircraftSpriteProblem(const AircraftTypeData& aircraft, const SpriteRef& sprite, const std::string& slug)
{
    std::string pattern;
    // Fixed wing and rotary wing aircraft draw from different icon symbols.
    const std::string symbol = aircraft.isHelicopter ? "rotary_wing" : "fixed_wing";
    if (sprite.key == "spriteRotor")
        pattern = "rotor_" + slug;
    else if (sprite.key == "spritePhoto")
        pattern = "photo_" + slug;
    else if (sprite.key == "spriteIconNatoFriend")
        pattern = "nato_" + symbol + "_friend";
    else if (sprite.key == "spriteIconNatoHostile")
        pattern = "nato_" + symbol + "_hostile";
    else
        pattern = "aircraft_" + slug + "_" + lowerCase(sprite.key.substr(std::string("sprite").size()));
    return std::regex_match(sprite.id, std::regex(pattern)) ? std::string()
                                                            : "\"" + sprite.id + "\" does not match " + pattern;
}

}  // namespace

TEST(DataDatabases, EveryRecordReadsAsItsLoaderReadsIt)
{
    // Each file carries the problems found while it was read, and they are printed under the
    // file's label.
    for (const DataDocument& file : dataSet().files)
        EXPECT_TRUE(file.problems.empty()) << file.label() << joined(file.problems);
}

TEST(DataDatabases, IdsRunFromOneWithoutGaps)
{
    const DataSet& data = dataSet();
    for (const DataDocument& file : data.files) {
        // The count is the size of the table parsed from the file, and it must be above zero.
        const size_t count = recordCount(data, file.label());
        EXPECT_GT(count, 0u) << file.label();
        std::vector<std::string> expected;
        // The expected ids are the strings "1" to "count". The whole list is compared in order, so
        // a gap, a duplicate or a section out of order fails the test.
        for (size_t id = 1; id <= count; ++id)
            expected.push_back(std::to_string(id));
        // Every section at the root is a record the loader reaches.
        EXPECT_EQ(file.recordIds(), expected) << file.label();
    }
}

TEST(DataDatabases, NoIdNamesAMissingRecord)
{
    const DataSet& data = dataSet();
    // Problems from every table are gathered first, so a single expectation at the end reports
    // them all.
    std::vector<std::string> problems;
    for (size_t i = 0; i < data.unitTypes.size(); ++i)
        checkSlots(data, "unit type " + std::to_string(i + 1), data.unitTypes[i].weapons, problems);
    for (size_t i = 0; i < data.aircraftTypes.size(); ++i)
        checkSlots(data, "aircraft type " + std::to_string(i + 1), data.aircraftTypes[i].weapons, problems);
    for (size_t i = 0; i < data.formations.size(); ++i) {
        for (long member : data.formations[i].members) {
            if (!inTable(member, data.unitTypes.size()))
                problems.push_back("formation " + std::to_string(i + 1) + " names unit type " + std::to_string(member));
        }
    }
    for (size_t i = 0; i < data.flights.size(); ++i) {
        for (long aircraft : data.flights[i].aircraft) {
            if (!inTable(aircraft, data.aircraftTypes.size()))
                problems.push_back("flight " + std::to_string(i + 1) + " names aircraft type " + std::to_string(aircraft));
        }
    }
    for (size_t i = 0; i < data.armies.size(); ++i) {
        const ArmyData& army = data.armies[i];
        for (const ForceEntryData& entry : army.formations) {
            if (!inTable(entry.templateId, data.formations.size()))
                problems.push_back(army.name + " lists formation " + std::to_string(entry.templateId));
        }
        for (const ForceEntryData& entry : army.flights) {
            if (!inTable(entry.templateId, data.flights.size()))
                problems.push_back(army.name + " lists flight " + std::to_string(entry.templateId));
        }
        for (const ArmyPeriodData& period : army.periods) {
            // The || short-circuits, so the unit table is only indexed once inTable has proved the
            // id valid; the named unit must also be a fortification.
            if (!inTable(period.pillboxUnitId, data.unitTypes.size()) ||
                !data.unitTypes[period.pillboxUnitId - 1].fortification)
                problems.push_back(army.name + " names pillbox type " + std::to_string(period.pillboxUnitId));
        }
    }
    // Both default armies named by eras.xml must exist.
    for (long army : {data.defaultArmyA, data.defaultArmyB}) {
        if (!inTable(army, data.armies.size()))
            problems.push_back("eras.xml names default army " + std::to_string(army));
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(DataDatabases, SpriteIdsFollowTheNamingConvention)
{
    const DataSet& data = dataSet();
    std::vector<std::string> problems;
    for (size_t i = 0; i < data.unitTypes.size(); ++i) {
        // Each unit's slug comes from its photo id, and every one of its sprite keys is checked
        // against that slug.
        const std::string slug = unitSlug(data.unitTypes[i]);
        for (const SpriteRef& sprite : data.unitTypes[i].sprites) {
            const std::string problem = unitSpriteProblem(sprite.key, sprite.id, slug);
            if (!problem.empty())
                problems.push_back("units.xml " + std::to_string(i + 1) + "/" + sprite.key + ": " + problem);
        }
    }
    for (size_t i = 0; i < data.aircraftTypes.size(); ++i) {
        const AircraftTypeData& aircraft = data.aircraftTypes[i];
        // The slug is taken from the last sprite, read as the photo, by dropping as many
        // characters as photo_ has.
        const std::string slug = aircraft.sprites.back().id.substr(std::string("photo_").size());
        for (const SpriteRef& sprite : aircraft.sprites) {
            const std::string problem = aircraftSpriteProblem(aircraft, sprite, slug);
            if (!problem.empty())
                problems.push_back("aircraft.xml " + std::to_string(i + 1) + "/" + sprite.key + ": " + problem);
        }
    }
    // The empty first alternative lets a weapon have no muzzle flash sprite at all.
    static const std::regex muzzle("|muzzle_(small|medium|large|launch)");
    for (size_t i = 0; i < data.weapons.size(); ++i) {
        if (!std::regex_match(data.weapons[i].muzzleFlashSprite, muzzle))
            problems.push_back("weapons.xml " + std::to_string(i + 1) + "/muzzleFlashSprite: " + data.weapons[i].muzzleFlashSprite);
    }
    for (size_t i = 0; i < data.formations.size(); ++i) {
        const FormationTemplateData& f = data.formations[i];
        // The sprite must be formation_ plus the lower-cased type without its GROUPTYPE_ prefix,
        // so GROUPTYPE_ARMOR asks for formation_armor.
        if (f.sprite != "formation_" + lowerCase(f.type.substr(std::string("GROUPTYPE_").size())))
            problems.push_back("formations.xml " + std::to_string(i + 1) + "/sprite: " + f.sprite);
    }
    // Flags are flag_ followed by one or more lower-case letters only.
    static const std::regex flag("flag_[a-z]+");
    for (const ArmyData& army : data.armies) {
        for (const ArmyPeriodData& period : army.periods) {
            if (!std::regex_match(period.flag, flag))
                problems.push_back("armies.xml " + army.name + " spriteFlag: " + period.flag);
        }
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The sample data holds ammunition of every kind the game tells apart, so that every
// branch of firing, flight and impact can be seen.
TEST(DataDatabases, AmmunitionUsesEveryWordAndKind)
{
    const DataSet& data = dataSet();
    // Sets of words are keyed by the names that wordsOf is asked about later.
    std::map<std::string, std::set<std::string>> used;
    for (const AmmunitionData& a : data.ammunition) {
        used["firingSound"].insert(a.firingSound);
        // The miss, hard-hit and soft-hit sounds are pooled under missSound, so each sound word
        // needs to appear in only one of the three.
        for (const std::string* sound : {&a.missSound, &a.hardHitSound, &a.softHitSound})
            used["missSound"].insert(*sound);
        used["softDamageType"].insert(a.softDamageType);
        used["APEffect"].insert(a.apEffect);
        used["tracerType"].insert(a.tracerType);
        used["impactSmoke"].insert(a.impactSmoke);
    }
    // Every listed word of every key must be used at least once; words outside the lists are not
    // checked here.
    for (const auto& [key, words] : used) {
        for (const std::string& word : wordsOf(key))
            EXPECT_TRUE(words.contains(word)) << key << " never uses " << word;
    }
    // Generic lambda: true when at least one ammunition record meets the given predicate.
    auto any = [&](auto flag) { return std::any_of(data.ammunition.begin(), data.ammunition.end(), flag); };
    EXPECT_TRUE(any([](const AmmunitionData& a) { return a.guided && !a.fireAndForget && !a.vsAir; }));
    EXPECT_TRUE(any([](const AmmunitionData& a) { return a.fireAndForget && a.vsAir; }));
    EXPECT_TRUE(any([](const AmmunitionData& a) { return a.fireAndForget && !a.vsAir; }));
    EXPECT_TRUE(any([](const AmmunitionData& a) { return a.topAttack; }));
    EXPECT_TRUE(any([](const AmmunitionData& a) { return a.bomb; }));
    EXPECT_TRUE(any([](const AmmunitionData& a) { return a.flame; }));
}

// Forces of every role, so that every tab, every group type and every formation rule can
// be reached from the purchase screen.
TEST(DataDatabases, ForcesCoverEveryRole)
{
    const DataSet& data = dataSet();
    // The set of group types must equal the list of type words, so both a missing type and an
    // extra one fail.
    RecordCheck::Words groupTypes;
    bool company = false, full = false, positive = false, negative = false;
    for (const FormationTemplateData& f : data.formations) {
        groupTypes.insert(f.type);
        company = company || f.isCompany;
        // A template counts as full only with exactly 24 members.
        full = full || f.members.size() == 24;
        // Morale and training modifiers must be raised together in one template and lowered
        // together in another.
        positive = positive || (f.moraleMod > 0 && f.trainingMod > 0);
        negative = negative || (f.moraleMod < 0 && f.trainingMod < 0);
    }
    EXPECT_EQ(groupTypes, wordsOf("type"));
    EXPECT_TRUE(company);
    EXPECT_TRUE(full) << "a template of 24 members";
    EXPECT_TRUE(positive);
    EXPECT_TRUE(negative);

    std::set<long> teamSizes;
    bool plough = false;
    for (const UnitTypeData& u : data.unitTypes) {
        // Team sizes from 1 to 12 must each appear; other sizes may also appear.
        teamSizes.insert(u.menMax);
        // A plough counts only on a vehicle.
        plough = plough || (u.hasPlow && u.vehicle);
    }
    for (long men = 1; men <= 12; ++men)
        EXPECT_TRUE(teamSizes.contains(men)) << "no team of " << men << " men";
    EXPECT_TRUE(plough);

    bool helicopter = false, fixedWing = false;
    for (const FlightTemplateData& flight : data.flights) {
        for (long id : flight.aircraft)
            (data.aircraftTypes.at(id - 1).isHelicopter ? helicopter : fixedWing) = true;
    }
    EXPECT_TRUE(helicopter);
    EXPECT_TRUE(fixedWing);

    bool mines = false, noMines = false;
    for (const ArmyData& army : data.armies) {
        // An army counts as having mines if any of its periods does.
        const bool armyMines = std::any_of(army.periods.begin(), army.periods.end(),
                                           [](const ArmyPeriodData& p) { return p.hasMines; });
        (armyMines ? mines : noMines) = true;
    }
    EXPECT_TRUE(mines);
    EXPECT_TRUE(noMines);
}
