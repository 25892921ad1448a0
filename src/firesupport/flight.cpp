// Flight: the launch of a sortie, its upkeep and regrouping, helicopter moves, list line and entry arrow.
#include "firesupport/flight.h"

#include "database/flight_template.h"
#include "firesupport/aircraft.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screen/hud_colours.h"
#include "screen/message_log.h"
#include "screen/screen_view.h"
#include "screen/text_fitting.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/saved_battle_io.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"

#include <algorithm>

namespace {

constexpr std::size_t kArrowColour = 27;      // World::colourTable: the entry arrow
constexpr std::size_t kHighlightColour = 28;  // and the arrow being placed
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};

constexpr std::array<const char*, FLIGHT_STATUS_COUNT> kStatusNames{"N/A",     "Regrouping", "Ready",
                                                                    "Inbound", "Waiting",    "Moving"};
// Written on the fire-support panel's plate: red and lime green in its darker inks.
constexpr std::array<platform::Colorf, FLIGHT_STATUS_COUNT> kStatusColours{{
    kPlateRed,
    kPlateGreen,
    kHudBlack,
    kPlateBlue,
    kHudBlack,
    kPlateBlue,
}};

// Into the map from side A's edge.
float entryArrowAngle(int edge)
{
    switch (edge) {
    case EDGE_WEST: return 90.0f;
    case EDGE_NORTH: return 180.0f;
    case EDGE_SOUTH: return 0.0f;
    case EDGE_EAST: return 270.0f;
    default: return 0.0f;
    }
}

// 2 or 3 cells, negative when the next draw is odd: a wingman's place off its leader's.
int wingmanOffset()
{
    // Two draws: the first picks 2 or 3 cells, the second flips the sign when odd. Draws 1 then 1
    // give -3.
    int cells = 2 + platform::rand() % 2;
    if (platform::rand() % 2 == 1)
        cells = -cells;
    return cells;
}

// The seconds before the first aircraft is over the map. In battle the era's plane delay
// with its random part; before the battle a fixed-wing flight comes at once and
// helicopters after a random part of the era's helicopter delay. Era values below 1 are
// read as 1.
float baseDelay(const World& world, bool helicopters)
{
    if (world.mode == GAMEMODE_BATTLE) {
        // In battle the spread is a draw below planeDelayRandom (at least 1), negated on an odd
        // draw. A planeDelay of 30, a random part of 10 and draws 7 then odd give 23 s; the result
        // never falls below 1 s.
        int spread = platform::rand() % std::max(world.planeDelayRandom, 1);
        if (platform::rand() % 2 == 1)
            spread = -spread;
        return std::max(world.planeDelay + static_cast<float>(spread), 1.0f);
    }
    if (!helicopters)
        return 1.0f;
    // Before the battle a heloDelay of 60 gives 1..60 s.
    return static_cast<float>(platform::rand() % std::max(static_cast<int>(world.heloDelay), 1) + 1);
}

bool inPlayAndWhole(const Aircraft* aircraft) { return aircraft && aircraft->inPlay && !aircraft->crashed; }

}  // namespace

bool isUsableAircraft(const Aircraft& aircraft)
{
    if (!aircraft.inPlay || aircraft.crashed || aircraft.goingDown || aircraft.onMission || aircraft.returning ||
        aircraft.damageState != AIRCRAFT_DAMAGE_NONE)
        return false;
    // The helicopter flag picks which ammunition hasAmmo checks.
    return aircraft.hasAmmo(aircraft.isHelicopter != 0);
}

std::string flightTemplateName(const FlightTemplate& flightTemplate) { return flightTemplate.name; }

Flight::Flight(int templateIndex, int id, int side, World& world) : id(id), side(side), templateIndex(templateIndex)
{
    // Index 0, an index past the table or an empty slot leaves the name empty.
    if (templateIndex > 0 && templateIndex < static_cast<int>(world.flightTemplates.size()) &&
        world.flightTemplates[static_cast<std::size_t>(templateIndex)])
        name = flightTemplateName(*world.flightTemplates[static_cast<std::size_t>(templateIndex)]);
}

// ---- Questions ---------------------------------------------------------------------

Aircraft* Flight::leadAircraft() const { return aircraft.empty() ? nullptr : aircraft.front(); }

bool Flight::isHelicopterFlight() const
{
    const Aircraft* leader = leadAircraft();
    return leader && leader->isHelicopter;
}

bool Flight::anyAircraftOnMission() const
{
    return std::any_of(aircraft.begin(), aircraft.end(), [](const Aircraft* a) { return a && a->onMission; });
}

bool Flight::anyAircraftMoving() const
{
    return std::any_of(aircraft.begin(), aircraft.end(), [](const Aircraft* a) { return a && a->movingToPosition; });
}

int Flight::currentPosition() const
{
    const Aircraft* leader = leadAircraft();
    return leader ? leader->battlePosition : 0;
}

float Flight::leaderEta() const
{
    // The leader is the first aircraft flagged isLeader, which need not be the front one that
    // currentPosition and isHelicopterFlight read.
    const auto leader =
        std::find_if(aircraft.begin(), aircraft.end(), [](const Aircraft* a) { return a && a->isLeader; });
    if (leader == aircraft.end())
        return 0.0f;
    if ((*leader)->isHelicopter && !(*leader)->movingToPosition)
        return 0.0f;
    return (*leader)->arrivalDelay;
}

// ---- Sorties -----------------------------------------------------------------------

void Flight::launch(World& world)
{
    // Each usable aircraft adds 0 to 3 s to a running delay, so they arrive one after another: a
    // base of 5 s with draws 2 and 3 gives 7 s and 10 s. The first usable aircraft is passed as
    // the leader; unusable ones are skipped before they count.
    const bool helicopters = isHelicopterFlight();
    float delay = baseDelay(world, helicopters);
    const int w = world.mapWidth;
    const int h = world.mapHeight;
    bool leaderTaken = false;
    for (Aircraft* plane : aircraft) {
        if (!plane || !isUsableAircraft(*plane))
            continue;
        plane->resetMission(world);
        int p1x = position1X;
        int p1y = position1Y;
        int p2x = position2X;
        int p2y = position2Y;
        int ox = 0;
        int oy = 0;
        // Only helicopters after the first usable aircraft are scattered, and all four of their
        // points move by the same offset so the formation keeps its shape.
        if (plane->isHelicopter && leaderTaken) {
            ox = wingmanOffset();
            oy = wingmanOffset();
            p1x += ox;
            p1y += oy;
            p2x += ox;
            p2y += oy;
        }
        const bool sideA = side == SIDE_A;
        // Helicopters enter at the flight's entry coordinate plus their offset; fixed-wing
        // aircraft take a random row or column along the edge.
        const auto alongRows = [&] { return plane->isHelicopter ? entryY + oy : platform::rand() % std::max(h, 1); };
        const auto alongColumns = [&] { return plane->isHelicopter ? entryX + ox : platform::rand() % std::max(w, 1); };
        int ex = 0;
        int ey = 0;
        // Side A enters on the player's start edge and side B on the opposite one. An unknown edge
        // leaves both coordinates at 0, the map's corner.
        switch (world.playerStartEdge) {
        case EDGE_WEST: ex = sideA ? 0 : w - 1; ey = alongRows(); break;
        case EDGE_NORTH: ey = sideA ? 0 : h - 1; ex = alongColumns(); break;
        case EDGE_SOUTH: ey = sideA ? h - 1 : 0; ex = alongColumns(); break;
        case EDGE_EAST: ex = sideA ? w - 1 : 0; ey = alongRows(); break;
        default: break;
        }
        // Clamping keeps the wingman offsets and the edge cells on the map; on a zero-width map
        // every column becomes 0.
        const auto column = [w](int c) { return std::clamp(c, 0, std::max(w - 1, 0)); };
        const auto row = [h](int r) { return std::clamp(r, 0, std::max(h - 1, 0)); };
        ex = column(ex);
        ey = row(ey);
        p1x = column(p1x);
        p1y = row(p1y);
        p2x = column(p2x);
        p2y = row(p2y);
        delay += static_cast<float>(platform::rand() % 4);
        // The heading is set from the entry cell toward the first position.
        const float heading =
            bearing(static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(p1x), static_cast<float>(p1y));
        plane->assignMission(ex, ey, p1x, p1y, target1X, target1Y, p2x, p2y, target2X, target2Y, heading,
                             !leaderTaken, delay, world);
        leaderTaken = true;
    }
}

void Flight::recall(World& world)
{
    for (Aircraft* plane : aircraft) {
        if (plane)
            plane->resetMission(world);
    }
}

// The wait is 600..2699 s, inside the 2700 s bound that the battle-file record check accepts.
void Flight::rearmRepositionTimer() { aiRepositionTimer = static_cast<float>(600 + platform::rand() % 2100); }

void Flight::moveToNextPosition(bool toggle)
{
    rearmRepositionTimer();
    for (Aircraft* plane : aircraft) {
        if (!plane)
            continue;
        plane->movingToPosition = 0;
        plane->moveToNextPosition(toggle);
    }
}

bool Flight::update(float dt, World& world)
{
    // An inbound flight stays busy while any in-play, uncrashed aircraft that is not going down
    // still has an arrival delay or is on its mission.
    if (state == FLIGHT_STATE_INBOUND) {
        bool busy = false;
        bool helicoptersWaiting = false;
        const bool computerSide = world.computerOpponent && side == SIDE_B;
        for (const Aircraft* plane : aircraft) {
            if (!inPlayAndWhole(plane))
                continue;
            if (!plane->goingDown && (plane->arrivalDelay != 0.0f || plane->onMission))
                busy = true;
            if (computerSide && plane->isHelicopter && plane->onMission && !plane->movingToPosition)
                helicoptersWaiting = true;
        }
        if (!busy) {
            // Only fixed-wing aircraft are counted, so a helicopter-only flight always ends its
            // sortie spent. Otherwise there is an 80% chance to regroup for 240..479 s at the
            // default base.
            const auto usable = std::count_if(aircraft.begin(), aircraft.end(), [](const Aircraft* plane) {
                return plane && !plane->isHelicopter && isUsableAircraft(*plane);
            });
            if (usable > 0 && platform::rand() % 100 < 80) {
                state = FLIGHT_STATE_REGROUPING;
                regroupTimeLeft = static_cast<float>(platform::rand() % static_cast<int>(kRegroupSpread)) + regroupBase;
            } else {
                state = FLIGHT_STATE_NONE;
            }
        }
        // The computer's helicopters on station change position now and then.
        if (helicoptersWaiting) {
            aiRepositionTimer -= dt;
            if (aiRepositionTimer <= 0.0f) {
                rearmRepositionTimer();
                // The check above may already have moved the flight out of inbound in this frame,
                // so a finished flight is not sent off again.
                if (state == FLIGHT_STATE_INBOUND)
                    moveToNextPosition(true);
            }
        }
    } else if (state == FLIGHT_STATE_REGROUPING && regroupTimeLeft != 0.0f) {
        regroupTimeLeft -= dt;
        if (regroupTimeLeft <= 0.0f) {
            regroupTimeLeft = 0.0f;
            state = FLIGHT_STATE_READY;
            if (side == SIDE_A)
                world.postMessage("Aircraft ready", MESSAGE_COLOR_GREEN, -1, -1);
        }
    }
    return true;
}

// ---- Drawing -----------------------------------------------------------------------

int Flight::statusIndex() const
{
    // Waiting and moving are worked out here from the helicopters and are never stored.
    if (state == FLIGHT_STATE_INBOUND && isHelicopterFlight())
        return anyAircraftMoving() ? FLIGHT_STATE_MOVING : FLIGHT_STATE_WAITING;
    // The clamp keeps a stored state read from a file inside the name and colour tables.
    return std::clamp(state, 0, FLIGHT_STATUS_COUNT - 1);
}

const char* Flight::statusName(int index)
{
    return kStatusNames[static_cast<std::size_t>(std::clamp(index, 0, FLIGHT_STATUS_COUNT - 1))];
}

platform::Colorf Flight::statusColour(int index)
{
    return kStatusColours[static_cast<std::size_t>(std::clamp(index, 0, FLIGHT_STATUS_COUNT - 1))];
}

void Flight::drawListLine(int y, World& world) const
{
    const int status = statusIndex();
    const platform::Rect& box = world.flightListBox;
    const std::string line = platform::format("%1, %2", statusName(status), name);
    // The line is cut to the list box width less 2 pixels.
    world.drawTextColored(world.font, fitTextToWidth(world.font, line, box.right - box.left - 2), box.left, y,
                          statusColour(status));
}

void Flight::drawEntryArrow(int column, int row, World& world, bool skipEdgeCheck, bool highlight)
{
    // The sprite is made on the first draw that has a graphics context, and its angle is set only
    // then.
    if (entryArrow.isNull() && !world.gc.isNull()) {
        entryArrow = platform::Sprite(world.gc, "bparrow1", world.resources);
        entryArrow.setAngle(entryArrowAngle(world.playerStartEdge));
    }
    // The highlight colour wins over the normal one, but an off-edge cell turns the arrow red
    // either way.
    platform::Colorf colour = world.colourTable[highlight ? kHighlightColour : kArrowColour];
    if (!skipEdgeCheck && !world.isOnEntryEdge(column, row))
        colour = kRed;
    entryArrow.setColor(colour);
    const platform::Pointf centre =
        ScreenView::of(world).toScreen(cellCentre(column), cellCentre(row));
    entryArrow.draw(centre.x, centre.y);
}

// ---- The battle file ---------------------------------------------------------------

void Flight::saveAircraftIds(platform::BinaryWriter& out) const
{
    // The ids are written as a count followed by one id per slot, with 0 for an empty slot.
    out.write(static_cast<std::int32_t>(aircraft.size()));
    for (const Aircraft* plane : aircraft)
        out.write(static_cast<std::int32_t>(plane ? plane->id : 0));
}

void Flight::loadAircraftIds(platform::BinaryReader& in, World& world, const std::string& name)
{
    // Each id is a 4-byte record, and the count may not exceed the number of aircraft in the
    // world.
    const int count = readCountOfFixedRecords(
        in, BATTLE_STATE_FILE, name + "'s aircraft", 4,
        [&name](int place) { return recordWithin("aircraft", place, name); }, static_cast<int>(world.aircraft.size()));
    for (int i = 0; i < count; ++i) {
        // An id that names no aircraft (or a failed read, giving 0) is skipped. Each found
        // aircraft is also linked back to this flight.
        if (Aircraft* plane = world.aircraftAt(in.readOr<std::int32_t>(0))) {
            aircraft.push_back(plane);
            plane->flight = this;
        }
    }
}
