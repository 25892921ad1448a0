// A ground unit in battle: its record, state operations, movement, fire, damage and drawing.
#pragma once

#include "database/ammunition_type.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "formations/formation_codes.h"
#include "platform/binary_io.h"
#include "platform/geometry.h"
#include "platform/graphic_context.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "shell/scenario_codes.h"
#include "shell/world_geometry.h"
#include "simulation/replay_sample.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Aircraft;
class Formation;
class IdPlaces;
class RosterUnit;
class SavedFieldCheck;
class World;
struct Hit;

enum CoverState : int {
    COVER_NONE = 0,
    COVER_DUG_IN = 1,
    COVER_DEFILADE = 2,
};

enum MoraleState : int {
    MORALE_STEADY = 1,
    MORALE_RETREATING = 2,
    MORALE_ROUTED = 3,
};

enum DamageState : int {
    DAMAGE_NONE = 0,
    DAMAGE_LIGHT = 1,
    DAMAGE_HEAVY = 2,
};

enum RateOfFire : int {
    ROF_FAST = 1,
    ROF_SLOW = 2,
};

// What an idle turret's scan does (Unit::scanState): nothing, or sweep towards the left or
// the right edge of its arc.
enum TurretScan : int {
    TURRET_SCAN_NONE = 0,
    TURRET_SCAN_LEFT = 1,
    TURRET_SCAN_RIGHT = 2,
};

// Stored engagement ranges with a meaning of their own; any other value is metres.
inline constexpr float ENGAGEMENT_RANGE_NONE = 0.0f;          // no limit
inline constexpr float ENGAGEMENT_RANGE_WEAPON = -2.0f;       // the weapon's own range
// Given to setEngagementRangeSoft/Hard: the limit is cleared (stored as ENGAGEMENT_RANGE_NONE).
inline constexpr float ENGAGEMENT_RANGE_CLEAR = -1.0f;

inline constexpr int UNIT_WEAPON_SLOTS = 6;
inline constexpr int UNIT_AMMO_KINDS = 5;
inline constexpr int UNIT_WAYPOINT_SLOTS = 20;
inline constexpr int UNIT_TROOP_SPRITES = 26;  // index = men in the picture (0 never shown)
inline constexpr int UNIT_ARMOUR_FACES = 11;   // HIT_FACE_* 1..10; face 0 stays zero
// The most suppression a vehicle's crew and a team take.
inline constexpr float kVehicleSuppressionMax = 50.0f;
inline constexpr float kTeamSuppressionMax = 100.0f;

// One ground unit in battle: a vehicle, a towed or emplaced gun, a mortar, a fortification
// or an infantry team. Owned by World::units from the set-up (or the resume) until the
// battle is left; a unit knocked out, routed or removed stays there with operational 0
// (or side 0). It holds its own copies of its weapon and ammunition records and its own
// pictures; links to other battle objects are not owned and are saved as ids.
class Unit {
public:
    using SlotFlags = std::array<std::uint8_t, UNIT_WEAPON_SLOTS>;
    using SlotInts = std::array<std::int32_t, UNIT_WEAPON_SLOTS>;
    using SlotFloats = std::array<float, UNIT_WEAPON_SLOTS>;
    using SpritePtr = std::unique_ptr<platform::Sprite>;

    struct WaypointSlot {
        std::int32_t type = 0;  // ORDER_*; 0 = empty slot
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    // A blank record: every field at its start value, no pictures and no weapons.
    Unit();
    // A unit of the roster unit's type for side 1 or 5, with its id just taken from
    // World::lastId. The leader flag marks a formation's first unit; the plough flag fits
    // the mine plough of a type that carries one; the formation may be null.
    Unit(World& world, int id, const RosterUnit& rosterUnit, int side, bool leader, bool plough, Formation* formation);
    ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    // ---- Battle file (simulation/unit_save.cpp) ------------------------------------
    // The unit record; pictures, weapon and ammunition records are rebuilt on loading.
    void save(platform::BinaryWriter& out);
    // The loading constructor, as the units of a file are read into world.units one after
    // another; unitPlaces holds the places of the ids the units read before hold, and takes
    // this one's. A record that is short or names what the World does not hold (a unit
    // type, a side, a cell off the map, an index out of range), or whose id an earlier unit
    // holds, is refused with SavedBattleError; one that holds what its type in the
    // databases no longer gives, with DatabaseChangedError.
    static std::unique_ptr<Unit> load(World& world, platform::BinaryReader& in, IdPlaces& unitPlaces);
    // The rules between the fields of a unit: a hazard holds what a cell entry rolls; a
    // vehicle its crew abandoned lies within the arrival reach of its cell. On the map (side
    // A or B) it stands at most as far outside its cell's square as a unit of its type
    // swings (farthestFromCellOf), its path cell is its cell or one next to it, and the next
    // node of a path it follows lies next to its path cell. At rest (or immobilised) it
    // holds its cell alone (its path cell is its cell) and stands within the arrival reach
    // of it; while it drives (not knocked out) its step target is the centre, an edge or a
    // corner of its path cell, and its speed and heading carry it no farther than its type
    // swings (farthestFromCellAhead).
    void checkSavedRecord(SavedFieldCheck& check) const;
    // The record after its pictures and weapons are built, as the load checks it: the main
    // field list, the speeds, positions, value and body its type allows, its cell on the
    // map, and checkSavedRecord. SavedBattleError at the first value that may not stand.
    void checkMainRecord(const World& world, const UnitType& type, SavedFieldCheck& check);
    // Links as ids (formation -1, the others 0 when none), read once every object exists;
    // an id that names nothing leaves the link empty. name: the unit as a refusal names it.
    void saveLinks(platform::BinaryWriter& out) const;
    void loadLinks(World& world, platform::BinaryReader& in, const std::string& name);

    // ---- State operations (simulation/unit_state.cpp) ------------------------------
    std::string getName() const { return name; }
    std::string getCallsign() const { return callsign; }
    void setCallsign(const std::string& text) { callsign = text; }
    std::string weaponNameAt(int slot) const;
    std::string ammoNameAt(int slot, int kind) const;
    const AmmunitionType* ammoRecord(int slot, int kind) const;
    int ammoCountAt(int slot, int kind) const;
    void setAmmoCountAt(int slot, AmmoKind kind, int value);
    // slot -1: any slot.
    bool isFiring(int slot) const;
    void setAimTimer(int slot, float seconds);
    void setFireTimer(int slot, float seconds);
    void setBurstRounds(int slot, int rounds);
    // slot -1: every slot with a weapon, in slot order.
    void restartAimTimer(int slot);
    void setTargetRangedIn(bool flag);
    float muzzleOffset(int slot) const;
    void showMuzzleFlash(float angle, int slot);
    float reverseSpeedLimit() const;
    float effectiveMaxSpeed() const;
    float effectiveTurnRate() const;
    float engagementRange(bool hard) const;
    void setEngagementRangeSoft(float range);
    void setEngagementRangeHard(float range);
    bool isSeenByEnemy() const;
    // The enemy sees the unit from now on (side A's enemy is side B, every other side's
    // side A): its flag is set and its spotted timer starts again.
    void showToEnemy();
    void resetSpottedTimerA();
    void resetSpottedTimerB();
    void setIdentifiedBySideA(int level);
    bool isEngaging() const;
    int targetId() const;
    int targetValue() const;
    float targetDistance() const;
    int carriedUnitId() const;
    void setSelected(World& world);
    void clearSelected(World& world);
    void addSuppression(float amount);
    void buttonUp();
    void setCoverState(int state);
    bool canTakeDefilade() const;
    bool isMobileVehicle() const;
    bool isReconUnit() const;
    bool isRevealed() const;
    int formationSpacingRadius() const;
    // How far a firing position is looked for while deploying: half the spacing of the
    // unit's formation, whether or not the unit still follows it; 3 without one.
    int formationFireValue() const;
    float cellConcealment(const World& world) const;
    float reliefCover(const World& world) const;
    // Whether the vehicle lays its hull on its target now: its main weapon may have it
    // (mayLayHullWhileDriving), it has that weapon and ammunition suiting the target, it
    // engages, and it crosses no obstacle.
    bool mainWeaponNeedsHullAim() const;
    // An idle vehicle that could move and stands on a burning cell is to drive off it at
    // the end of its frame (relocatePending).
    void checkBurningCell(const World& world);
    void addReplaySample(int column, int row, int seen, int operational);
    ReplaySample replaySample(int index) const;
    // The share of its top speeds and turn rate a damaged unit keeps (1 undamaged).
    float damageFactor() const;
    static constexpr float kLightDamageShare = 0.75f;
    static constexpr float kHeavyDamageShare = 0.5f;  // the least
    bool standsOnMap() const { return side == SIDE_A || side == SIDE_B; }
    // A vehicle its crew abandoned: out of play, it still lies on its one cell, which stays
    // closed to both sides' units.
    bool isAbandonedHull() const { return side == SIDE_NONE && isVehicle && moraleState == MORALE_ROUTED; }

    // Placement and headings.
    void placeOnCell(World& world, int column, int row);
    void snapToCellCentre();
    void applyHullHeading();
    void applyTurretHeading();
    void setDesiredTurretHeading(float heading);
    void resetTurret(const World& world);
    // Movement state.
    void setMoving(bool flag);
    void setStepTarget(float x, float y);
    // Every halt (simulation/unit_movement.cpp): the step target where the unit stands, and
    // the unit comes to rest within the arrival reach of the one cell it holds. One already
    // in its path cell's square enters that cell at once, as on reaching any step target,
    // and the cell behind is opened unless another unit holds it. One that has not crossed
    // keeps its own cell: the path cell is opened again and a destination on it comes back
    // to the cell. One that stands beyond the reach of its own cell (cutting a corner, or
    // swinging round) in a third cell takes that cell as on an arrival when neither side's
    // layers close it and no other unit stands on it or drives to it; else it drives back
    // into its own (a unit that cannot drive is set down within the reach of its own
    // cell). What a cell entry sets off is resolved at the end of the unit's frame step, as
    // on an arrival (a halt between frames, or one made while a hazard is resolved: its
    // next one).
    void haltWhereItStands(World& world);
    // A unit leaving play (abandoned, knocked out) takes the cell it stands in as a halt
    // does, without the entry's rolls: its path cell once it has crossed into it, else a
    // third cell it may take as a halt may, which is closed as any cell entered; the cells
    // it held before are opened unless another unit holds them. Out in a third cell it may
    // not take, it is set down within the reach of its own. Its cells are then released or
    // kept by the loss or the rout (a team set down from it meanwhile never lands under it).
    void settleInCellStoodIn(World& world);
    void setFacingOrder(const World& world, float heading);
    void updateSpeedShare();
    // The waypoint queue: used slots first, slot 0 the next order.
    void clearWaypoints();
    void addWaypoint(int type, bool enabled, int x, int y, float delay);
    void popWaypoint();
    int lastWaypointIndex(int type) const;
    bool hasWaypoint() const { return waypoints[0].type != ORDER_NONE; }
    // Speed, terrain and sight.
    float currentSpeedLimit(bool countDismount);
    void setTerrainSpeedFactor(float factor, const World& world);
    // The share of its turn rate a unit turns at on ground of the speed factor (cellSpeedFactor):
    // rough ground and a bogged hull turn more slowly.
    static float turnShareOn(float groundSpeedFactor, bool bogged);
    void updateSightRanges(const World& world);
    void updateEffectiveness();
    void updateSpriteState();
    void playEngineSound(float dt, World& world);
    // The unit's position on the screen (window pixels) for the current view and zoom.
    platform::Pointf screenPosition(const World& world) const;
    // The unit's symbol on the screen: its position +- half the symbol's size (the point
    // itself without a symbol); what a click or the selection band picks.
    platform::Rectf screenRect(const World& world) const;

    // ---- Movement step (simulation/unit_update.cpp, unit_movement.cpp) --------------
    // One frame of the unit: spotting and identification timers, recovery and fatigue,
    // weapon and housekeeping timers, the smoke generator, hull and turret, the drive to
    // its step target with the entry into its next cell, transfers and the engine sound.
    // A unit out of action keeps only its spotting and weapon timers and its tossed turret.
    void update(float dtGame, float dtReal, World& world);

    // ---- Weapons as a target calls for them (simulation/target_measures.cpp) --------
    // The ammunition's reach in metres: its maximum range, or with the engagement
    // ENGAGEMENT_RANGE_WEAPON its accuracy range when that is set and shorter. 0 for an
    // empty entry; the other accessors likewise give 0 (false) for one.
    float weaponRange(int slot, int kind, float engagement) const;
    float ammoMinRange(int slot, int kind) const;
    float ammoMaxTargetSpeed(int slot, int kind) const;
    int ammoAPEffect(int slot, int kind) const;
    bool ammoTopAttack(int slot, int kind) const;
    bool ammoVsInfantry(int slot, int kind) const;
    bool ammoVsVehicle(int slot, int kind) const;
    bool ammoVsAir(int slot, int kind) const;
    float ammoAPDamage(int slot, int kind) const;
    float ammoAPDamageRange(int slot, int kind) const;
    // The thinnest armour (KE, CE, tandem) an attacker sees of this unit from the bearings
    // to the attacker relative to hull and turret (0..360) and the slant of its line of
    // fire; unidentified, the unknown armour of its class.
    std::array<float, 3> exposedArmour(float hullRel, float turretRel, float slant, bool identified) const;
    // The level (0..2) at which the side of the observer knows this unit.
    int identifiedBy(int observerSide) const;
    // Seen now by the observer's side.
    bool isVisibleTo(int observerSide) const;
    bool isMovingNow() const { return isVehicle ? speed != 0.0f : moving != 0; }
    bool hasAreaTarget() const { return areaTargetX != -2 && areaTargetY != -2; }

    // ---- Weapon fire (simulation/weapon_fire.cpp, unit_reports.cpp, unit_smoke.cpp) --
    // Seconds between bursts of the slot's weapon; with applyRate the slow rate of fire
    // doubles it (four times for an indirect-fire weapon).
    float weaponRateOfFire(int slot, bool applyRate) const;
    // The symbol blinks; each report is posted once per unit and battle.
    void reportEvent(World& world, bool underFire, bool indirectFire, bool obstacle);
    // Smoke of the strength on the unit's cell and, while it moves, on the two cells
    // beside its way to the next path cell (a quarter of it along a row or column, half
    // of it across a corner); seenBy is the side code the effect is known to.
    void laySmokeTrail(World& world, int seenBy, int strength);

    // ---- Damage and morale (simulation/damage.cpp, morale.cpp) ----------------------
    // The armour, penetration and casualty rules of one hit on this unit (the hit's unit
    // field is not read). Returns the soft damage its carried team takes when the unit is
    // lost: 0 normally, -1 when every passenger is lost. A unit already out of action is
    // not hit again.
    float takeHit(World& world, const Hit& hit);
    // Percent chance that a hit of the damage state on the face immobilises the unit.
    float immobilisationChance(int state, int face) const;
    // Morale falls by x (rises for a negative x), held within 0..moraleCeiling.
    void loseMorale(float x);
    // The ceiling falls by x, held within 0..moraleInitial; morale stays under it.
    void loseMoraleCeiling(float x);

    // ---- Armour and target size (simulation/armour.cpp) ----------------------------
    void setArmourFace(int face, int faceType, float kinetic, float chemical, float tandem);
    // The face's three thicknesses (weak points with weak set) at an impact angle in
    // degrees from the face's normal.
    std::array<float, 3> effectiveArmour(int face, float angle, bool weak) const;

    // ---- Passengers and transports (simulation/transport.cpp) ----------------------
    void orderMount(Unit* team, bool atOnce, World& world);
    bool orderDismount(bool atOnce, World& world);
    // The end of a move with ORDER_UNLOAD: a steady transport puts its team down.
    void unloadAtDestination();
    // Once a unit step: a running transfer completes after the transfer time, and a
    // transport of the computer's that set its team down takes it aboard again later.
    void runTransfers(float dt, World& world);
    void stop(World& world);
    std::string transportName() const;
    void copyGroupToPassengers();
    void setPassengerFollowsFormation(bool flag);
    void releasePassengerFromFormation(World& world);

    // ---- The record (field order of the battle file) -------------------------------
    // Sounds and weapons (owned).
    std::array<FMOD::Channel, UNIT_WEAPON_SLOTS> fireChannels{};
    FMOD::Channel engineChannel;
    std::array<SpritePtr, UNIT_WEAPON_SLOTS> muzzleFlashSprites;
    std::array<std::unique_ptr<WeaponType>, UNIT_WEAPON_SLOTS> weapons;
    std::array<std::array<std::unique_ptr<AmmunitionType>, UNIT_AMMO_KINDS>, UNIT_WEAPON_SLOTS> ammoTypes;
    platform::BlendMode darkenBlend = platform::BlendMode::Darken;
    platform::BlendMode plainBlend = platform::BlendMode::Normal;

    // Pictures: the owned ones, and aliases of them shown now.
    platform::Sprite* bodySprite = nullptr;
    platform::Sprite* topSprite = nullptr;
    platform::Sprite* stillSprite = nullptr;
    platform::Sprite* movingSprite = nullptr;
    SpritePtr contactStillSprite;
    SpritePtr contactMovingSprite;
    SpritePtr hullSprite;
    SpritePtr turretSprite;
    SpritePtr plowSprite;
    SpritePtr contactSprite;
    // The shared class symbols of the battle sprite set (UNIT_CLASS_SPRITE_*, slots of
    // World::unitClassSpritesA and B) shown while the enemy knows the unit at
    // IDENTIFICATION_UNKNOWN and IDENTIFICATION_CLASS; -1 for none.
    int classSymbol = -1;
    int classSymbolDetailed = -1;
    std::array<SpritePtr, UNIT_TROOP_SPRITES> troopStillSprites;
    std::array<SpritePtr, UNIT_TROOP_SPRITES> troopMovingSprites;
    platform::Sprite* symbolSprite = nullptr;
    SpritePtr iconSprite;

    // Position and movement.
    std::int32_t cellCentreOffset = kHalfCell;
    std::int32_t cellX = -1;
    std::int32_t cellY = -1;
    std::int32_t sightHeight = 2;  // metres above its cell's ground (a building's height inside one)
    float posX = 0.0f;  // world units
    float posY = 0.0f;
    std::uint32_t reservedA = 0;
    std::uint32_t reservedB = 0;
    std::int32_t destX = 0;
    std::int32_t destY = 0;
    float stepTargetX = 0.0f;
    float stepTargetY = 0.0f;
    float prevPosX = 0.0f;
    float prevPosY = 0.0f;
    float reservedD = 0.0f;
    std::array<WaypointSlot, UNIT_WAYPOINT_SLOTS> waypoints{};
    std::array<float, UNIT_WAYPOINT_SLOTS> waypointDelays{};
    std::array<std::uint8_t, UNIT_WAYPOINT_SLOTS> waypointEnabled{1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                                   1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::int32_t lastSeenByAX = -1;
    std::int32_t lastSeenByAY = -1;
    std::int32_t lastSeenByBX = -1;
    std::int32_t lastSeenByBY = -1;
    float lastSeenByAPosX = 0.0f;
    float lastSeenByAPosY = 0.0f;
    std::uint8_t moving = 0;
    std::uint8_t turning = 0;
    std::int32_t pathCellX = 0;
    std::int32_t pathCellY = 0;

    // Names, labels and timers.
    std::string name;
    std::array<std::string, 3> hitLabels{};
    float hitLabelTimer = 0.0f;
    std::uint8_t guidingMissile = 0;
    std::uint8_t guidingFireAndForget = 0;
    float reservedFactor = 0.7071086f;
    float blinkTimer = 0.0f;
    std::int32_t blinkCount = 0;
    float reservedC = 0.0f;
    float wreckShade = 1.0f;
    std::uint8_t visibleToSideA = 0;
    std::uint8_t visibleToSideB = 0;
    float spottedTimerA = 0.0f;
    float spottedTimerB = 0.0f;
    std::int32_t id = 0;
    std::int32_t formationId = -1;
    std::string callsign;
    std::uint8_t followsFormation = 1;
    std::int32_t pathFailures = 0;
    float pathRetryTimer = 0.0f;
    std::uint8_t operational = 1;
    float sightRange = 0.0f;     // metres of the best night sight; 0 without one
    float sightFactor = 100.0f;  // 100 / sightRange; 100 without night sight
    float thermalFactor = 0.0f;  // smoke strength the best sight sees through

    // Headings, scanning and turning.
    float hullHeading = 0.0f;  // compass degrees
    float turretHeading = 0.0f;
    float desiredHullHeading = 0.0f;
    float desiredTurretHeading = 0.0f;
    std::int32_t scanState = TURRET_SCAN_NONE;  // TURRET_SCAN_*
    float scanTimer = 0.0f;
    float scanLimitLeft = 45.0f;
    float scanLimitRight = 45.0f;
    float scanDirection = 0.0f;
    float viewArc = 0.0f;  // half-angle in degrees; 0 observes all round
    float scanArc = 0.0f;  // half-angle in degrees; 0 for none
    float trailInterval = 3.0f;
    float trailTimer = 0.0f;
    float puffInterval = 0.5f;
    float puffTimer = 0.0f;
    float turnRate = 0.0f;
    float turretTraverseRate = 0.0f;
    float scanTurnRate = 0.0f;

    // Speed and mobility.
    float maxSpeed = 0.0f;
    float maxSpeedReverse = 0.0f;
    float maxSpeedPx = 0.0f;
    float maxSpeedReversePx = 0.0f;
    float terrainSpeedFactor = 0.0f;
    float cellSpeedFactor = 0.0f;
    std::uint8_t bogged = 0;
    float speed = 0.0f;
    float speedLastFrame = 0.0f;
    float acceleration = 0.0f;
    float accelerationPx = 0.0f;
    float offroadMobility = 0.0f;
    std::uint8_t reversing = 0;

    // Visibility and identification.
    float signatureOpen = 0.0f;
    float signatureCover = 0.0f;
    float observationFactor = 0.0f;
    float muzzleSignature = 1.0f;
    std::uint8_t flashLocated = 0;
    std::int32_t identifiedBySideA = 0;  // 0 unknown, 1 class known, 2 identified
    std::int32_t identifiedBySideB = 0;
    std::uint8_t ownerIsSideA = 0;       // kept while carried or removed
    std::uint8_t selected = 0;
    std::int32_t groupNumber = -1;
    std::int32_t side = SIDE_NONE;       // SideCode

    // Type flags.
    std::uint8_t isTransport = 0;
    std::uint8_t isPassenger = 0;
    std::uint8_t isVehicle = 0;
    std::uint8_t isTracked = 0;
    std::uint8_t isWheeled = 0;
    std::uint8_t hasTurret = 0;
    std::uint8_t isFortification = 0;
    std::uint8_t isGun = 0;
    std::uint8_t isMortar = 0;
    std::int32_t maxDamagePoints = 0;  // SURV_*
    std::int32_t visibilityClass = 0;  // VISIB_*
    std::int32_t unitTypeId = 0;

    // Condition and morale.
    float suppression = 0.0f;
    float fatigue = 0.0f;
    float fatigueFloor = 0.0f;
    float attainableSpeed = 0.0f;
    float speedRatio = 0.0f;
    float suppressionFloor = 0.0f;
    float suppressionMax = 100.0f;
    float effectiveness = 0.0f;
    float training = 0.0f;
    float moraleInitial = 0.0f;
    float moraleCeiling = 0.0f;
    float morale = 0.0f;
    std::int32_t moraleState = MORALE_STEADY;
    std::int32_t pendingMoraleState = MORALE_STEADY;
    std::uint8_t relocatePending = 0;
    float damagePoints = 0.0f;
    std::int32_t damageState = DAMAGE_NONE;

    // Smoke.
    std::int16_t smokeScreens = 0;
    float smokeScreenCooldown = 0.0f;
    std::uint8_t hasSmokeGenerator = 0;
    std::uint8_t smokeGeneratorOn = 0;
    float smokeInterval = 10.0f;

    // Weapon slots (slot k mirrors slot k of the unit type).
    SlotInts weaponCount{};
    SlotFlags fireWhileButtoned{};
    SlotFlags inTurret{};
    SlotFloats maxElevation{};
    SlotFlags targetRangedIn{};
    SlotInts weaponLose{};  // WEAPON_LOSE_*
    SlotFlags fireSoundPending{};
    SlotFloats aimTimer{};
    SlotFloats fireTimer{};
    SlotFloats emplaceTimer{};
    std::array<std::array<std::int32_t, UNIT_AMMO_KINDS>, UNIT_WEAPON_SLOTS> ammoCount{};
    SlotFlags burstActive{};
    SlotFloats burstTimer{};
    SlotInts burstRounds{};
    SlotInts burstAmmoIndex{};
    SlotFloats muzzleFlashTimer{};
    SlotFloats slotSightRange{};
    SlotFloats slotSightFactor{100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
    SlotFloats slotThermalFactor{};

    // Size, men and miscellany.
    float hullWidth = 0.0f;
    float hullLength = 0.0f;
    float hullHeight = 0.0f;
    float turretWidth = 0.0f;
    float turretLength = 0.0f;
    float turretHeight = 0.0f;
    float turretHitChance = 0.0f;
    float exposureOpen = 0.0f;
    float exposureCover = 0.0f;
    std::int16_t men = 0;
    std::int16_t menStart = 0;
    std::int32_t menToMove = 0;
    std::int32_t kills = 0;
    std::uint8_t ignoresObstacles = 0;
    std::int32_t obstacleCrossing = 0;  // OBSTACLE_* being breached; 0 none
    std::uint8_t hasRadio = 0;
    std::uint8_t immobilised = 0;
    std::int32_t coverState = COVER_NONE;
    std::int32_t defiladeSprite = 0;  // DEFILADE_SPRITE_*
    std::uint8_t isLeader = 0;
    std::uint8_t inBuilding = 0;
    std::int32_t pointValue = 0;
    std::int32_t apparentValue = 0;
    std::array<std::array<float, 3>, UNIT_ARMOUR_FACES> armourFaces{};  // [face][AT_EFFECT_*]
    std::array<std::array<float, 3>, UNIT_ARMOUR_FACES> weakPointArmour{};
    std::array<std::int32_t, UNIT_ARMOUR_FACES> faceType{};  // ARMOR_FACETYPE_*
    float unknownArmourKE = 0.0f;
    float unknownArmourCE = 0.0f;
    float shadowOffset = 0.0f;
    float tossHeight = 0.0f;
    float turretPivotBearing = 0.0f;
    float turretPivotDistance = 0.0f;
    std::uint8_t turretScanning = 0;
    float casualtyChance = 0.0f;
    std::uint8_t canCookOff = 0;
    std::uint8_t turretBlownOff = 0;
    std::uint8_t turretFlying = 0;
    std::uint8_t spinDirection = 0;
    float tossAngle = 0.0f;
    float spinRate = 0.0f;
    float tossOffsetX = 0.0f;
    float tossOffsetY = 0.0f;
    float tossParticleTimer = 0.0f;
    float tossSpeed = 0.0f;
    std::uint8_t illuminated = 0;  // lit by a fire or a flare at its last slow tick
    std::int32_t moveSoundId = 0;
    std::uint8_t NBCProtection = 0;
    std::int32_t nbcState = 1;  // 1 uncontaminated, 2 contaminated
    std::uint8_t buttonedUp = 0;
    float unbuttonTimer = 0.0f;
    std::uint8_t twoPlaneStabilization = 0;
    std::uint8_t formationPaced = 0;
    float paceLimit = 0.0f;
    std::uint8_t dismountOnContact = 0;
    std::int32_t pathType = PATH_QUICKEST;
    std::int32_t rateOfFire = ROF_FAST;
    std::int32_t moveOrder = ORDER_ADVANCE;
    float speedShare = 0.5f;
    Unit* contactUnit = nullptr;
    Aircraft* contactAircraft = nullptr;
    float facingOrder = -1.0f;
    float defiladeHeading = -1.0f;
    std::uint8_t arrived = 0;
    float transferTime = 20.0f;
    float transferClock = 0.0f;
    std::uint8_t dismounting = 0;
    std::uint8_t boarding = 0;
    Unit* mountTarget = nullptr;
    std::uint8_t remountDone = 0;
    float unloadTimer = 300.0f;
    std::uint8_t aiReleased = 0;
    std::uint8_t aiRemount = 0;
    Unit* carriedPassenger = nullptr;
    Unit* targetUnit = nullptr;
    Aircraft* targetAircraft = nullptr;
    float hazardPenetration = 0.0f;
    float hazardSoftDamage = 0.0f;
    float revealTimer = 0.0f;
    Formation* formation = nullptr;
    float commandRadius = 0.0f;  // metres; not 0 makes the unit an HQ
    float engagementRangeSoft = 0.0f;
    float engagementRangeHard = 0.0f;
    std::uint8_t reportedObstacle = 0;
    std::uint8_t reportedFire = 0;
    std::uint8_t reportedIndirectFire = 0;
    std::int32_t areaAmmoIndex = 0;
    std::int32_t areaRounds = 0;  // 10000: fire for effect without a count
    std::int32_t areaTargetX = -2;
    std::int32_t areaTargetY = -2;
    std::int32_t areaSpotter = 0;
    std::vector<ReplaySample> replayTrack;
    // Not in the battle file: how far the walking picture of a team has run (ms).
    float walkAnimationMs = 0.0f;

    // ---- Drawing as side A sees the unit (simulation/unit_drawing.cpp) ---------------
    // The symbol or sprites with everything hung on them: markers, rings, route, target
    // line, status icons, hover label, or the last-seen marker of an enemy out of sight.
    // closeZoom (zoom level 6 and closer) leaves out symbols, cover markers and icons.
    void draw(platform::GraphicContext& gc, platform::Colorf tint, float smallScale, float symbolScale,
              bool closeZoom, World& world);
    // The target line and, for an area target, its frame, rounds, ammunition and state.
    void drawFireStatus(float x, float y, World& world);
    // Hull arrow (longer with speed) and turret arrow of the icon mode.
    void drawHeadingMarkers(float x, float y, platform::GraphicContext& gc, World& world);
    // The move line, destination marker and waypoint chain.
    void drawRoute(platform::GraphicContext& gc, float x, float y, float cellOffsetPx, World& world);
    // The lines of the last hit report, ending 30 pixels above (x, y).
    void drawLabel(float x, float y, World& world);

private:
    // The pictures of the unit's type for the map's season: team, hull, turret and
    // plough sprites, the contact sprites and class symbols of its class, and its icon.
    void buildPictures(World& world, const UnitType& type, bool plough);
    // The weapon and ammunition records of the type's slots, read anew by id.
    void buildWeapons(World& world, const UnitType& type);
    void copyTypeValues(const World& world, const UnitType& type, bool plough);
    void drawTrainingAndMorale(const World& world, const Formation* formation);

public:
    // The fields of the record around its picture part (simulation/unit_fields.h), each
    // list walked by the writer, the reader and the loader's check.
    template <class A>
    void leadingFields(A& a);
    template <class A>
    void mainFields(A& a);
};

// A chance in percent passes when it is greater than rand() % 100: 0 never, 100 always.
bool percentRoll(float chance);

// How a battle message names the unit before its name ("%1"): the callsign and ": ",
// nothing without a callsign.
std::string messageCallsign(const Unit& unit);

// The unit type of the id, or null.
const UnitType* unitTypeOf(const World& world, int unitTypeId);

// A unit of world.units as a refusal names it by its place in the file (1 the first), with
// its type: "the file's 2nd unit (Platoon headquarters)".
std::string unitInFile(const World& world, int place);

// Side colours the icons are tinted with.
platform::Colorf sideColour(const World& world, bool sideA);

// Gives the other side an inexact last-known place of the unit: a cell drawn within
// radius metres of its own.
void randomCellNear(World& world, Unit& unit, float radius);

// The unit's target-size factors in the open and in cover, from its sizes and men.
struct Exposure {
    float open;
    float cover;
};
Exposure exposureOf(const Unit& unit);
// Recomputes the unit's target-size factors and turret hit chance from its sizes and men.
void updateExposure(Unit& unit);
