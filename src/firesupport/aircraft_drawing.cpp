#include "database/aircraft_type.h"
#include "firesupport/aircraft.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

namespace {

constexpr std::size_t kAircraftReplaySprite = 3;

const AircraftType* typeOf(const World& world, int aircraftTypeId)
{
    if (aircraftTypeId <= 0 || aircraftTypeId >= static_cast<int>(world.aircraftTypes.size()))
        return nullptr;
    return world.aircraftTypes[static_cast<std::size_t>(aircraftTypeId)].get();
}

}  // namespace

// Until aircraft carry their own pictures, an aircraft over the battlefield (or its wreck)
// is the aircraft symbol of the battle sprite set, turned to its heading, in its side's
// colour (a wreck in the light of its cell), named under the pointer.
void Aircraft::draw(int viewRow, int viewCol, platform::GraphicContext&, float offsetX, float offsetY, float zoom,
                    platform::Colorf tint, float, float, bool, World& world)
{
    if (airborne && !onMission)
        return;
    if (airborne)
        world.addScreenMarker(side, cellX, cellY);
    const float x = (posX - static_cast<float>(viewCol * 48)) * zoom + offsetX;
    const float y = (posY - static_cast<float>(viewRow * 48)) * zoom + offsetY;
    if (x < 0.0f || x > static_cast<float>(world.viewportWidth) || y < 0.0f || y > static_cast<float>(world.windowHeight))
        return;
    platform::Sprite& symbol = world.replaySprites[kAircraftReplaySprite];
    symbol.setAngle(heading);
    symbol.setColor(airborne ? sideColour(world, side == SIDE_A) : tint);
    symbol.draw(x, y);
    if (!airborne || world.orderMode != 0 || world.mouseX >= world.viewportWidth)
        return;
    const int halfWidth = symbol.getWidth() / 2;
    const int halfHeight = symbol.getHeight() / 2;
    if (world.mouseX < static_cast<int>(x) - halfWidth || world.mouseX > static_cast<int>(x) + halfWidth ||
        world.mouseY < static_cast<int>(y) - halfHeight || world.mouseY > static_cast<int>(y) + halfHeight)
        return;
    const AircraftType* type = typeOf(world, aircraftTypeId);
    world.setAircraftHoverText((type ? type->name : std::string("aircraft")) + " [" +
                                   std::to_string(heightAboveGround) + "m]",
                               static_cast<int>(x + 16.0f), static_cast<int>(y - 18.0f), this);
}
