// The GUI's root window over the whole game window.
#pragma once

#include "platform/gui_component.h"
#include "platform/gui_manager.h"

// The GUI root: a top-level component over the whole window under which the launcher's
// widgets and every screen's buttons and frames are built. It has no data of its own.
class RootWindow : public platform::Component {
public:
    RootWindow(platform::GuiManager& manager, const platform::Rect& geometry) : Component(manager, geometry) {}
};
