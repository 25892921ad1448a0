// Aircraft: one plane or helicopter of an air support flight, its flight, attack, damage, drawing and record.
#pragma once

#include "platform/binary_io.h"
#include "platform/geometry.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "shell/world_geometry.h"
#include "simulation/replay_sample.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AmmunitionType;
class AircraftType;
class Flight;
class Projectile;
class Unit;
class WeaponType;
struct AmmoKind;
class World;
namespace platform {
class GraphicContext;
}

inline constexpr int AIRCRAFT_WEAPON_SLOTS = 6;
inline constexpr int AIRCRAFT_AMMO_PER_SLOT = 5;

// A helicopter's part of its sortie; fixed-wing aircraft stay inbound.
enum AircraftPhase : int {
    AIRCRAFT_PHASE_INBOUND = 1,     // flying in, or on to the other battle position
    AIRCRAFT_PHASE_ON_STATION = 2,  // at its battle position, facing its target point
    AIRCRAFT_PHASE_RETURNING = 3,   // flying home to its entry point
};

enum AircraftDamage : int {
    AIRCRAFT_DAMAGE_NONE = 0,
    AIRCRAFT_DAMAGE_LIGHT = 1,  // damagePoints > 0
    AIRCRAFT_DAMAGE_HEAVY = 2,  // damagePoints > maxDamagePoints / 2
};

// Which sprite an aircraft shows as its body: the picture of its type, or its wreck.
enum AircraftBodySprite : int {
    AIRCRAFT_SPRITE_BODY = 1,
    AIRCRAFT_SPRITE_WRECK = 2,
};

// One plane or helicopter over the battlefield. Owned by World::aircraft and listed by its
// flight; it stays in the list for the whole battle and is only taken out of play. Once
// its flight is launched it waits out its arrival delay, comes in over its entry cell,
// flies to its attack point (fixed-wing) or battle position (helicopter), looks for enemy
// units and aircraft in its slow tick, attacks them in bursts, and leaves.
class Aircraft {
public:
    using SpritePtr = std::unique_ptr<platform::Sprite>;

    Aircraft(World& world, int id, int typeId, int side, Flight* flight);
    Aircraft() = default;  // a blank record, to be filled from a battle file
    ~Aircraft();
    Aircraft(const Aircraft&) = delete;
    Aircraft& operator=(const Aircraft&) = delete;

    // ---- Flight (firesupport/aircraft_flight.cpp) -----------------------------------
    // Movement, altitude, timers and sounds of one frame. Aircraft are never removed while
    // the battle runs, so the result is always true.
    bool update(float dtGame, float dtReal, World& world);
    // The sortie its flight hands it: the entry cell (where it arrives after the delay),
    // battle positions and target points (a fixed-wing aircraft's attack point is
    // position 1), its heading in, and whether it leads the sortie.
    void assignMission(int entryCellX, int entryCellY, int position1CellX, int position1CellY, int target1CellX,
                       int target1CellY, int position2CellX, int position2CellY, int target2CellX, int target2CellY,
                       float newHeading, bool leader, float delay, World& world);
    // Back with its flight, waiting for the next launch.
    void resetMission(World& world);
    // A helicopter sets off for its battle position, or with toggle for the other one.
    void moveToNextPosition(bool toggle);
    void updateAltitude(World& world, bool snap, float dt);
    void move(float distanceFlown);
    bool hasTarget() const { return targetUnit != nullptr || targetAircraft != nullptr; }
    // Metres to the target unit, else to the target aircraft, else 0.
    float targetRange() const;
    // Heavily damaged, or a helicopter with any damage: it stops firing and goes home.
    bool isOutOfAction() const;
    void startHoverTimer(bool quick);
    // Egress: the desired heading toward the nearest map edge.
    void headForNearestEdge(World& world);
    // The replay track: a sample every 10 s of battle, kept at the end of its record;
    // sample n is all 0 past its end.
    void addReplaySample(int column, int row, int seen, int stillInPlay);
    ReplaySample replaySample(int n) const;
    // Speed (metres per second) and turn rate after damage.
    float currentSpeed() const;
    float currentTurnRate() const;
    float damageFactor() const;

    // ---- Damage, weapons and sounds (firesupport/aircraft_combat.cpp) ---------------
    // A hit of the damage type (AT_EFFECT_*) and value; damage -1 brings it down. The
    // projectile that hit names the unit that scores the kill.
    void takeHit(int damageType, float damage, const Projectile* attacker, World& world);
    void updateDamageState();
    // The sight of each weapon slot and the best of them, after damage and the weather.
    void refreshWeaponValues(World& world);
    // The evasive flash, and with report set the crew's "taking fire" message once per
    // sortie.
    void reportTakingFire(bool report, World& world);
    // The end of the arrival delay: over the centre of its entry cell, on its mission.
    void arrive(World& world);
    // Shot down: it falls, trailing smoke, until it hits the ground.
    void wreck();
    void updateSounds(World& world, float dt);
    void stopEngineSound();
    // Its own side sees it, or the enemy does.
    bool isSpottedByEnemy() const;

    std::string ammunitionName(int slot, int kind) const;
    float ammoAPDamage(int slot, int kind) const;
    int ammoAPEffect(int slot, int kind) const;
    int ammoCountAt(int slot, int kind) const;
    void setAmmoCount(int slot, AmmoKind kind, int value);
    void setBurstCount(int slot, int value);
    // Aiming at a new target starts again: one slot, or with -1 every slot with a weapon.
    void restartAimTimer(int slot);
    // Rounds left in some slot and kind; with firstSlotOnly in slot 0 alone.
    bool hasAmmo(bool firstSlotOnly) const;
    // A burst under way in the slot, or with -1 in any slot.
    bool isFiring(int slot) const;
    void showMuzzleFlash(float angle, int slot);
    float muzzleOffset(int slot) const;
    // Armour by AT_EFFECT_*.
    std::array<float, 3> armour() const { return {armourKE, armourCE, armourTandem}; }
    const AmmunitionType* ammoRecord(int slot, int kind) const;
    // Over the battlefield, flying and not going down: it can be shot at.
    bool canBeEngaged() const { return onMission && inPlay && !crashed && !goingDown; }

    // ---- Drawing (firesupport/aircraft_drawing.cpp) ---------------------------------
    // The aircraft on the battle map: its symbol or the edge arrow, its body with its
    // shadow and rotor, muzzle flashes, damage badge, fire line and hover label. The small
    // scale sizes the body and the symbol scale the weapon sprites; close zoom leaves the
    // symbols out.
    void draw(int viewRow, int viewCol, platform::GraphicContext& gc, float offsetX, float offsetY, float zoom,
              platform::Colorf tint, float smallScale, float symbolScale, bool closeZoom, World& world);
    platform::Pointf screenPosition(const World& world) const;

    // ---- The battle file (firesupport/aircraft_save.cpp) ----------------------------
    void save(platform::BinaryWriter& out);
    // An aircraft from its record; a damaged record stops the load (SavedBattleError).
    static std::unique_ptr<Aircraft> load(platform::BinaryReader& in, World& world);
    // Its targets as ids, read once every object exists; name: the aircraft as a refusal
    // names it.
    void saveTargetIds(platform::BinaryWriter& out) const;
    void loadTargetIds(platform::BinaryReader& in, World& world, const std::string& name);

    // ---- Pictures and sounds --------------------------------------------------------
    SpritePtr bodySprite;
    SpritePtr rotorSprite;
    platform::Sprite* currentSprite = nullptr;  // bodySprite, or wreckSprite once wrecked
    SpritePtr wreckSprite;                      // only when its type names one
    platform::Sprite* symbolSprite = nullptr;   // the map symbol: iconSprite
    SpritePtr iconSprite;
    int soundResult = 0;
    FMOD::Channel engineChannel;
    std::array<FMOD::Channel, AIRCRAFT_WEAPON_SLOTS> weaponChannels{};
    std::array<SpritePtr, AIRCRAFT_WEAPON_SLOTS> weaponSprites;  // none are made
    std::array<std::unique_ptr<WeaponType>, AIRCRAFT_WEAPON_SLOTS> weapons;  // an empty slot is null
    std::array<std::array<std::unique_ptr<AmmunitionType>, AIRCRAFT_AMMO_PER_SLOT>, AIRCRAFT_WEAPON_SLOTS> ammunition;
    float prevX = 0.0f;  // position at the last sound update
    float prevY = 0.0f;
    float reservedFloat = 0.0f;

    // ---- Identity, links and position -----------------------------------------------
    int typeId = 0;
    int side = 0;
    int phase = AIRCRAFT_PHASE_INBOUND;
    int id = 0;
    Flight* flight = nullptr;  // not owned; null for an aircraft of no flight
    Unit* targetUnit = nullptr;
    Aircraft* targetAircraft = nullptr;
    int cellX = 0;  // -1, -1 off the map
    int cellY = 0;
    int heightAboveGround = 0;  // whole metres above its cell's ground
    float posX = cellCentre(0);         // world units
    float posY = cellCentre(0);
    float lastSeenX = 0.0f;  // a side-B aircraft: where side A last saw it
    float lastSeenY = 0.0f;
    // Raises the enemy's chance to spot it after firing; falls back to 1.
    float muzzleSignature = 1.0f;

    // ---- The sortie -----------------------------------------------------------------
    int entryX = 0;
    int entryY = 0;
    int position1X = 0;
    int position1Y = 0;
    int target1X = 0;
    int target1Y = 0;
    int position2X = 0;
    int position2Y = 0;
    int target2X = 0;
    int target2Y = 0;
    float hoverHeight1 = 0.0f;  // the height at battle position 1 (2) that sees its target point
    float hoverHeight2 = 0.0f;
    float legDistance = 0.0f;  // world units of the leg to the battle position
    float legFlown = 0.0f;

    // ---- Flight values --------------------------------------------------------------
    float maxSpeed = 0.0f;    // type, metres per second
    float hoverSpeed = 0.0f;  // type
    float cruiseSpeed = 0.0f; // world units per second, after damage
    float slowSpeed = 0.0f;
    float speed = 0.0f;       // world units per second
    float turnRate = 0.0f;    // degrees per second
    float acceleration = 0.0f;
    float accelerationPx = 0.0f;  // world units per second squared
    float heading = 0.0f;
    float desiredHeading = 0.0f;
    float size = 1.0f;  // visual size: scales how easily it is seen and hit
    float width = 0.0f;
    float length = 0.0f;
    float height = 0.0f;
    std::uint8_t isHelicopter = 0;
    float attackArc = 45.0f;  // degrees off its heading within which it takes and keeps targets
    float blinkTimer = 0.0f;  // real seconds into the evasive flash's blink
    int blinkCount = 0;
    float drawScale = 1.0f;  // 0.7 once wrecked
    float altitude = 0.0f;   // drawn height above ground, following heightAboveGround
    std::uint8_t hasRotor = 0;
    float rotorRotation = 0.0f;  // degrees per second

    // ---- State ----------------------------------------------------------------------
    std::uint8_t inPlay = 1;     // cleared when it crashes
    std::uint8_t crashed = 0;
    std::uint8_t goingDown = 0;  // shot down and falling
    int reservedInt = 0;
    std::uint8_t onMission = 0;  // over the battlefield
    std::uint8_t seenBySideA = 0;
    std::uint8_t seenBySideB = 0;
    float sideAKnowledge = 0.0f;  // 1 while seen by side A, fading over about a minute
    float sideBKnowledge = 0.0f;
    std::uint8_t guidingMissile = 0;
    std::uint8_t guidedFireAndForget = 0;
    float training = 50.0f;  // 1..100
    float morale = 50.0f;

    // ---- Weapon slots ---------------------------------------------------------------
    std::array<float, AIRCRAFT_WEAPON_SLOTS> muzzleFlashTimer{};
    std::array<std::uint8_t, AIRCRAFT_WEAPON_SLOTS> burstActive{};
    std::array<std::uint8_t, AIRCRAFT_WEAPON_SLOTS> fireSoundPending{};
    std::array<float, AIRCRAFT_WEAPON_SLOTS> aimTimer{};
    std::array<float, AIRCRAFT_WEAPON_SLOTS> fireTimer{};
    std::array<float, AIRCRAFT_WEAPON_SLOTS> burstTimer{};
    std::array<int, AIRCRAFT_WEAPON_SLOTS> burstRounds{};
    std::array<int, AIRCRAFT_WEAPON_SLOTS> burstAmmoIndex{};
    std::array<std::array<int, AIRCRAFT_AMMO_PER_SLOT>, AIRCRAFT_WEAPON_SLOTS> ammoCount{};

    float arrivalDelay = 0.0f;  // seconds until it arrives over its entry cell; 0 not counting
    std::uint8_t movingToPosition = 0;
    int battlePosition = 1;  // 1 or 2: the one it holds or flies to
    std::string name;
    float altitudeAbs = 0.0f;  // absolute height, on the scale of MapCell::height
    float targetAltitude = 0.0f;
    std::uint8_t trail = 0;  // the smoke trail
    float trailTimer = 0.0f;
    float trailInterval = 0.05f;
    std::uint8_t trail2 = 0;  // the trail of a falling aircraft
    float trail2Timer = 0.0f;
    float trail2Interval = 0.05f;
    std::uint8_t returning = 0;  // a helicopter flying home
    float returnHeading = 0.0f;
    float hoverHeight = 8.0f;  // masked 8 m, or popped up to see its target point
    float hoverTimer = 0.0f;   // until the next pop-up or mask
    std::uint8_t illuminated = 0;  // in the light of a flare at its last slow tick

    // Sight: the best night sight of its weapons (metres) and what it takes away per
    // metre; per slot the same after damage and weather.
    float sightRange = 0.0f;
    float sightFactor = 100.0f;
    std::array<float, AIRCRAFT_WEAPON_SLOTS> slotSightRange{};
    std::array<float, AIRCRAFT_WEAPON_SLOTS> slotSightFactor{100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
    float thermalFactor = 0.0f;
    std::array<float, AIRCRAFT_WEAPON_SLOTS> slotThermalFactor{};
    int moveSoundId = 0;

    float armourKE = 0.0f;
    float armourCE = 0.0f;
    float armourTandem = 0.0f;
    int maxDamagePoints = 0;  // SURV_*: the damage that brings it down
    float damagePoints = 0.0f;
    int damageState = AIRCRAFT_DAMAGE_NONE;
    int pointValue = 0;  // its type's cost
    std::uint8_t isLeader = 0;  // leads its flight's sortie until it arrives
    std::uint8_t isSideA = 0;
    std::uint8_t reportedTakingFire = 0;
    std::uint8_t breakOff = 0;        // a fixed-wing aircraft gave up its attack
    std::uint8_t holdForGuidance = 0; // a helicopter hovering to guide its missile
    std::vector<ReplaySample> replayTrack;

private:
    const AircraftType* type(const World& world) const;
    void buildSprites(World& world, const AircraftType& aircraftType);
    void buildWeapons(World& world, const AircraftType& aircraftType);
    void copyTypeValues(const AircraftType& aircraftType);
    void drawTrainingAndMorale(World& world);
    void startEngineSound(World& world);
    void setIconColour(platform::Colorf colour);
    // The steps of a frame in flight (firesupport/aircraft_flight.cpp).
    void blinkAfterFire(World& world, float dtReal);
    void popUpOrMask(float dtGame);
    void chooseHeading(World& world);
    void fly(float dtGame);
    void updateCell(const World& world);
    void leaveTrail(World& world, float dtGame);
    // Parts of the drawing (firesupport/aircraft_drawing.cpp).
    void drawHeadingMarker(World& world, platform::Pointf p);
    void drawEdgeArrow(World& world, platform::Pointf p);
    void drawFireLine(World& world, platform::Pointf p);
    void offerHoverLabel(World& world, platform::Pointf p);

public:
    // Fields 1 to 5 and 13 to 106 of the record (firesupport/aircraft_fields.h), walked by
    // the writer, the reader and the loader's check.
    template <class A>
    void leadingFields(A& a);
    template <class A>
    void mainFields(A& a);
};

// The damage factor of a damage state: 1, 0.85 or 0.7.
float aircraftDamageFactor(int damageState);
