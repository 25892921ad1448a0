// GUI helpers for game code: push buttons, theme classes, hit tests, and the shown and pushed states.
#pragma once

#include "platform/gui_component.h"
#include "platform/push_button.h"

#include <string>

class World;

// A push button under the parent (the World's root window when none), with the
// rectangle (relative to the parent) and the caption. The parent owns it; the caller
// keeps the pointer. Buttons never take the keyboard from the window's key handlers.
platform::PushButton* createPushButton(World& world, const platform::Rect& rectangle, const std::string& caption,
                                       platform::Component* parent = nullptr);

// The theme class that gives the component its look ("button1" .. "button9").
void setCssClass(platform::Component& component, const std::string& className);

// True when the component and every parent are visible and the window point lies in
// the component, all four edges included.
bool isPointInComponent(int x, int y, const platform::Component* component);

// Shows or hides a component; a component not built (null) is passed over.
void setShown(platform::Component* component, bool shown);
// The pushed state of a (toggle) button; a button not built (null) is passed over.
void setPushed(platform::PushButton* button, bool pushed);
// A component that is built and visible.
bool isShown(const platform::Component* component);
