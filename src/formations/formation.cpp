// Formations: their record, construction, members and waypoint queue.
#include "formations/formation.h"

#include "database/database_sprite.h"
#include "database/formation_template.h"
#include "platform/text.h"
#include "shell/saved_battle_io.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <algorithm>

namespace {

// Shape symbols by shape (FORMATION_* - 1); the march shows the column's symbol.
constexpr std::array<const char*, 9> kShapeSpriteNames{"line",     "column",   "wedge", "vee", "column",
                                                       "echelonl", "echelonr", "eline", "free"};
// Name endings by spacing index (SPACING_NARROW 0 to SPACING_WIDE 2), so
// shapeSpriteName(FORMATION_MARCH, SPACING_WIDE) takes index 4 and ending 2 and gives "column_c".
constexpr std::array<const char*, 3> kSpacingEndings{"_a", "_b", "_c"};


// Null when the world's template table holds no record for templateId; callers then leave the
// template-derived fields and symbol as they are.
const FormationTemplate* templateOf(const World& world, int templateId)
{
    return holdsRecord(world.formationTemplates, templateId)
               ? world.formationTemplates[static_cast<std::size_t>(templateId)].get()
               : nullptr;
}

// The orders that turn in place; addWaypoint and lastWaypointIndex let one of them replace another
// at the queue's end.
bool isFacingOrder(int type)
{
    return type == ORDER_ROTATE || type == ORDER_DEFEND;
}

// The orders a waypoint can hold; the others only wait for a map click.
bool isQueuedOrder(int type)
{
    switch (type) {
    case ORDER_ADVANCE:
    case ORDER_REVERSE:
    case ORDER_CONTACT:
    case ORDER_ROTATE:
    case ORDER_DEFEND:
    case ORDER_SCOUT:
    case ORDER_FAST:
    case ORDER_UNLOAD:
        return true;
    default:
        return false;
    }
}

}  // namespace

// With no template the name, group type and flags keep their defaults. The sectors follow the
// shape, which is still FORMATION_LINE here, so they come out all round.
Formation::Formation(World& world, int templateId, int side, int id) : id(id), side(side), templateId(templateId)
{
    if (const FormationTemplate* formationTemplate = templateOf(world, templateId)) {
        name = formationTemplate->getName();
        groupType = formationTemplate->type;
        isCompany = formationTemplate->isCompany ? 1 : 0;
        isInfantryHQ = formationTemplate->isInfantryHQ ? 1 : 0;
        isVehicleHQ = formationTemplate->isVehicleHQ ? 1 : 0;
    }
    buildSprites(world);
    setObservationSectors();
}

Formation::~Formation() = default;

std::unique_ptr<Formation> Formation::load(platform::BinaryReader& in, World& world)
{
    // The record is named by its 1-based place among the formations read so far: with two already
    // in world.formations, this one is number 3.
    const std::string name = recordInFile("formation", static_cast<int>(world.formations.size()) + 1);
    auto formation = std::make_unique<Formation>();
    // spacingCells, slotOffset and labelColour are not among the fields read below, so they take
    // their defaults here.
    formation->setSpacingDefaults();
    formation->fields(in);
    // A short record is refused first; the rules between fields are then checked on the values
    // read.
    requireComplete(in, BATTLE_STATE_FILE, name);
    checkSavedFields(world, BATTLE_STATE_FILE, name, *formation);
    // The symbols depend on templateId, which is known only once the record has been read.
    formation->buildSprites(world);
    return formation;
}

void Formation::checkSavedRecord(SavedFieldCheck& check) const
{
    const World& world = check.world();
    const int idsGiven = side == SIDE_A ? world.nextFormationIdA : world.nextFormationIdB;
    // Ids count from 0 per side, so with nextFormationIdA at 5 only ids 0 to 4 pass on side A.
    check.require(id >= 0 && id < idsGiven, platform::format("has id %1, which was never given", id));
    // Set at the first free slot. Any order after it fails: for ADVANCE, NONE, ROTATE the ROTATE
    // is refused.
    bool ended = false;
    for (const Waypoint& waypoint : waypoints) {
        if (waypoint.type == ORDER_NONE) {
            ended = true;
            continue;
        }
        check.require(!ended, "has a waypoint behind the end of its queue");
        // The field range lets ORDER_PLACE or ORDER_FIRE_TARGET through; they are refused here
        // because they are never queued.
        check.require(isQueuedOrder(waypoint.type), platform::format("has a waypoint of order %1", waypoint.type));
    }
}

void Formation::buildSprites(World& world)
{
    if (const FormationTemplate* formationTemplate = templateOf(world, templateId))
        sprite = createDatabaseSprite(world, world.customResources, formationTemplate->getSpriteName());
    // Cleared first so that rebuilding a formation that is not a company leaves no badge.
    companySprite.reset();
    if (isCompany) {
        companySprite = createDatabaseSprite(world, world.resources, "spritecompany");
        companySprite->setAlignment(platform::Origin::Center, 9.0f, -39.0f);
    }
    // 9 shapes by 3 spacings gives 27 symbols; the row is shape - 1, so row + 1 is passed as the
    // shape.
    for (std::size_t row = 0; row < shapeSprites.size(); ++row) {
        for (std::size_t column = 0; column < shapeSprites[row].size(); ++column) {
            SpritePtr& shapeSprite = shapeSprites[row][column];
            shapeSprite = createDatabaseSprite(
                world, world.resources, shapeSpriteName(static_cast<int>(row) + 1, static_cast<int>(column)));
            shapeSprite->setAlignment(platform::Origin::BottomLeft, 20.0f, -2.0f);
        }
    }
}

std::string Formation::shapeSpriteName(int shape, int spacing)
{
    // at() throws std::out_of_range for a shape outside 1 to 9 or a spacing outside 0 to 2.
    return std::string(kShapeSpriteNames.at(static_cast<std::size_t>(shape - 1))) +
           kSpacingEndings.at(static_cast<std::size_t>(spacing));
}

void Formation::setSpacingDefaults()
{
    spacingCells = {2, 4, 6};
    slotOffset = kHalfCell;
    labelColour = {1.0f, 1.0f, 0.0f, 0.75f};
}

void Formation::saveMembers(platform::BinaryWriter& out) const
{
    // An empty slot is written as id 0, which loadMembers reads back as an empty slot.
    for (const Unit* member : members)
        out.write(static_cast<std::int32_t>(member ? member->id : 0));
}

void Formation::loadMembers(platform::BinaryReader& in, World& world, const std::string& name)
{
    for (Unit*& member : members) {
        const std::int32_t unitId = in.readOr<std::int32_t>(0);
        // Ids of 0 or less give an empty slot.
        member = unitId > 0 ? world.unitAt(unitId) : nullptr;
    }
    requireCompleteParts(in, BATTLE_STATE_FILE, name + "'s members");
}

// ---- Waypoint queue -----------------------------------------------------------------

namespace {

int firstFreeSlot(const std::array<Waypoint, FORMATION_WAYPOINTS>& waypoints)
{
    const auto free = std::find_if(waypoints.begin(), waypoints.end(),
                                   [](const Waypoint& waypoint) { return waypoint.type == ORDER_NONE; });
    // Returns FORMATION_WAYPOINTS (20) when every slot is used.
    return static_cast<int>(free - waypoints.begin());
}

}  // namespace

void Formation::clearWaypoints()
{
    waypoints.fill(Waypoint{});
}

void Formation::addWaypoint(int type, bool enabled, int x, int y, float delay)
{
    // Example: for ADVANCE, ROTATE and then free slots the first free slot is 2; adding DEFEND
    // steps back to 1 and replaces the ROTATE.
    int slot = firstFreeSlot(waypoints);
    // One facing order replaces another.
    if (isFacingOrder(type) && slot >= 1 && isFacingOrder(waypoints[static_cast<std::size_t>(slot - 1)].type))
        --slot;
    // A full queue gives slot 20, which is clamped to 19, overwriting the last order.
    slot = std::min(slot, FORMATION_WAYPOINTS - 1);
    waypoints[static_cast<std::size_t>(slot)] = Waypoint{type, x, y, delay, static_cast<std::uint8_t>(enabled ? 1 : 0)};
}

void Formation::pushFrontWaypoint(int type, int x, int y, float delay)
{
    // Slots 0 to 18 move to 1 to 19, so the old slot 19 is dropped.
    std::move_backward(waypoints.begin(), waypoints.end() - 1, waypoints.end());
    waypoints.front() = Waypoint{type, x, y, delay, 1};
}

void Formation::popWaypoint()
{
    // Slots 1 to 19 move forward and the last slot becomes free, which keeps free slots at the
    // back.
    std::move(waypoints.begin() + 1, waypoints.end(), waypoints.begin());
    waypoints.back() = Waypoint{};
}

int Formation::lastWaypointIndex(int type) const
{
    // Example: for ADVANCE, ROTATE the last index is 1; asking for DEFEND gives 0, which is the
    // slot addWaypoint's DEFEND would follow once it replaced the ROTATE.
    const int last = firstFreeSlot(waypoints) - 1;
    if (last >= 0 && isFacingOrder(type) && isFacingOrder(waypoints[static_cast<std::size_t>(last)].type))
        return last - 1;
    return last;
}

// ---- Observation sectors ------------------------------------------------------------

void Formation::setObservationSectors()
{
    using Arcs = std::array<std::array<float, 2>, 3>;
    // Each row holds a left and a right arc in degrees; sectorRow picks row 0 for the first
    // turreted follower, then alternates between rows 1 and 2.
    constexpr Arcs kAllRound{{{45.0f, 45.0f}, {45.0f, 45.0f}, {45.0f, 45.0f}}};
    constexpr Arcs kFlanks{{{45.0f, 45.0f}, {80.0f, 10.0f}, {10.0f, 80.0f}}};
    constexpr Arcs kLeft{{{45.0f, 45.0f}, {80.0f, 10.0f}, {80.0f, 10.0f}}};
    constexpr Arcs kRight{{{45.0f, 45.0f}, {10.0f, 80.0f}, {10.0f, 80.0f}}};
    // Line, echeloned line and free shapes fall to the default all-round arcs.
    switch (shape) {
    case FORMATION_COLUMN:
    case FORMATION_WEDGE:
    case FORMATION_VEE:
    case FORMATION_MARCH: sectorArcs = kFlanks; break;
    case FORMATION_ECHELON_LEFT: sectorArcs = kLeft; break;
    case FORMATION_ECHELON_RIGHT: sectorArcs = kRight; break;
    default: sectorArcs = kAllRound; break;
    }
}

float World::cellCentre(int index) const
{
    // The global qualifier reaches the free function, which this member's own name would otherwise
    // hide.
    return ::cellCentre(index, cellCentreOffset);
}
