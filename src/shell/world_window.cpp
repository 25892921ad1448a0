// The World on its display window: the window, GUI and root window, and the input signals wired to the World.
#include "menus/main_menu.h"
#include "shell/world.h"

World::World(const platform::DisplayWindowDescription& description, bool headless) : World()
{
    this->headless = headless;
    platform::setHeadless(headless);
    window = std::make_unique<platform::DisplayWindow>(description);
    keyDownConnection = window->sigKeyDown().connect([this](const platform::InputEvent& e) { onKeyDown(e); });
    keyUpConnection = window->sigKeyUp().connect([this](const platform::InputEvent& e) { onKeyUp(e); });
    mouseDownConnection = window->sigMouseDown().connect([this](const platform::InputEvent& e) { onMouseDown(e); });
    mouseUpConnection = window->sigMouseUp().connect([this](const platform::InputEvent& e) { onMouseUp(e); });
    pointerMoveConnection =
        window->sigPointerMove().connect([this](const platform::InputEvent& e) { onPointerMove(e); });
    gc = window->getGC();
    gui = std::make_unique<platform::GuiManager>(*window, "data/gui/GUITheme");
    windowWidth = gc.getWidth();
    windowHeight = gc.getHeight();
    rootWindow = std::make_unique<RootWindow>(*gui, platform::Rect(0, 0, windowWidth, windowHeight));
    // Closing the game window quits at the main loop's next check.
    closeConnection = window->sigClose().connect([this] { onExitProgram(*this); });
}
