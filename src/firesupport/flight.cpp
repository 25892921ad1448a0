#include "firesupport/flight.h"

#include "database/aircraft_type.h"
#include "firesupport/aircraft.h"
#include "screen/screen_view.h"
#include "shell/world.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::Colorf kFlightBlue{0.12f, 0.56f, 1.0f, 1.0f};
constexpr platform::Colorf kFlightGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr platform::Colorf kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Side A's helicopters enter and leave by a cell of its own map edge inside its zone.
bool onSideAEntryEdge(const World& world, int column, int row)
{
    const auto& zone = world.zoneA;
    const bool inZone = column >= zone[0] && column < zone[2] && row >= zone[1] && row < zone[3];
    switch (world.playerStartEdge) {
    case 1: return inZone && column == 0;
    case 2: return inZone && row == 0;
    case 3: return inZone && row == world.mapHeight - 1;
    case 4: return inZone && column == world.mapWidth - 1;
    default: return false;
    }
}

// Into the map from side A's edge.
float entryArrowAngle(int edge)
{
    switch (edge) {
    case 2: return 180.0f;
    case 3: return 0.0f;
    case 4: return 270.0f;
    default: return 90.0f;
    }
}

}  // namespace

Flight::Flight(int templateId, int id, int side) : templateId(templateId), id(id), side(side) {}

Aircraft* Flight::leadAircraft() const { return aircraft.empty() ? nullptr : aircraft.front(); }

bool Flight::isHelicopterFlight(const World& world) const
{
    const Aircraft* leader = leadAircraft();
    if (!leader || leader->aircraftTypeId <= 0 || leader->aircraftTypeId >= static_cast<int>(world.aircraftTypes.size()))
        return false;
    const AircraftType* type = world.aircraftTypes[static_cast<std::size_t>(leader->aircraftTypeId)].get();
    return type && type->isHelicopter;
}

bool Flight::anyAircraftOnMission() const
{
    return std::any_of(aircraft.begin(), aircraft.end(), [](const Aircraft* a) { return a && a->onMission; });
}

// The aircraft's flight to and between battle positions belongs to the aircraft in flight;
// until they fly missions none is ever under way, and launching sends nothing.
bool Flight::anyAircraftMoving() const { return false; }

void Flight::launch(World&) {}

void Flight::moveToNextPosition(bool) {}

int Flight::currentPosition() const
{
    const Aircraft* leader = leadAircraft();
    return leader ? leader->battlePosition : 0;
}

float Flight::leaderEta() const
{
    const Aircraft* leader = leadAircraft();
    if (!leader || !(leader->speed > 0.0f))
        return 0.0f;
    const float dx = static_cast<float>(position1X * 48 + 24) - leader->posX;
    const float dy = static_cast<float>(position1Y * 48 + 24) - leader->posY;
    return std::sqrt(dx * dx + dy * dy) / leader->speed;
}

void Flight::drawEntryArrow(int column, int row, World& world, bool placed, bool highlight)
{
    if (entryArrow.isNull() && !world.gc.isNull())
        entryArrow = platform::Sprite(world.gc, "bparrow1", world.resources);
    platform::Colorf colour = highlight ? kFlightGreen : kFlightBlue;
    if (!placed && !onSideAEntryEdge(world, column, row))
        colour = kRed;
    entryArrow.setColor(colour);
    entryArrow.setAngle(entryArrowAngle(world.playerStartEdge));
    const platform::Pointf centre =
        ScreenView::of(world).toScreen(static_cast<float>(column * 48 + 24), static_cast<float>(row * 48 + 24));
    entryArrow.draw(centre.x, centre.y);
}
