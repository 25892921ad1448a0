// The World's current view as a screen view.
#include "screen/screen_view.h"

#include "shell/world.h"

ScreenView ScreenView::of(const World& world)
{
    return {world.viewCol, world.viewRow, world.viewOffsetX, world.viewOffsetY, world.zoom};
}
