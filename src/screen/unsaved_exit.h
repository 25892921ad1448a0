// The box over the map that says why an Exit could not save the battle, while the exit confirmation asks whether to leave it unsaved.
#pragma once

#include "platform/geometry.h"
#include "screen/panel_text.h"

#include <vector>

class World;

// Where the box stands, centred on the map's view; empty while no failed save is offered.
platform::Rect unsavedExitBoxFrame(const World& world);
// Its rows, each fitted to the box: the heading, why the save failed and what "Ok" and
// "Cancel" do.
std::vector<PanelText> unsavedExitBoxTexts(const World& world);
void drawUnsavedExitBox(World& world);
