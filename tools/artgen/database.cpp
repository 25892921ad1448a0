// The databases read for their sprite ids: records flattened, each unit's role and look from its weapons and group, and the map thumbnails.
#include "database.h"

#include "noise.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

namespace art {

std::string Record::text(const std::string& key) const
{
    const auto it = fields.find(key);
    // A missing key reads as an empty string, which callers treat as not set.
    return it == fields.end() ? std::string() : it->second;
}

// Parses the leading number of the field. A missing or non-numeric field gives 0, and trailing
// text is ignored, so "12abc" reads as 12.
float Record::number(const std::string& key) const { return std::strtof(text(key).c_str(), nullptr); }

namespace {

bool isNumber(const std::string& text)
{
    // Accepts plain decimal digits only: no sign, space or point, and the empty string is
    // rejected.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Copies every named element below node into record.fields. section elements recurse with their
// name and a slash added to the prefix; any other element stores its value attribute under prefix
// + name. Example: a setting spriteFlag inside section date2 becomes "date2/spriteFlag". Elements
// without a name are skipped, and a repeated key keeps the last value.
void flatten(const pugi::xml_node& node, const std::string& prefix, Record& record)
{
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string name = child.attribute("name").value();
        if (name.empty())
            continue;
        if (std::string(child.name()) == "section")
            flatten(child, prefix + name + "/", record);
        else
            record.fields[prefix + name] = child.attribute("value").value();
    }
}

}  // namespace

// Reads the top-level sections of resources whose names are digit strings into records keyed by
// that number. A missing or unparsable file gives an empty table rather than an error, so callers
// simply see no records. Two sections with the same number merge into one record.
Table readTable(const std::string& path)
{
    Table table;
    pugi::xml_document document;
    if (!std::filesystem::exists(path) || !document.load_file(path.c_str()))
        return table;
    for (const pugi::xml_node& section : document.child("resources").children("section")) {
        const std::string name = section.attribute("name").value();
        if (!isNumber(name))
            continue;
        Record& record = table[std::atoi(name.c_str())];
        record.id = std::atoi(name.c_str());
        flatten(section, "", record);
    }
    return table;
}

namespace {

// GROUPTYPE_* words in their numbering (1..18).
int groupTypeNumber(const std::string& word)
{
    static const char* const words[] = {"GROUPTYPE_TANK",         "GROUPTYPE_INF_FOOT",      "GROUPTYPE_INF_MECH",
                                        "GROUPTYPE_AA_STATIC",    "GROUPTYPE_AA_MOBILE",     "GROUPTYPE_AT_STATIC",
                                        "GROUPTYPE_AT_MOBILE",    "GROUPTYPE_SUPPORT",       "GROUPTYPE_RECON_MECH",
                                        "GROUPTYPE_RECON_INF",    "GROUPTYPE_HQ_INF",        "GROUPTYPE_HQ_MECH",
                                        "GROUPTYPE_HQ_TANK",      "GROUPTYPE_MORTAR_STATIC", "GROUPTYPE_MORTAR_INF",
                                        "GROUPTYPE_MORTAR_MOBILE", "GROUPTYPE_ENGINEER_INF", "GROUPTYPE_ENGINEER_MECH"};
    // Returns the word's position in the list counted from 1, or 0 for any other word. These
    // numbers are the values of Group below.
    for (int i = 0; i < 18; ++i)
        if (word == words[i])
            return i + 1;
    return 0;
}

// Values match groupTypeNumber and start from 1, so 0 can mean no group.
enum Group {
    kTank = 1, kInfFoot, kInfMech, kAaStatic, kAaMobile, kAtStatic, kAtMobile, kSupport, kReconMech, kReconInf,
    kHqInf, kHqMech, kHqTank, kMortarStatic, kMortarInf, kMortarMobile, kEngineerInf, kEngineerMech
};

bool isHq(int group) { return group == kHqInf || group == kHqMech || group == kHqTank; }

// What the weapons of a record fire, from its ammunition.
struct Armament {
    bool bigGun = false, autocannon = false, antiTankMissile = false, airMissile = false, airGun = false;
    bool machineGun = false, rifle = false, mortar = false, bombs = false, any = false;
};

// Looks at up to six weapons with up to five ammunition slots each and sets a flag for every kind
// of fire found. Empty slots and ammunition ids missing from the table are ignored, and any is set
// once a single slot resolves. Guided ammunition counts as an air missile when it is also vsAir
// and as an anti-tank missile otherwise; recoilless fire counts as anti-tank too.
Armament armamentOf(const Record& record, const Table& ammunition)
{
    Armament a;
    for (int w = 1; w <= 6; ++w)
        for (int k = 1; k <= 5; ++k) {
            const std::string key = "weapon" + std::to_string(w) + "Ammo" + std::to_string(k) + "Type";
            const std::string idText = record.text(key);
            if (idText.empty())
                continue;
            const auto it = ammunition.find(std::atoi(idText.c_str()));
            if (it == ammunition.end())
                continue;
            const Record& ammo = it->second;
            const std::string sound = ammo.text("firingSound"), tracer = ammo.text("tracerType");
            a.any = true;
            if (ammo.flag("bomb"))
                a.bombs = true;
            if (ammo.flag("guided") && ammo.flag("vsAir"))
                a.airMissile = true;
            else if (ammo.flag("guided") || sound == "WSOUND_RECOILLESS")
                a.antiTankMissile = true;
            if (sound == "WSOUND_TANK_MAINGUN" || sound == "WSOUND_76MM")
                a.bigGun = true;
            if (sound == "WSOUND_AC_SLOW" || sound == "WSOUND_AC_FAST" || sound == "WSOUND_CANNON20")
                a.autocannon = true;
            // A gun counts as an air gun by its firing sound, or by unguided ammunition that is
            // vsAir but not vsInfantry.
            if ((sound == "WSOUND_23MM" || sound == "WSOUND_35MM_OERLIKON" || sound == "WSOUND_57MM_X8" ||
                 sound == "WSOUND_VULCAN") ||
                (ammo.flag("vsAir") && !ammo.flag("guided") && !ammo.flag("vsInfantry")))
                a.airGun = true;
            if (sound == "WSOUND_MG_LIGHT" || sound == "WSOUND_MG_HEAVY" || sound == "WSOUND_MG3")
                a.machineGun = true;
            if (sound == "WSOUND_RIFLE" || sound == "WSOUND_ASSAULT_RIFLE")
                a.rifle = true;
            // rfind from position 0 tests that the tracer name starts with ROUND_MORTAR.
            if (sound == "WSOUND_MORTAR" || tracer.rfind("ROUND_MORTAR", 0) == 0)
                a.mortar = true;
        }
    return a;
}

// The first matching rule wins, so the order matters: engineering, air defence, mortar, tank
// hunter, recon, transport, command, tank, then truck. Example: a turreted transport with a main
// gun becomes a FightingCarrier, because the transport rule comes before the tank rule. A vehicle
// with air missiles and a main gun skips the air-defence rule unless its group is air defence.
UnitRole vehicleRole(const Record& r, const Armament& a, int group)
{
    if (r.flag("engineer") || r.flag("hasPlow") || group == kEngineerMech)
        return UnitRole::Engineer;
    if (group == kAaMobile || group == kAaStatic || ((a.airMissile || a.airGun) && !a.bigGun))
        return a.airMissile ? UnitRole::AirDefenceMissile : UnitRole::AirDefenceGun;
    if (r.flag("mortar") || group == kMortarMobile || group == kMortarInf || group == kMortarStatic)
        return UnitRole::MortarCarrier;
    if (group == kAtMobile || group == kAtStatic || (a.antiTankMissile && !a.bigGun && !r.flag("isTransport")))
        return UnitRole::TankHunter;
    if (group == kReconMech || group == kReconInf)
        return UnitRole::Recon;
    if (r.flag("isTransport"))
        return r.flag("turret") ? UnitRole::FightingCarrier : UnitRole::Carrier;
    // A headquarters vehicle armed with a main gun falls through to Tank.
    if (isHq(group) && !a.bigGun)
        return UnitRole::Command;
    if ((r.flag("turret") && a.bigGun) || group == kTank || group == kHqTank)
        return UnitRole::Tank;
    // Unarmed vehicles and those in support groups end as trucks; anything left is a carrier.
    if (group == kSupport || !a.any)
        return UnitRole::Truck;
    return r.flag("turret") ? UnitRole::FightingCarrier : UnitRole::Carrier;
}

// Towed guns are split first, by group and fire. Other teams are then checked in order for mortar,
// engineer, recon, headquarters, air defence and anti-tank roles. A squad whose anti-tank weapon
// or machine gun sits beside rifles stays Rifles.
UnitRole teamRole(const Record& r, const Armament& a, int group)
{
    if (r.flag("gun")) {
        if (group == kAaStatic || group == kAaMobile || a.airGun)
            return UnitRole::AntiAircraftGun;
        if (group == kAtStatic || group == kAtMobile || a.antiTankMissile || a.bigGun)
            return UnitRole::AntiTankGun;
        return UnitRole::FieldGun;
    }
    if (r.flag("mortar") || a.mortar)
        return UnitRole::Mortar;
    if (r.flag("engineer") || group == kEngineerInf || group == kEngineerMech)
        return UnitRole::Sappers;
    if (group == kReconInf || group == kReconMech)
        return UnitRole::Scouts;
    if (isHq(group))
        return UnitRole::Headquarters;
    if (group == kAaStatic || group == kAaMobile || a.airMissile)
        return UnitRole::AirDefenceTeam;
    if (group == kAtStatic || group == kAtMobile || (a.antiTankMissile && !a.rifle))
        return UnitRole::AntiTankTeam;
    if (a.machineGun && !a.rifle)
        return UnitRole::MachineGunTeam;
    return UnitRole::Rifles;
}

// The group type a unit type serves in: the first formation template that lists it,
// preferring a template that is not a headquarters.
std::map<int, int> unitGroups(const Table& formations)
{
    // Formations are visited in id order. Within one, members are read from unit1Type upward, and
    // the first empty slot ends the list.
    std::map<int, int> groups;
    for (const auto& [id, f] : formations) {
        const int group = groupTypeNumber(f.text("type"));
        for (int k = 1; k <= 24; ++k) {
            const std::string member = f.text("unit" + std::to_string(k) + "Type");
            if (member.empty())
                break;
            const int unit = std::atoi(member.c_str());
            // Only the first member of a headquarters template is its command element.
            const int served = isHq(group) && k > 1 ? 0 : group;
            // An entry with no group or an HQ group is replaced by the next non-HQ group seen; any
            // other first assignment stays. Example: a unit listed first in an HQ template (group
            // 11) and later in a tank template (group 1) ends with 1.
            auto it = groups.find(unit);
            if (it == groups.end())
                groups[unit] = served;
            else if ((it->second == 0 || isHq(it->second)) && served != 0 && !isHq(served))
                it->second = served;
        }
    }
    return groups;
}

UnitLook unitLook(const Record& r, const Armament& a, int group)
{
    UnitLook look;
    // Fortification wins over everything. A record counts as a vehicle when flagged so, or when it
    // has no vehicle field at all and no men.
    const bool fortification = r.flag("fortification");
    const bool vehicle = r.flag("vehicle") || (r.text("vehicle").empty() && r.number("menMax") <= 0);
    look.role = fortification ? UnitRole::Fortification : vehicle ? vehicleRole(r, a, group) : teamRole(r, a, group);
    look.tracked = r.flag("tracked");
    look.wheeled = r.flag("wheeled");
    const float length = r.number("hullLength"), width = r.number("hullWidth");
    // Size readings outside plausible ranges, such as a hull length outside 2..16, leave the
    // UnitLook defaults in place.
    if (length >= 2 && length <= 16)
        look.length = length;
    if (width >= 1.2f && width <= 5)
        look.width = width;
    look.turretX = r.number("turretSpriteX");
    look.turretY = r.number("turretSpriteY");
    const float tLength = r.number("turretLength"), tWidth = r.number("turretWidth");
    if (tLength >= 0.5f && tLength <= 8)
        look.turretLength = tLength;
    if (tWidth >= 0.5f && tWidth <= 5)
        look.turretWidth = tWidth;
    look.men = int(r.number("menMax"));
    look.seed = hashText(r.text("name"));
    return look;
}

// Sets season only for the three words and returns false otherwise, leaving season as it was.
bool seasonOf(const std::string& word, Season& season)
{
    if (word == "Summer")
        season = Season::Summer;
    else if (word == "Winter")
        season = Season::Winter;
    else if (word == "Desert")
        season = Season::Desert;
    else
        return false;
    return true;
}

// The ids follow a naming convention (docs/data.md) whose words say what a shared
// picture shows: the symbol of "nato_<symbol>_friend", the kit of
// "troop_<army>_<kit>_<n>_...". Where an id says so, that wins over the role of the
// first record that happens to name it.
void applyNamedRole(SpriteRequest& q)
{
    // The lazy symbol group lets an optional _plow suffix fall into its own group:
    // "nato_engineer_vehicle_plow_friend" yields the symbol "engineer_vehicle".
    static const std::regex icon("nato_([a-z_]+?)(_plow)?_(friend|hostile)");
    static const std::regex troop("troop_[a-z0-9]+_([a-z]+)_[0-9]+_.*");
    static const std::map<std::string, UnitRole> symbols = {
        {"armor", UnitRole::Tank},
        {"mech_infantry", UnitRole::Carrier},
        {"infantry", UnitRole::Rifles},
        {"recon", UnitRole::Scouts},
        {"recon_vehicle", UnitRole::Recon},
        {"antitank", UnitRole::AntiTankTeam},
        {"antitank_vehicle", UnitRole::TankHunter},
        {"air_defense", UnitRole::AirDefenceTeam},
        {"air_defense_vehicle", UnitRole::AirDefenceGun},
        {"mortar", UnitRole::Mortar},
        {"mortar_vehicle", UnitRole::MortarCarrier},
        {"engineer", UnitRole::Sappers},
        {"engineer_vehicle", UnitRole::Engineer},
        {"headquarters", UnitRole::Headquarters},
        {"headquarters_vehicle", UnitRole::Command},
        {"supply", UnitRole::Truck},
        {"fortification", UnitRole::Fortification}};
    static const std::map<std::string, UnitRole> kits = {
        {"rifle", UnitRole::Rifles},         {"mg", UnitRole::MachineGunTeam},   {"heavyweapon", UnitRole::CrewWeapon},
        {"antitank", UnitRole::AntiTankTeam}, {"antiair", UnitRole::AirDefenceTeam}, {"mortar", UnitRole::Mortar},
        {"engineer", UnitRole::Sappers},     {"officer", UnitRole::Headquarters}, {"scout", UnitRole::Scouts},
        {"sniper", UnitRole::Scouts}};
    std::smatch m;
    // Icons take the role from their symbol and troops from their kit; an unknown word keeps the
    // role worked out from the record.
    if (q.kind == SpriteRequest::Kind::UnitIcon && std::regex_match(q.id, m, icon)) {
        const auto it = symbols.find(m[1]);
        if (it != symbols.end())
            q.unit.role = it->second;
    } else if (q.kind == SpriteRequest::Kind::Troops && std::regex_match(q.id, m, troop)) {
        // Gun crews keep their gun role, because the kit word would turn them into a plain team.
        const bool gun = q.unit.role == UnitRole::AntiTankGun || q.unit.role == UnitRole::FieldGun ||
                         q.unit.role == UnitRole::AntiAircraftGun;
        const auto it = kits.find(m[1]);
        if (it != kits.end() && !gun)
            q.unit.role = it->second;
    }
}

// Turns each non-empty field whose key names a sprite into one request carrying a copy of the
// unit's look. Keys must match in full, so other fields are skipped. The kind and season come from
// the key's words. The role named by the id is applied last, so it overrides the record's role.
void addUnitRequests(const Record& r, const UnitLook& look, DatabaseSprites& out)
{
    static const std::regex vehicle("spriteVehicle(Hull|Plow|Turret)(Summer|Winter|Desert)");
    static const std::regex troop("spriteTroop(Still|Moving)(Summer|Winter|Desert)([0-9]+)");
    static const std::regex icon("spriteIconNato(Friend|Hostile)(Plow)?");
    for (const auto& [key, value] : r.fields) {
        if (value.empty())
            continue;
        SpriteRequest q;
        q.id = value;
        q.source = "units.xml " + std::to_string(r.id) + "/" + key;
        q.unit = look;
        std::smatch m;
        if (std::regex_match(key, m, vehicle)) {
            q.kind = m[1] == "Hull" ? SpriteRequest::Kind::Hull
                     : m[1] == "Plow" ? SpriteRequest::Kind::PloughHull
                                      : SpriteRequest::Kind::Turret;
            // The key pattern only admits the three season words, so seasonOf succeeds here.
            seasonOf(m[2], q.season);
        } else if (std::regex_match(key, m, troop)) {
            q.kind = SpriteRequest::Kind::Troops;
            q.moving = m[1] == "Moving";
            seasonOf(m[2], q.season);
            // The head count comes from the key's trailing digits and is held to 1..25, so
            // "spriteTroopMovingWinter30" asks for 25 men.
            q.men = std::clamp(std::atoi(m[3].str().c_str()), 1, 25);
        } else if (std::regex_match(key, m, icon)) {
            q.kind = SpriteRequest::Kind::UnitIcon;
            q.hostile = m[1] == "Hostile";
            q.plough = m[2].matched;
        } else if (key == "spritePhoto") {
            q.kind = SpriteRequest::Kind::UnitPhoto;
        } else {
            continue;
        }
        applyNamedRole(q);
        out.requests.push_back(std::move(q));
    }
}

void addAircraftRequests(const Record& r, const Table& ammunition, DatabaseSprites& out)
{
    // Builds one look per aircraft, shared by all its requests: helicopter from its flag, attacker
    // when any of its ammunition is a bomb, and length and width kept only within 4..30.
    AircraftLook look;
    look.helicopter = r.flag("isHelicopter");
    look.attacker = armamentOf(r, ammunition).bombs;
    const float length = r.number("length"), width = r.number("width");
    if (length >= 4 && length <= 30)
        look.length = length;
    if (width >= 4 && width <= 30)
        look.width = width;
    look.seed = hashText(r.text("name"));
    for (const auto& [key, value] : r.fields) {
        if (value.empty())
            continue;
        SpriteRequest q;
        q.id = value;
        q.source = "aircraft.xml " + std::to_string(r.id) + "/" + key;
        q.aircraft = look;
        // A key made of "sprite" and a season word, such as "spriteWinter", is a body. Keys not
        // starting with "sprite" give an empty word, which matches no season.
        const std::string seasonWord = key.rfind("sprite", 0) == 0 ? key.substr(6) : "";
        if (seasonOf(seasonWord, q.season))
            q.kind = SpriteRequest::Kind::AircraftBody;
        else if (key == "spriteRotor")
            q.kind = SpriteRequest::Kind::Rotor;
        else if (key == "spriteIconNatoFriend" || key == "spriteIconNatoHostile") {
            q.kind = SpriteRequest::Kind::AircraftIcon;
            q.hostile = key == "spriteIconNatoHostile";
            // Symbols are shared by all aircraft of a kind; the id names the kind.
            if (value.find("rotary_wing") != std::string::npos)
                q.aircraft.helicopter = true;
            else if (value.find("fixed_wing") != std::string::npos)
                q.aircraft.helicopter = false;
        } else if (key == "spritePhoto")
            q.kind = SpriteRequest::Kind::AircraftPhoto;
        else
            continue;
        out.requests.push_back(std::move(q));
    }
}

// The size of a weapon's flash from what the units and aircraft that carry it fire.
std::map<int, int> flashSizes(const Table& units, const Table& aircraft, const Table& ammunition)
{
    // Weapons are found through the weaponNType fields of every unit and aircraft. Each ammunition
    // slot rates the flash: 2 for main gun, 76mm, recoilless and mortar sounds, 0 for rifles or no
    // sound, and 1 for anything else. A weapon keeps the largest rating from any carrier, and one
    // whose carriers name no known ammunition still gets an entry of 0.
    std::map<int, int> sizes;
    for (const Table* carriers : {&units, &aircraft})
        for (const auto& [id, r] : *carriers)
            for (int w = 1; w <= 6; ++w) {
                const std::string weapon = r.text("weapon" + std::to_string(w) + "Type");
                if (weapon.empty())
                    continue;
                int size = 0;
                for (int k = 1; k <= 5; ++k) {
                    const auto it = ammunition.find(
                        std::atoi(r.text("weapon" + std::to_string(w) + "Ammo" + std::to_string(k) + "Type").c_str()));
                    if (it == ammunition.end())
                        continue;
                    const std::string sound = it->second.text("firingSound");
                    if (sound == "WSOUND_TANK_MAINGUN" || sound == "WSOUND_76MM" || sound == "WSOUND_RECOILLESS" ||
                        sound == "WSOUND_MORTAR")
                        size = std::max(size, 2);
                    else if (sound != "WSOUND_RIFLE" && sound != "WSOUND_ASSAULT_RIFLE" && sound != "0" &&
                             !sound.empty())
                        size = std::max(size, 1);
                }
                // try_emplace inserts only when the weapon is new; the max then folds in this
                // carrier's rating either way.
                int& known = sizes.try_emplace(std::atoi(weapon.c_str()), size).first->second;
                known = std::max(known, size);
            }
    return sizes;
}

void addThumbnails(const std::string& mapsFile, DatabaseSprites& out)
{
    // Adds one thumbnail per numbered map section that names a thumbnailSprite, with the output
    // path "thumbnails/<id>.png". A section without one yields an empty id through the null node
    // and is skipped, as is the id "databaseerror". A missing or unreadable maps file adds
    // nothing.
    pugi::xml_document document;
    if (!std::filesystem::exists(mapsFile) || !document.load_file(mapsFile.c_str()))
        return;
    for (const pugi::xml_node& section : document.child("resources").children("section")) {
        const std::string name = section.attribute("name").value();
        if (!isNumber(name))
            continue;
        const pugi::xml_node thumbnail = section.find_child_by_attribute("name", "thumbnailSprite");
        const std::string id = thumbnail.attribute("value").value();
        if (!id.empty() && id != "databaseerror")
            out.thumbnails.push_back({std::atoi(name.c_str()), id, "thumbnails/" + id + ".png"});
    }
}

}  // namespace

DatabaseSprites collectDatabaseSprites(const std::string& dataFolder)
{
    // Reads the six tables from the data folder's xml directory, then emits requests in this
    // order: unit sprites, aircraft sprites, muzzle flashes, formation symbols and army flags,
    // plus map thumbnails from map/maps.xml. Requests are not merged, so an id named by several
    // records appears once for each field that names it. A missing file only removes the requests
    // it would have given.
    const std::filesystem::path xml = std::filesystem::path(dataFolder) / "xml";
    const Table ammunition = readTable((xml / "ammunition.xml").string());
    const Table weapons = readTable((xml / "weapons.xml").string());
    const Table units = readTable((xml / "units.xml").string());
    const Table aircraft = readTable((xml / "aircraft.xml").string());
    const Table formations = readTable((xml / "formations.xml").string());
    const Table armies = readTable((xml / "armies.xml").string());

    DatabaseSprites out;
    const std::map<int, int> groups = unitGroups(formations);
    for (const auto& [id, r] : units) {
        // Units that no formation lists get group 0.
        const auto group = groups.find(id);
        addUnitRequests(r, unitLook(r, armamentOf(r, ammunition), group == groups.end() ? 0 : group->second), out);
    }
    for (const auto& [id, r] : aircraft)
        addAircraftRequests(r, ammunition, out);

    const std::map<int, int> sizes = flashSizes(units, aircraft, ammunition);
    for (const auto& [id, r] : weapons) {
        const std::string sprite = r.text("muzzleFlashSprite");
        if (sprite.empty())
            continue;
        SpriteRequest q;
        q.kind = SpriteRequest::Kind::MuzzleFlash;
        q.id = sprite;
        q.source = "weapons.xml " + std::to_string(id) + "/muzzleFlashSprite";
        // The id names the flash's size when it follows the convention; otherwise the
        // size comes from what the carriers of the weapon fire.
        static const std::regex named("muzzle_(small|medium|large|launch)");
        std::smatch m;
        const auto size = sizes.find(id);
        // Named sizes map small to 0, medium to 1, large to 2 and launch to 3. Other names take
        // the carriers' rating, or 1 for a weapon that no carrier uses.
        if (std::regex_match(sprite, m, named))
            q.flashSize = m[1] == "small" ? 0 : m[1] == "medium" ? 1 : m[1] == "large" ? 2 : 3;
        else
            q.flashSize = size == sizes.end() ? 1 : size->second;
        out.requests.push_back(std::move(q));
    }
    for (const auto& [id, r] : formations) {
        if (r.text("sprite").empty())
            continue;
        SpriteRequest q;
        q.kind = SpriteRequest::Kind::FormationSymbol;
        q.id = r.text("sprite");
        q.source = "formations.xml " + std::to_string(id) + "/sprite";
        q.groupType = groupTypeNumber(r.text("type"));
        q.company = r.flag("isCompany");
        out.requests.push_back(std::move(q));
    }
    // Flags sit in nested date sections, so their flattened keys look like "date1/spriteFlag".
    // Each such key gives one request carrying the army id.
    static const std::regex flag("date[0-9]+/spriteFlag");
    for (const auto& [id, r] : armies)
        for (const auto& [key, value] : r.fields)
            if (!value.empty() && std::regex_match(key, flag)) {
                SpriteRequest q;
                q.kind = SpriteRequest::Kind::Flag;
                q.id = value;
                q.source = "armies.xml " + std::to_string(id) + "/" + key;
                q.army = id;
                out.requests.push_back(std::move(q));
            }
    addThumbnails((std::filesystem::path(dataFolder) / "map" / "maps.xml").string(), out);
    return out;
}

}  // namespace art
