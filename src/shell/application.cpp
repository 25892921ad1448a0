#include "shell/application.h"

#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/paths.h"
#include "platform/push_button.h"
#include "platform/text.h"
#include "screen/fatal_error.h"
#include "shell/display_mode_file.h"
#include "shell/world.h"

#include <cstdio>

namespace {

constexpr const char* kThemeFolder = "data/gui/GUITheme";
constexpr const char* kThemeFile = "data/gui/GUITheme/theme.css";

int startFailure(const platform::Exception& failure)
{
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
}

}  // namespace

Application::Application() = default;
Application::~Application() = default;

int Application::run()
{
    chosenMode = nullptr;
    launcherDone = false;
    quitRequested = false;
    modes.clear();
    addDisplayModes();
    platform::ensureDataFolders();

    try {
        if (!platform::fileExists(kThemeFile))
            throw platform::Exception("Not themes found");
        openLauncher();
        while (!launcherDone)
            runLauncherFrame();
    } catch (const platform::Exception& failure) {
        return startFailure(failure);
    }
    if (quitRequested)
        return 0;

    try {
        world = std::make_unique<World>(*chosenMode);
    } catch (const platform::Exception& failure) {
        return startFailure(failure);
    }
    try {
        closeLauncher();
        world->loadResources();
        if (!world->quitProgram)
            world->run();
    } catch (const platform::Exception& failure) {
        fatalError(*world, "ERROR: " + failure.message());
    }
    return 0;
}

void Application::addDisplayModes()
{
    addDisplayMode(800, 600);
    addDisplayMode(1024, 768);
    addDisplayMode(1280, 720);
    addDisplayMode(1280, 800);
    addDisplayMode(1280, 960);
    addDisplayMode(1440, 900);
    addDisplayMode(1600, 1200);
    addDisplayMode(1680, 1050);
    addDisplayMode(1920, 1080);
}

void Application::addDisplayMode(int width, int height)
{
    platform::DisplayWindowDescription description;
    description.title = "Korvanth";
    description.size = {width, height};
    modes.push_back(description);
}

void Application::openLauncher()
{
    platform::DisplayWindowDescription description;
    description.title = "Korvanth";
    description.size = {320, 240};
    description.fullscreen = false;
    description.decorations = true;
    launcherWindow = std::make_unique<platform::DisplayWindow>(description);
    launcherCloseConnection = launcherWindow->sigClose().connect([this] { onLauncherClose(); });
    launcherGui = std::make_unique<platform::GuiManager>(*launcherWindow, kThemeFolder);
    launcherRoot = std::make_unique<RootWindow>(*launcherGui, platform::Rect(0, 0, 320, 240));

    platform::PushButton& fullscreen = launcherRoot->add<platform::PushButton>("Fullscreen");
    fullscreen.setGeometry(platform::Rect(200, 80, 290, 110));
    fullscreen.setClickHandler([this] { onFullscreen(); });
    platform::PushButton& windowed = launcherRoot->add<platform::PushButton>("Windowed");
    windowed.setGeometry(platform::Rect(200, 20, 290, 50));
    windowed.setClickHandler([this] { onWindowed(); });

    platform::PopupMenu menu;
    for (const platform::DisplayWindowDescription& mode : modes)
        menu.insertItem(platform::format("%1 x %2", mode.size.width, mode.size.height));
    const int preselected = readDisplayModeIndex();
    modeList = &launcherRoot->add<platform::ComboBox>();
    modeList->setGeometry(platform::Rect(50, 20, 150, 41));
    modeList->setPopupMenu(menu);
    modeList->setSelectedItem(preselected);
}

void Application::runLauncherFrame()
{
    launcherWindow->getGC().clear(platform::Colorf(0.0f, 0.0f, 0.0f, 1.0f));
    launcherGui->processMessages();
    launcherGui->render();
    launcherWindow->flip(1);
    platform::sleepMs(10);
    platform::keepAlive(0);
}

void Application::closeLauncher()
{
    modeList = nullptr;
    launcherRoot.reset();
    launcherGui.reset();
    launcherCloseConnection.disconnect();
    launcherWindow.reset();
}

void Application::onLauncherClose()
{
    launcherDone = true;
    quitRequested = true;
}

void Application::onFullscreen() { applyDisplayMode(true); }

void Application::onWindowed() { applyDisplayMode(false); }

void Application::applyDisplayMode(bool fullscreen)
{
    const int index = modeList->getSelectedItem();
    if (index < 0 || index >= static_cast<int>(modes.size()))
        return;
    launcherDone = true;
    chosenMode = &modes[static_cast<std::size_t>(index)];
    chosenMode->fullscreen = fullscreen;
    chosenMode->decorations = !fullscreen;
    writeDisplayModeIndex(index);
}
