// The data tests' own reader of the XML databases: each file's records key by key, and the words each enumerated key accepts.
#include "data/data_set.h"

#include <cstdlib>
#include <map>

namespace {

using Words = RecordCheck::Words;

// Builds the word lists once, on the first call, as a function-local static, and hands out the
// same map on every later call. The keys are the XML key names that readers pass to wordsOf, so a
// key added here becomes usable by any reader. std::less<> lets the map be searched with other
// string types without building a std::string.
const std::map<std::string, Words, std::less<>>& vocabulary()
{
    // One list serves the miss, hard-hit and soft-hit keys, so a new impact sound added here is
    // accepted by all three at once. Like firingSound, it accepts "0" alongside the named sounds.
    static const Words impactSounds = {"0", "SOUND_IMPACT_LARGE", "SOUND_IMPACT_MEDIUM",
                                       "SOUND_IMPACT_SMALL_HE", "SOUND_IMPACT_SMALL_AP"};
    // The map holds one entry per enumerated key; a key missing from it makes wordsOf throw
    // std::out_of_range instead of checking anything.
    static const std::map<std::string, Words, std::less<>> words = {
        {"firingSound",
         {"0", "WSOUND_ASSAULT_RIFLE", "WSOUND_MISSILE", "WSOUND_TANK_MAINGUN", "WSOUND_AC_SLOW",
          "WSOUND_MG_LIGHT", "WSOUND_MG_HEAVY", "WSOUND_VULCAN", "WSOUND_AC_FAST",
          "WSOUND_ROCKET_X3", "WSOUND_MG3", "WSOUND_CANNON20", "WSOUND_RECOILLESS", "WSOUND_23MM",
          "WSOUND_MORTAR", "WSOUND_AGL", "WSOUND_GL", "WSOUND_RIFLE", "WSOUND_76MM",
          "WSOUND_57MM_X8", "WSOUND_35MM_OERLIKON", "WSOUND_BLING1"}},
        {"missSound", impactSounds},
        {"hardHitSound", impactSounds},
        {"softHitSound", impactSounds},
        {"softDamageType",
         {"DAM_SOFT_TYPE_DISABLED", "DAM_SOFT_TYPE_LOW", "DAM_SOFT_TYPE_MED", "DAM_SOFT_TYPE_HIGH",
          "DAM_SOFT_TYPE_VHIGH"}},
        {"APEffect", {"AT_EFFECT_KE", "AT_EFFECT_CE", "AT_EFFECT_TANDEM"}},
        {"tracerType",
         {"TRACER_RIFLE", "TRACER_TANK_MAINGUN", "TRACER_AUTOCANNON", "TRACER_MISSILE_GROUNDTARGET",
          "TRACER_MISSILE_AIRTARGET", "TRACER_ROCKET_TWIN", "TRACER_GRENADE", "TRACER_MEDIUM",
          "TRACER_ROCKET_NOSMOKE", "ROUND_ILLUMINATION", "BOMB_NAPALM", "BOMB_CLUSTER",
          "ROUND_MORTAR_LIGHT_HE", "ROUND_MORTAR_HEAVY_HE", "ROUND_MORTAR_MEDIUM_HE",
          "ROUND_MORTAR_SMOKE", "BOMB_IRON"}},
        {"impactSmoke",
         {"IMPACT_SMOKE_NONE", "IMPACT_SMOKE_VLOW", "IMPACT_SMOKE_LOW", "IMPACT_SMOKE_MED",
          "IMPACT_SMOKE_HIGH", "IMPACT_SMOKE_VHIGH"}},
        {"defiladeSprite", {"DEFILADE_SPRITE_REC", "DEFILADE_SPRITE_CIR"}},
        {"Casualties",
         {"WEAPON_LOSE_NO", "WEAPON_LOSE_YES", "WEAPON_LOSE_REPLACE", "WEAPON_LOSE_AMMO"}},
        {"survivability",
         {"SURV_INF", "SURV_POOR", "SURV_FAIR", "SURV_AVERAGE", "SURV_GOOD", "SURV_EXCELLENT"}},
        {"visibility",
         {"VISIB_INF", "VISIB_POOR", "VISIB_FAIR", "VISIB_AVERAGE", "VISIB_GOOD", "VISIB_EXCELLENT"}},
        {"type",
         {"GROUPTYPE_TANK", "GROUPTYPE_INF_FOOT", "GROUPTYPE_INF_MECH", "GROUPTYPE_AA_STATIC",
          "GROUPTYPE_AA_MOBILE", "GROUPTYPE_AT_STATIC", "GROUPTYPE_AT_MOBILE", "GROUPTYPE_SUPPORT",
          "GROUPTYPE_RECON_MECH", "GROUPTYPE_RECON_INF", "GROUPTYPE_HQ_INF", "GROUPTYPE_HQ_MECH",
          "GROUPTYPE_HQ_TANK", "GROUPTYPE_MORTAR_STATIC", "GROUPTYPE_MORTAR_INF",
          "GROUPTYPE_MORTAR_MOBILE", "GROUPTYPE_ENGINEER_INF", "GROUPTYPE_ENGINEER_MECH"}},
    };
    // The map is returned by reference and lives until the program ends, so callers may keep the
    // Words reference they get.
    return words;
}

// Joins a stem, a number and an optional tail into a key name: ("weapon", 3, "Type") gives
// "weapon3Type", and ("date", 2) gives "date2".
std::string numbered(const char* stem, int n, const char* tail = "")
{
    return stem + std::to_string(n) + tail;
}

// ---- ammunition.xml ------------------------------------------------------------------------
AmmunitionData readAmmunition(RecordCheck& r)
{
    // Keys are read one by one in loader order. Calls whose result is dropped, such as
    // metalImpact, still read the key, so its form is checked and it does not count as an unread
    // key.
    AmmunitionData a;
    a.name = r.text("name");
    a.firingSound = r.word("firingSound", wordsOf("firingSound"));
    a.missSound = r.word("missSound", wordsOf("missSound"));
    a.hardHitSound = r.word("hardHitSound", wordsOf("hardHitSound"));
    a.softHitSound = r.word("softHitSound", wordsOf("softHitSound"));
    r.boolean("metalImpact");
    a.minRange = r.real("minRange");
    a.maxRange = r.real("maxRange");
    r.real("accuracyBase");
    r.real("accuracyRange");
    a.softDamageType = r.word("softDamageType", wordsOf("softDamageType"));
    r.real("softDamageRange");
    a.apDamage = r.real("APDamage");
    a.apDamageRange = r.real("APDamageRange");
    a.apEffect = r.word("APEffect", wordsOf("APEffect"));
    r.real("maxTargetSpeed");
    a.tracerType = r.word("tracerType", wordsOf("tracerType"));
    r.real("tracerAvgSpeed");
    r.real("muzzleSignature");
    a.impactSmoke = r.word("impactSmoke", wordsOf("impactSmoke"));
    a.guided = r.boolean("guided");
    a.fireAndForget = r.boolean("fireAndForget");
    a.bomb = r.boolean("bomb");
    a.topAttack = r.boolean("topAttack");
    a.flame = r.boolean("flame");
    r.boolean("vsInfantry");
    r.boolean("vsVehicle");
    a.vsAir = r.boolean("vsAir");
    r.textMayBeEmpty("comment");
    return a;
}

// ---- weapons.xml ---------------------------------------------------------------------------
WeaponData readWeapon(RecordCheck& r)
{
    WeaponData w;
    w.name = r.text("name");
    r.integer("tracers");
    r.integer("ammoPerBurst");
    // These six values are read only to check them and mark them read; none is kept.
    for (const char* key : {"aimDelay", "fireDelay", "tracerDelay", "emplaceDelay", "maxHullAngle",
                            "maxTurretAngle"})
        r.real(key);
    w.nightVision = r.real("nightVision");
    r.boolean("indirectFireOnly");
    // The flash offsets are read only when a flash sprite is named. With an empty sprite, any
    // muzzleFlashX or muzzleFlashY keys stay unread and show up as unread keys.
    w.muzzleFlashSprite = r.textMayBeEmpty("muzzleFlashSprite");
    if (!w.muzzleFlashSprite.empty()) {
        r.integer("muzzleFlashX");
        r.integer("muzzleFlashY");
    }
    r.textMayBeEmpty("comment");
    return w;
}

// ---- units.xml -----------------------------------------------------------------------------
void readSprite(RecordCheck& r, std::vector<SpriteRef>& sprites, const std::string& key)
{
    // Records the key with its id, so sprite checks can name the exact key that points to a
    // resource.
    sprites.push_back({key, r.text(key)});
}

// The sprite keys depend on menMax, hasPlow and turret, so those must be read first. With menMax
// 2, the troop loop reads 12 keys: for man 1, "spriteTroopStillSummer1" then
// "spriteTroopMovingSummer1", then the same pair for Winter and Desert, then the six for man 2.
// With menMax 0, the loop reads hull keys plus any plow and turret keys instead. A negative menMax
// reads neither group.
void readUnitSprites(RecordCheck& r, UnitTypeData& u)
{
    static const char* const seasons[] = {"Summer", "Winter", "Desert"};
    if (u.menMax >= 1) {
        for (int man = 1; man <= u.menMax; ++man) {
            for (const char* season : seasons) {
                // The season goes into the stem and the man number becomes the suffix, giving
                // "spriteTroopStillWinter3" rather than a number placed before the season.
                readSprite(r, u.sprites, numbered((std::string("spriteTroopStill") + season).c_str(), man));
                readSprite(r, u.sprites, numbered((std::string("spriteTroopMoving") + season).c_str(), man));
            }
        }
    } else if (u.menMax == 0) {
        for (const char* season : seasons)
            readSprite(r, u.sprites, std::string("spriteVehicleHull") + season);
        if (u.hasPlow) {
            for (const char* season : seasons)
                readSprite(r, u.sprites, std::string("spriteVehiclePlow") + season);
        }
        if (u.turret) {
            for (const char* season : seasons)
                readSprite(r, u.sprites, std::string("spriteVehicleTurret") + season);
        }
    }
    // Both NATO icons are read for every unit type, whether it is infantry or a vehicle. The plow
    // pair is added only when hasPlow is set.
    readSprite(r, u.sprites, "spriteIconNatoFriend");
    readSprite(r, u.sprites, "spriteIconNatoHostile");
    if (u.hasPlow) {
        readSprite(r, u.sprites, "spriteIconNatoFriendPlow");
        readSprite(r, u.sprites, "spriteIconNatoHostilePlow");
    }
    // The photo is optional, and only a non-empty id joins the sprite list, so sprite checks never
    // see an empty photo.
    const std::string photo = r.optionalText("spritePhoto");
    if (!photo.empty())
        u.sprites.push_back({"spritePhoto", photo});
}

// Reads up to six weapon slots and stops at the first missing weaponNType. If weapon3Type is
// absent, weapon4 to weapon6 are left unread even if their keys exist. Inside a slot, ammunition
// stops the same way at the first missing AmmoKType, up to five.
void readUnitWeapons(RecordCheck& r, UnitTypeData& u)
{
    for (int w = 1; w <= 6 && r.present(numbered("weapon", w, "Type")); ++w) {
        WeaponSlotData slot;
        slot.weapon = r.integer(numbered("weapon", w, "Type"));
        slot.count = r.integer(numbered("weapon", w, "Num"));
        r.word(numbered("weapon", w, "Casualties"), wordsOf("Casualties"));
        r.boolean(numbered("weapon", w, "FireWhileButtoned"));
        r.boolean(numbered("weapon", w, "LimitedElevation"));
        r.boolean(numbered("weapon", w, "InTurret"));
        for (int a = 1; a <= 5; ++a) {
            const std::string stem = numbered("weapon", w, "Ammo") + std::to_string(a);
            if (!r.present(stem + "Type"))
                break;
            // The id is read into a local before the count. Function arguments are evaluated in an
            // unspecified order, so reading both inside emplace_back could read NumPerWeapon
            // before Type and break the key-by-key order.
            const long id = r.integer(stem + "Type");
            slot.ammunition.emplace_back(id, r.integer(stem + "NumPerWeapon"));
        }
        u.weapons.push_back(std::move(slot));
    }
}

UnitTypeData readUnitType(RecordCheck& r)
{
    // menMax, hasPlow and turret come first because readUnitSprites chooses its keys from them.
    UnitTypeData u;
    u.name = r.text("name");
    u.menMax = r.integer("menMax");
    u.hasPlow = r.boolean("hasPlow");
    u.turret = r.boolean("turret");
    readUnitSprites(r, u);
    r.word("defiladeSprite", wordsOf("defiladeSprite"));
    readUnitWeapons(r, u);
    r.integer("menToMove");
    r.real("infantryVulnerability");
    // The seven faces fill armour[0..6] in this order, three values each. The cost test relies on
    // this when it sets armour[0] as the hull front.
    const char* const armourKeys[] = {"hullFrontArmor", "hullSideArmor", "hullRearArmor",
                                      "turretFrontArmor", "turretSideArmor", "turretRearArmor",
                                      "topArmor"};
    // The count 7 matches both the key array and UnitTypeData::armour; adding a face means
    // changing all three.
    for (size_t i = 0; i < 7; ++i)
        u.armour[i] = r.faceArmour(armourKeys[i]);
    r.word("survivability", wordsOf("survivability"));
    r.word("visibility", wordsOf("visibility"));
    u.maxSpeed = r.real("maxSpeed");
    for (const char* key : {"maxSpeedReverse", "acceleration", "turnRate", "turretTraverseRate"})
        r.real(key);
    r.boolean("enableTurretScanning");
    u.twoPlaneStabilization = r.boolean("twoPlaneStabilization");
    r.real("offroadMobility");
    r.boolean("engineer");
    r.boolean("smokeGenerator");
    r.integer("smokeScreens");
    for (const char* key : {"hullLength", "hullWidth", "hullHeight", "turretLength", "turretWidth",
                            "turretHeight"})
        r.real(key);
    for (const char* key : {"isPassenger", "isTransport"})
        r.boolean(key);
    u.vehicle = r.boolean("vehicle");
    for (const char* key : {"tracked", "wheeled"})
        r.boolean(key);
    u.fortification = r.boolean("fortification");
    for (const char* key : {"gun", "mortar", "canCookOff"})
        r.boolean(key);
    r.real("turretSpriteX");
    r.real("turretSpriteY");
    r.boolean("NBCProtection");
    r.integer("moveSoundID");
    u.value = r.integer("value");
    return u;
}

// ---- aircraft.xml --------------------------------------------------------------------------
AircraftTypeData readAircraftType(RecordCheck& r)
{
    // Aircraft slots have no Num key, so each WeaponSlotData keeps its default count of 1.
    // Otherwise the weapon and ammunition keys stop at the first gap, as they do for units.
    AircraftTypeData a;
    a.name = r.text("name");
    for (const char* key : {"maxSpeed", "hoverSpeed", "turnRate", "acceleration"})
        r.real(key);
    for (int w = 1; w <= 6 && r.present(numbered("weapon", w, "Type")); ++w) {
        WeaponSlotData slot;
        slot.weapon = r.integer(numbered("weapon", w, "Type"));
        for (int k = 1; k <= 5; ++k) {
            const std::string stem = numbered("weapon", w, "Ammo") + std::to_string(k);
            if (!r.present(stem + "Type"))
                break;
            // The id is read before the round count for the same evaluation-order reason as for
            // units.
            const long id = r.integer(stem + "Type");
            slot.ammunition.emplace_back(id, r.integer(stem + "NumPerWeapon"));
        }
        a.weapons.push_back(std::move(slot));
    }
    r.word("survivability", wordsOf("survivability"));
    // Aircraft have a single armour key with three values, kept whole in AircraftTypeData::armour.
    a.armour = r.aircraftArmour("armor");
    for (const char* key : {"length", "width", "height"})
        r.real(key);
    a.isHelicopter = r.boolean("isHelicopter");
    a.hasRotor = r.boolean("hasRotor");
    r.real("rotorRotation");
    // The three season sprites and spritePhoto are always required here, unlike the optional photo
    // of units. The rotor sprite is read only when hasRotor is set.
    for (const char* key : {"spriteSummer", "spriteWinter", "spriteDesert"})
        readSprite(r, a.sprites, key);
    if (a.hasRotor)
        readSprite(r, a.sprites, "spriteRotor");
    for (const char* key : {"spriteIconNatoFriend", "spriteIconNatoHostile", "spritePhoto"})
        readSprite(r, a.sprites, key);
    r.integer("moveSoundID");
    a.value = r.integer("value");
    return a;
}

// ---- formations.xml and flights.xml --------------------------------------------------------
FormationTemplateData readFormationTemplate(RecordCheck& r)
{
    // A formation reads up to 24 unit slots and stops at the first missing unitKType. Members keep
    // the unit type ids in slot order; each Radio flag is read and dropped.
    FormationTemplateData f;
    f.name = r.text("name");
    f.sprite = r.text("sprite");
    f.type = r.word("type", wordsOf("type"));
    f.isCompany = r.boolean("isCompany");
    f.isInfantryHQ = r.boolean("isInfantryHQ");
    f.isVehicleHQ = r.boolean("isVehicleHQ");
    for (int k = 1; k <= 24 && r.present(numbered("unit", k, "Type")); ++k) {
        f.members.push_back(r.integer(numbered("unit", k, "Type")));
        r.boolean(numbered("unit", k, "Radio"));
    }
    f.moraleMod = r.real("moraleMod");
    f.trainingMod = r.real("trainingMod");
    return f;
}

// A flight has up to 12 aircraft slots with no Radio key. The ids refer to aircraft types.
FlightTemplateData readFlightTemplate(RecordCheck& r)
{
    FlightTemplateData f;
    f.name = r.text("name");
    for (int k = 1; k <= 12 && r.present(numbered("unit", k, "Type")); ++k)
        f.aircraft.push_back(r.integer(numbered("unit", k, "Type")));
    f.moraleMod = r.real("moraleMod");
    f.trainingMod = r.real("trainingMod");
    return f;
}

// ---- armies.xml ----------------------------------------------------------------------------
ArmyPeriodData readArmyPeriod(RecordCheck& r)
{
    // One dated period of an army, read through its own nested RecordCheck. Its keys sit under
    // "<id>/dateK/".
    ArmyPeriodData p;
    p.from = r.date("from");
    p.to = r.date("to");
    p.flag = r.text("spriteFlag");
    p.morale = r.real("morale");
    p.training = r.real("training");
    r.integer("combatPowerMod");
    for (const char* key : {"commandDelay", "commandDelayMod", "artyDelayMin", "artyDelayMax"})
        r.real(key);
    r.boolean("artyAIFireOutsideTRP");
    p.hasMines = r.boolean("artyHasMines");
    for (const char* key : {"artyCostPerTube", "artyTubeNum", "artyTRPNum", "artyAmmoPerTube",
                            "artyHEPercent", "artyDPICMPercent", "artySmokePercent",
                            "artyIlluminationPercent", "AIVisualContactDismountRangeMin",
                            "AIVisualContactDismountRangeMax"})
        r.integer(key);
    p.pillboxUnitId = r.integer("MGPillboxUnitID");
    return p;
}

// Splits the five numbers of a force entry. {3, 1980, 1, 1989, 12} gives template 3, available
// from (1980,1) to (1989,12).
ForceEntryData forceEntry(const std::vector<long>& n) { return {n[0], {n[1], n[2]}, {n[3], n[4]}}; }

// Periods run from date1 and stop at the first dateK that has no from key. Each period is checked
// by its own RecordCheck for unread keys. The outer check is then given the nested record through
// nestedRecord. Formation and flight entries continue while formationK or flightK exists.
ArmyData readArmy(DataDocument& file, RecordCheck& r)
{
    ArmyData army;
    army.name = r.text("name");
    // The record prefix is the id text from readRecords, so for army 4 the first probe is
    // "4/date1/from".
    for (int k = 1; file.document().exists(r.prefix() + numbered("/date", k, "/from")); ++k) {
        RecordCheck period(file, r.prefix() + numbered("/date", k));
        army.periods.push_back(readArmyPeriod(period));
        period.noOtherKeys();
        r.nestedRecord(numbered("date", k));
    }
    for (int k = 1; file.document().exists(r.prefix() + numbered("/formation", k)); ++k)
        army.formations.push_back(forceEntry(r.forceEntry(numbered("formation", k))));
    for (int k = 1; file.document().exists(r.prefix() + numbered("/flight", k)); ++k)
        army.flights.push_back(forceEntry(r.forceEntry(numbered("flight", k))));
    return army;
}

// ---- eras.xml ------------------------------------------------------------------------------
EraData readEra(RecordCheck& r)
{
    EraData era;
    era.from = r.date("from");
    era.to = r.date("to");
    for (const char* key : {"artilleryTRPRadius", "artilleryAdjustRadius", "HQRadiusInfantry",
                            "HQRadiusVehicle", "infantryVulnerability", "thermalImagingMinRange",
                            "unknownArmorKE", "unknownArmorCE", "planeDelay"})
        r.real(key);
    r.integer("planeDelayRandom");
    for (const char* key : {"heloDelay", "planeCASRadius", "planeSEADRadius"})
        r.real(key);
    return era;
}

// Reads the three root keys that hold the scenario defaults. Each problem is added to the eras
// file, and reading goes on past it.
void readEraDefaults(DataDocument& file, DataSet& data)
{
    // Root keys carry no record prefix: read them straight from the document.
    const auto& doc = file.document();
    auto rootText = [&](const char* key) {
        // "databaseerror" is the fallback when the key is missing. Either it or an empty text is
        // reported as missing data.
        const std::string value = doc.getString(key, "databaseerror");
        if (value.empty() || value == "databaseerror")
            file.problems.push_back(file.label() + " " + key + ": missing data");
        return value;
    };
    const std::string a = rootText("defaultArmyA");
    const std::string b = rootText("defaultArmyB");
    const std::string date = rootText("defaultDate");
    if (!isInteger(a) || !isInteger(b))
        file.problems.push_back(file.label() + " defaultArmy: not a whole number");
    // A valid date such as "1985,6" has its comma at 4 and gives (1985,6). Without a comma,
    // defaultDate stays at its value-initialised (0,0).
    const size_t comma = date.find(',');
    if (comma == std::string::npos || !isInteger(date.substr(0, comma)) || !isInteger(date.substr(comma + 1)))
        file.problems.push_back(file.label() + " defaultDate: not a date written year,month");
    // atol turns text that is not a number into 0; that case has already been reported above.
    data.defaultArmyA = std::atol(a.c_str());
    data.defaultArmyB = std::atol(b.c_str());
    if (comma != std::string::npos)
        data.defaultDate = {std::atol(date.substr(0, comma).c_str()), std::atol(date.substr(comma + 1).c_str())};
}

// Reads records 1, 2, ... as the loader does: while the record's first key exists.
template <typename Record, typename Reader>
std::vector<Record> readRecords(DataDocument& file, const char* firstKey, Reader reader)
{
    // Ids start at 1 and stop at the first id whose first key is missing, so a gap ends the file.
    // Element n - 1 therefore holds record n. Eras use "from" as their first key because they have
    // no name.
    std::vector<Record> records;
    for (size_t id = 1; file.document().exists(std::to_string(id) + "/" + firstKey); ++id) {
        RecordCheck r(file, std::to_string(id));
        records.push_back(reader(r));
        r.noOtherKeys();
    }
    return records;
}

DataSet readDataSet()
{
    DataSet data;
    // The eight emplace_backs below stay within this capacity, so the vector never reallocates.
    // That keeps the local references and those held by each RecordCheck valid. A ninth file would
    // need a larger reserve.
    data.files.reserve(8);  // the record checks keep references to the files
    auto& ammunition = data.files.emplace_back("xml/ammunition.xml", "ammunition.xml");
    data.ammunition = readRecords<AmmunitionData>(ammunition, "name", readAmmunition);
    auto& weapons = data.files.emplace_back("xml/weapons.xml", "weapons.xml");
    data.weapons = readRecords<WeaponData>(weapons, "name", readWeapon);
    auto& units = data.files.emplace_back("xml/units.xml", "units.xml");
    data.unitTypes = readRecords<UnitTypeData>(units, "name", readUnitType);
    auto& aircraft = data.files.emplace_back("xml/aircraft.xml", "aircraft.xml");
    data.aircraftTypes = readRecords<AircraftTypeData>(aircraft, "name", readAircraftType);
    auto& formations = data.files.emplace_back("xml/formations.xml", "formations.xml");
    data.formations = readRecords<FormationTemplateData>(formations, "name", readFormationTemplate);
    auto& flights = data.files.emplace_back("xml/flights.xml", "flights.xml");
    data.flights = readRecords<FlightTemplateData>(flights, "name", readFlightTemplate);
    auto& armies = data.files.emplace_back("xml/armies.xml", "armies.xml");
    // readArmy needs the file itself to probe nested date, formation and flight keys, so the
    // lambda captures it.
    data.armies = readRecords<ArmyData>(armies, "name", [&](RecordCheck& r) { return readArmy(armies, r); });
    auto& eras = data.files.emplace_back("xml/eras.xml", "eras.xml");
    // The era defaults are read before the era records, so their problems come first in the eras
    // file.
    readEraDefaults(eras, data);
    data.eras = readRecords<EraData>(eras, "from", readEra);
    return data;
}

}  // namespace

// The data is read once, on the first call, and shared by every test in the run.
const DataSet& dataSet()
{
    static const DataSet data = readDataSet();
    return data;
}

// Both ends are included, and pairs compare by year and then month. So (1989,12) lies within
// (1980,1)..(1989,12), but (1990,1) does not.
bool contains(const Date& from, const Date& to, const Date& date) { return from <= date && date <= to; }

// An unknown key throws std::out_of_range from at(), so a misspelt key fails the read loudly
// instead of accepting any word.
const RecordCheck::Words& wordsOf(const std::string& key)
{
    return vocabulary().at(key);
}
