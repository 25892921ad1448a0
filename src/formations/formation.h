// A platoon or company in battle: its record, waypoint queue, members, moves and drawing.
#pragma once

#include "database/database_words.h"
#include "formations/battle_group_plan.h"
#include "formations/formation_codes.h"
#include "platform/binary_io.h"
#include "platform/geometry.h"
#include "platform/sprite.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"
#include "shell/world_geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Aircraft;
struct FireTargetTally;
class Unit;
class World;
namespace platform {
class GraphicContext;
}

inline constexpr int FORMATION_MEMBERS = 24;
inline constexpr int FORMATION_WAYPOINTS = 20;
inline constexpr float NO_SLOT = -99999.0f;  // a slot coordinate of a member without a slot

// Which slots Formation::advanceSlots slides: those the members go to now, or those of the
// next leg of the route.
enum SlotSet : int {
    SLOTS_NOW = 1,
    SLOTS_NEXT_LEG = 2,
};

// One platoon or company in battle: up to 24 member units that move and fight as one group
// under a shape, a spacing and a heading, with a queue of 20 waypoints whose command delays
// run down before they are carried out, and standing orders it hands to its members.
// Owned by World::formations from World::spawnFormation (or the battle-file reader) until
// the battle is left; its members belong to World::units.
class Formation {
public:
    using SpritePtr = std::unique_ptr<platform::Sprite>;
    using SlotArray = std::array<std::array<float, 2>, FORMATION_MEMBERS>;

    // Name, symbol, group type and the company and HQ flags from
    // World::formationTemplates[templateId]; called only by World::spawnFormation.
    Formation(World& world, int templateId, int side, int id);
    // A blank record for the loading constructor.
    Formation() = default;
    ~Formation();
    Formation(const Formation&) = delete;
    Formation& operator=(const Formation&) = delete;

    // ---- Battle file --------------------------------------------------------------
    // The loading constructor, as the formations of a file are read into world.formations
    // one after another, a refusal naming it by its place among them. A short record, or
    // one whose values would index a table out of range (template, side, queue, shape,
    // spacing, path type, order, leader, plan) or whose id the side never gave, is refused
    // with SavedBattleError.
    static std::unique_ptr<Formation> load(platform::BinaryReader& in, World& world);
    void save(platform::BinaryWriter& out) { fields(out); }
    // The members as 24 unit ids (0 for an empty slot), written after every object list;
    // an id that names no unit leaves its slot empty. name: the formation as a refusal
    // names it.
    void saveMembers(platform::BinaryWriter& out) const;
    void loadMembers(platform::BinaryReader& in, World& world, const std::string& name);
    void setSpacingDefaults();
    // The resource id of the shape symbol of a shape (FORMATION_*) and spacing (SPACING_*).
    static std::string shapeSpriteName(int shape, int spacing);
    void setCallsign(const std::string& text) { callsign = text; }
    // "<callsign>: <name>", as the player reads the formation in the log and hover box.
    std::string title() const { return callsign.empty() ? name : callsign + ": " + name; }

    // ---- Per frame ----------------------------------------------------------------
    // Runs the queued delays down, recounts the members, picks the leader, hands out the
    // observation sectors and steps the move through its states. Always true.
    bool update(float dtGame, World& world);
    // Carries out the head waypoint of an idle formation once it is enabled and its delay
    // has run out (the World's formation loop, after the update).
    void stepWaypoints(World& world);

    // ---- Waypoint queue -----------------------------------------------------------
    void clearWaypoints();
    // Into the first free slot; a ROTATE or DEFEND replaces a ROTATE or DEFEND just before
    // it, and a full queue has its last slot overwritten.
    void addWaypoint(int type, bool enabled, int x, int y, float delay);
    // Into slot 0, the others moving back (the last one is lost).
    void pushFrontWaypoint(int type, int x, int y, float delay);
    void popWaypoint();
    // The last used slot (-1 for an empty queue), or the one before it when both it and
    // the given type are ROTATE or DEFEND.
    int lastWaypointIndex(int type) const;
    // Each queued waypoint's delay: the army's command delay for its queue position times
    // the formation's command link level.
    void computeWaypointDelays(World& world);

    // ---- Members and leader -------------------------------------------------------
    bool chooseLeader(bool anyMember);
    bool releaseMember(int unitId, World& world);
    bool lacksUnit(const Unit& unit) const;
    int followingCount() const;
    int vehicleCount() const;
    bool isMixed() const;
    bool isIdle() const;
    bool hasEngagedMember() const;
    void select(World& world);
    void deselect(World& world);
    // The formation's place on the screen (its leader's) and the pick rectangle of its
    // symbol on its pole (formations/formation_drawing.cpp).
    platform::Pointf screenPosition(const World& world) const;
    platform::Rect screenRect(const World& world) const;
    void stop(World& world);

    // ---- Standing orders handed to the members ------------------------------------
    void setPathType(int type);
    void setRateOfFire(int rof);
    void setMemberMoveOrder(int order);
    void setEngagementRangeSoft(World& world, int refCol, int refRow, float cellPixels, bool clear, bool effective);
    void setEngagementRangeHard(World& world, int refCol, int refRow, float cellPixels, bool clear, bool effective);
    // A member that cannot fire at the cell is passed over; with reportRefusals (the player's
    // fire keys) a mortar passed over is named on the message line, unless it was selected
    // on its own as well and has been named already. A tally (a target click) counts the
    // members that take the cell and those passed over, again leaving out the selected ones.
    void orderIndirectFire(int ammunition, int rounds, bool addRounds, int targetX, int targetY, World& world,
                           bool reportRefusals = false, FireTargetTally* tally = nullptr);
    void setSmokeGenerators(bool on);
    void popSmoke(World& world);
    void setUnloadOnContact(bool on);
    void setObservationSectors();
    void clearContact();

    // ---- Passengers ---------------------------------------------------------------
    void assignTransports(bool assignOnly, World& world);
    bool unloadPassengers(bool now, World& world);
    void loadPassengers(bool now, World& world);

    // ---- Opponent support ---------------------------------------------------------
    void turnTowardContact(const Unit& enemy, World& world);

    // ---- Moves (formations/formation_moves.cpp) --------------------------------------
    // A move to cell (x, y): the members stop and follow again (with regroup every steady
    // member), and the next update assembles them; with regroup the move goes back to the
    // head of the queue and waits for a fresh command delay.
    void startMove(int x, int y, World& world, bool regroup);
    // Forms the members up around cell (x, y) at once; a defend or face point (-1, -1 for
    // none) gives each member a DEFEND or ROTATE order after its slot.
    void formUpAt(int x, int y, World& world, int defendX, int defendY, int faceX, int faceY, bool regroup);
    // Placement while deploying (and by the opponent's set-up): the members are put on their
    // slots around (x, y), facing the formation's heading.
    void deployAt(int x, int y, int defendX, int defendY, bool regroup, World& world);
    // The members' slots around cell (x, y) and an order (or, outside the battle, a place)
    // for each.
    void planMove(int x, int y, bool paced, int defendX, int defendY, int faceX, int faceY, bool roadMarch,
                  bool lookAhead, World& world);
    void moveMemberToSlot(float slotX, float slotY, bool paced, int memberIndex, int defendX, int defendY, int faceX,
                          int faceY, World& world);
    // Slides the slots (SLOTS_NOW: Formation::slotPositions against the members' positions;
    // SLOTS_NEXT_LEG: Formation::nextLegSlotPositions against Formation::slotPositions)
    // along the bearing (turned round when reversed) until no member has to go back to
    // reach its slot, by no more than the distance between the centres of cells (targetX,
    // targetY) and (refX, refY).
    void advanceSlots(int refY, int targetX, int targetY, int refX, int mode, float bearing, bool reversed);
    // Kept inside the formation's deployment zone while deploying, else inside the map.
    int clampSlotColumn(int column, const World& world) const;
    int clampSlotRow(int row, const World& world) const;
    // The row of Formation::sectorArcs of the k-th turreted follower: 0, then 1, 2, 1, 2 ...
    static int sectorRow(int turretedIndex);

    // ---- The record ---------------------------------------------------------------
    SpritePtr sprite;         // the symbol of its kind (resources_custom.xml)
    SpritePtr companySprite;  // "spritecompany" for a company, else null
    platform::Colorf labelColour{1.0f, 1.0f, 0.0f, 0.75f};
    std::array<std::int32_t, 3> spacingCells{2, 4, 6};  // cells between members by SPACING_*
    std::int32_t slotOffset = kHalfCell;  // world units from a cell's corner to its centre
    float posX = 0.0f;  // the leader's position, world units
    float posY = 0.0f;
    std::int32_t cellX = 0;  // the leader's path cell
    std::int32_t cellY = 0;
    SlotArray slotPositions{};
    SlotArray nextLegSlotPositions{};
    std::int32_t destX = -1;  // destination cell of the current move
    std::int32_t destY = -1;
    std::int32_t id = 0;  // counted from 0 within its side
    std::array<Waypoint, FORMATION_WAYPOINTS> waypoints{};
    std::array<Unit*, FORMATION_MEMBERS> members{};  // the first null ends the list
    std::array<std::array<SpritePtr, 3>, 9> shapeSprites;  // [shape - 1][spacing]
    std::int32_t memberCount = 0;  // members on the map, recounted every frame
    std::int32_t side = 0;
    std::uint8_t selected = 0;
    std::int32_t group = -1;  // selection group 1..9 (not kept in the battle file); -1 none
    float heading = 0.0f;  // compass degrees
    std::int32_t spacing = SPACING_NORMAL;
    std::int32_t shape = FORMATION_LINE;
    std::uint8_t moving = 0;        // the members are on their way to the slots
    std::uint8_t startPending = 0;  // a move waits for the next update
    std::uint8_t assembling = 0;    // the members form up around the leader first
    std::int32_t reserved = -1;
    std::string name;
    std::int32_t aiPlanIndex = -1;  // the opponent's battle-group plan 0..9, -1 none
    std::array<std::array<float, 2>, 3> sectorArcs{};  // left and right arc by row
    std::int32_t groupType = 0;  // GROUPTYPE_*
    std::int32_t leaderIndex = 0;
    std::int32_t pathType = PATH_QUICKEST;
    std::int32_t order = ORDER_ADVANCE;  // ORDER_* of the move being carried out
    std::uint8_t isCompany = 0;
    std::uint8_t isInfantryHQ = 0;
    std::uint8_t isVehicleHQ = 0;
    std::string callsign;  // letters counted per side: A .. Z, AA ..
    std::int32_t templateId = 0;
    std::uint8_t aiCommitted = 0;  // the opponent sent it to secure a retaken objective

    // The battle-file record in file order.
    template <class A>
    void fields(A& a)
    {
        a.field(templateId, "formation template", isFormationTemplateId);
        a.field(posX, "x", nearMapX);
        a.field(posY, "y", nearMapY);
        a.field(cellX);
        a.field(cellY);
        a.field(destX);
        a.field(destY);
        a.field(id);
        for (Waypoint& waypoint : waypoints)
            waypoint.fields(a);
        a.field(memberCount, "member count", 0, FORMATION_MEMBERS);
        a.field(side, "side", FieldCodes{SIDE_A, SIDE_B});
        a.field(heading);
        a.field(spacing, "spacing", SPACING_NARROW, SPACING_WIDE);
        a.field(shape, "shape", FORMATION_LINE, FORMATION_FREE);
        a.field(pathType, "path type", PATH_SHORTEST, PATH_COVERED);
        a.field(moving);
        a.field(startPending);
        a.field(assembling);
        a.field(reserved, "kept value", keptForTheFile);
        a.field(name);
        a.field(aiPlanIndex, "plan", -1, kAiPlanCount - 1);
        for (auto& arcs : sectorArcs)
            a.field(arcs);
        a.field(groupType, "group type", 1, GROUPTYPE_ENGINEER_MECH);
        a.field(leaderIndex, "leader", 0, FORMATION_MEMBERS - 1);
        a.field(order, "order", ORDER_ADVANCE, ORDER_UNLOAD);
        a.field(isCompany);
        a.field(isInfantryHQ);
        a.field(isVehicleHQ);
        a.field(aiCommitted);
        a.field(callsign);
    }

    // The rules between the fields of a battle-file record: its id was given on its side,
    // and its queue holds queued orders first and free slots behind them.
    void checkSavedRecord(SavedFieldCheck& check) const;

    // ---- Drawing (formations/formation_drawing.cpp) -----------------------------------
    // The symbol on its pole above the leader, with the route, the member boxes, the
    // selection frame and the hover label.
    void draw(platform::GraphicContext& gc, World& world);
    // The line to the current move's destination and the queued waypoints in the colours of
    // their orders, from the screen position (sx, sy); halfCell is half a cell in pixels.
    void drawRoute(World& world, platform::GraphicContext& gc, float sx, float sy, float halfCell, bool faded);

private:
    // The symbol, company badge and shape symbols of the template.
    void buildSprites(World& world);
    // Update steps: members counted, leader and sectors (false when no member follows);
    // the three move states.
    bool recountMembers(World& world);
    void takeLeaderPlace(const Unit& leader, int index);
    void startAssembling(World& world);
    void finishAssembling(World& world);
    void keepPace(World& world);
    bool followerHasContact() const;
    void haltOnContact(World& world);
    // The head waypoint's facing order: heading toward its cell, forming up around the leader.
    void faceHeadWaypoint(World& world, const Waypoint& head, bool defend);
    int opponentPathType(const World& world, const Waypoint& head) const;
    static float memberRange(const World& world, const Unit& member, int refCol, int refRow, float cellPixels,
                             bool clear, bool effective);
    static void cancelAreaFire(Unit& member);
    // Move helpers.
    void gatherMembers(World& world, bool regroup, bool clearOwnWaypoints);
    void faceMembersAlongHeading();
    void addFacingWaypoints(Unit& member, int defendX, int defendY, int faceX, int faceY, const World& world) const;
    void lookAroundSlot(const Unit& member, int& column, int& row, const World& world) const;
    void takeBattlePosition(Unit& member, int defendX, int defendY, World& world);
    const std::array<int, 4>& deploymentZone(const World& world) const;
    // Slot geometry (formations/slot_geometry.cpp).
    enum class MemberKind { Any, Vehicles, Teams };
    void layOutShape(platform::Pointf origin, MemberKind kind);
    void layOutFree(platform::Pointf origin);
    void layOutRoadMarch(int x, int y, bool mixed, World& world);
    bool turnsOnArrival(int x, int y) const;
    void lookAheadToNextLeg();
    // Drawing helpers.
    void drawMemberBoxes(World& world);
    void drawWaypoint(World& world, const Waypoint& waypoint, platform::Pointf from, float halfCell, float alpha);
};

// A member standing on the map (not carried as a passenger) that follows the formation's
// orders (not released to fight alone).
bool isFollower(const Unit* member);

// The command delay of the side's army for the scenario date and a queue position.
float sideCommandDelay(const World& world, int side, int position);
