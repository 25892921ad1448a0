// The databases as the art sees them: records by id, the roles and looks of units and aircraft, and every sprite id they name.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

// One record of a database file: its fields by key (nested sections joined with "/",
// as in "date2/spriteFlag").
struct Record {
    int id = 0;
    std::map<std::string, std::string> fields;

    std::string text(const std::string& key) const;
    bool flag(const std::string& key) const { return text(key) == "TRUE"; }
    float number(const std::string& key) const;
};

// The records of one database file by id; a missing file is an empty table.
using Table = std::map<int, Record>;
Table readTable(const std::string& path);

enum class Season { Summer, Winter, Desert };

// What a ground unit is, as far as its pictures are concerned.
enum class UnitRole {
    Tank, Carrier, FightingCarrier, Recon, TankHunter, AirDefenceGun, AirDefenceMissile, MortarCarrier, Engineer,
    Truck, Command, Fortification, AntiTankGun, AntiAircraftGun, FieldGun, Mortar, Rifles, AntiTankTeam,
    AirDefenceTeam, MachineGunTeam, CrewWeapon, Scouts, Sappers, Headquarters
};

struct UnitLook {
    UnitRole role = UnitRole::Rifles;
    bool tracked = false, wheeled = false;
    float length = 7, width = 3.4f;          // hull, metres
    float turretX = 0, turretY = 0;          // turret pivot from the hull centre, picture pixels
    float turretLength = 0, turretWidth = 0;  // metres (0: by role)
    int men = 0;
    uint32_t seed = 0;  // varies the details of the type
};

struct AircraftLook {
    bool helicopter = false;
    bool attacker = false;  // carries bombs: straight wings and a heavy load
    float length = 16, width = 10;  // metres
    uint32_t seed = 0;
};

// One sprite id named by a database record, with what it must show.
struct SpriteRequest {
    enum class Kind {
        Hull, PloughHull, Turret, Troops, UnitIcon, UnitPhoto, AircraftBody, Rotor, AircraftIcon, AircraftPhoto,
        MuzzleFlash, FormationSymbol, Flag
    };
    Kind kind = Kind::Hull;
    std::string id;
    std::string source;  // "units.xml 12/spriteVehicleHullSummer", for messages
    Season season = Season::Summer;
    int men = 0;
    bool moving = false;
    bool hostile = false;
    bool plough = false;
    UnitLook unit;
    AircraftLook aircraft;
    int flashSize = 1;       // muzzle flash: 0 small arms, 1 medium, 2 large gun, 3 launch
    int groupType = 1;       // formation symbol: GROUPTYPE_* number
    bool company = false;
    int army = 0;            // flag: the army's number
};

// A map of the map list with the thumbnail the map tool draws for it.
struct MapThumbnail {
    int section = 0;
    std::string id;    // the sprite id ("" when the list defines the sprite itself)
    std::string file;  // under data/graphics
};

struct DatabaseSprites {
    std::vector<SpriteRequest> requests;
    std::vector<MapThumbnail> thumbnails;
};

// Reads data/xml/*.xml and data/map/maps.xml under the data folder and lists every
// sprite id they name, each with the role of the record that names it first.
DatabaseSprites collectDatabaseSprites(const std::string& dataFolder);

}  // namespace art
