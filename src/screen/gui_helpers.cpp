// GUI helpers for game code: push buttons made, theme classes, shown and pushed states, hit tests, the viewport test and the GUI's drawing.
#include "screen/gui_helpers.h"

#include "shell/world.h"

platform::PushButton* createPushButton(World& world, const platform::Rect& rectangle, const std::string& caption,
                                       platform::Component* parent)
{
    // With no parent, the button hangs on the root window.
    platform::Component& owner = parent != nullptr ? *parent : *world.rootWindow;
    platform::PushButton& button = owner.add<platform::PushButton>(caption);
    button.setGeometry(rectangle);
    return &button;
}

void setCssClass(platform::Component& component, const std::string& className)
{
    component.setClassName(className);
}

bool isPointInComponent(int x, int y, const platform::Component* component)
{
    // A component not built counts as a miss.
    return component != nullptr && component->hitTest({x, y});
}

void setShown(platform::Component* component, bool shown)
{
    if (component != nullptr)
        component->setVisible(shown);
}

void setPushed(platform::PushButton* button, bool pushed)
{
    if (button != nullptr)
        button->setPushed(pushed);
}

bool isShown(const platform::Component* component) { return component != nullptr && component->isVisible(); }

bool World::isInViewport(int x, int y) const
{
    // Edges count as inside. The height limit is the whole window's height, while the width stops
    // at the viewport's.
    return x >= 0 && x <= viewportWidth && y >= 0 && y <= windowHeight;
}

void World::drawGui()
{
    // Queued GUI messages are handled before the frame's GUI is drawn.
    gui->processMessages();
    gui->render();
}
