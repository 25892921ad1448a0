// The specification panel: the technical data of one unit over the middle of the map.
#include "screen/specification_panel.h"

#include "shell/world.h"
#include "simulation/unit.h"

#include "screen/hud_colours.h"

void drawSpecificationPanel(World& world)
{
    world.supportFrameImage.draw(platform::Rectf(world.specsPanel));
    world.drawTextColored(world.font, world.specsUnit->getName(), world.specsPanel.left + 10,
                          world.specsPanel.top + 10, kHudBlack);
}
