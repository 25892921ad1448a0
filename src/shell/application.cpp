// The program after main: the display-mode launcher, then the World on the chosen window.
#include "shell/application.h"

#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/paths.h"
#include "platform/push_button.h"
#include "platform/text.h"
#include "screen/fatal_error.h"
#include "shell/display_mode_file.h"
#include "shell/program_exit.h"
#include "shell/world.h"

#include <algorithm>
#include <cstdio>

namespace {

// The same folder is read twice: once by readThemeSheet in run, as a check before any window
// opens, and once by the launcher's GUI manager in openLauncher.
constexpr const char* kThemeFolder = "data/gui/GUITheme";

// Reports failures that happen before the World runs. It prints the exception's text on standard
// error and gives kExitFailure. Later failures go to fatalError, and the program still exits
// normally.
int startFailure(const platform::Exception& failure)
{
    std::fprintf(stderr, "%s\n", failure.what());
    return kExitFailure;
}

int area(platform::Size size) { return size.width * size.height; }

}  // namespace

// A window larger than the desktop would leave part of the battle screen (its side panel
// first) out of reach. When the desktop cannot tell its size every mode is offered; when
// none fits, the smallest still is, so the game can start.
std::vector<int> modesThatFit(const std::vector<platform::DisplayWindowDescription>& modes,
                              std::optional<platform::Size> desktop)
{
    std::vector<int> fitting;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const platform::Size size = modes[i].size;
        // A mode must fit in both width and height. On a 1366 x 768 desktop, 800 x 600, 1024 x 768
        // and 1280 x 720 pass, while 1280 x 800 fails on its height.
        if (!desktop || (size.width <= desktop->width && size.height <= desktop->height))
            fitting.push_back(static_cast<int>(i));
    }
    // An empty table gives an empty result, with no fallback. With a 640 x 480 desktop nothing
    // fits, so min_element picks 800 x 600 (480000). If two modes tie for smallest, it picks the
    // first.
    if (fitting.empty() && !modes.empty()) {
        const auto smallest = std::min_element(modes.begin(), modes.end(), [](const auto& a, const auto& b) {
            return area(a.size) < area(b.size);
        });
        fitting.push_back(static_cast<int>(smallest - modes.begin()));
    }
    return fitting;
}

Application::Application() = default;
Application::~Application() = default;

int Application::run()
{
    // These are reset on each call. chosenMode stays null until a button takes a mode, and the
    // loop below runs until launcherDone is set.
    chosenMode = nullptr;
    launcherDone = false;
    quitRequested = false;
    modes.clear();
    addDisplayModes();
    platform::ensureDataFolders();

    try {
        // A theme that cannot be read ends the start before any window opens.
        platform::readThemeSheet(kThemeFolder);
        openLauncher();
        // Only two things set launcherDone: the close button, and a button pressed while a mode is
        // selected. With no mode selected, the loop keeps running.
        while (!launcherDone)
            runLauncherFrame();
    } catch (const platform::Exception& failure) {
        return startFailure(failure);
    }
    if (quitRequested)
        return kExitNormal;

    try {
        // chosenMode is set by this point. A close would have returned above, so launcherDone came
        // from applyDisplayMode, which sets chosenMode.
        world = std::make_unique<World>(*chosenMode);
    } catch (const platform::Exception& failure) {
        return startFailure(failure);
    }
    // The World's window is made before the launcher closes. From here on, a failure is shown
    // through fatalError on the World.
    try {
        closeLauncher();
        world->loadResources();
        if (!world->quitProgram)
            world->run();
    } catch (const platform::Exception& failure) {
        fatalError(*world, "ERROR: " + failure.message());
    }
    return kExitNormal;
}

// The stored index refers to this order. Inserting or reordering a line makes a stored choice
// point at a different size.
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

    // Item i of the list shows modes[offeredModes[i]]. listItemOf and applyDisplayMode both go
    // through this same mapping.
    offeredModes = modesThatFit(modes, platform::desktopSize());
    platform::PopupMenu menu;
    for (const int mode : offeredModes) {
        const platform::Size size = modes[static_cast<std::size_t>(mode)].size;
        menu.insertItem(platform::format("%1 x %2", size.width, size.height));
    }
    modeList = &launcherRoot->add<platform::ComboBox>();
    modeList->setGeometry(platform::Rect(50, 20, 150, 41));
    modeList->setPopupMenu(menu);
    // The stored index becomes an offered mode, then a list item. For example, with modes {0, 1,
    // 2} offered and 5 stored, it picks index 2 (1280 x 720, the largest by area) and selects item
    // 2.
    modeList->setSelectedItem(listItemOf(preselectedMode(readDisplayModeIndex())));
}

// The stored mode while it is offered; one that no longer fits gives way to the largest
// that does.
int Application::preselectedMode(int stored) const
{
    if (std::find(offeredModes.begin(), offeredModes.end(), stored) != offeredModes.end())
        return stored;
    const auto largest = std::max_element(offeredModes.begin(), offeredModes.end(), [this](int a, int b) {
        return area(modes[static_cast<std::size_t>(a)].size) < area(modes[static_cast<std::size_t>(b)].size);
    });
    return largest != offeredModes.end() ? *largest : -1;
}

int Application::listItemOf(int mode) const
{
    const auto found = std::find(offeredModes.begin(), offeredModes.end(), mode);
    return found != offeredModes.end() ? static_cast<int>(found - offeredModes.begin()) : -1;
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
    // Teardown runs in reverse of openLauncher. The combo box pointer goes first, since the root
    // owns that box; then the root, the GUI manager, the close connection and the window.
    modeList = nullptr;
    launcherRoot.reset();
    launcherGui.reset();
    launcherCloseConnection.disconnect();
    launcherWindow.reset();
}

void Application::onLauncherClose()
{
    launcherDone = true;
    // launcherDone ends the loop. quitRequested makes run return a normal exit without making a
    // World.
    quitRequested = true;
}

void Application::onFullscreen() { applyDisplayMode(true); }

void Application::onWindowed() { applyDisplayMode(false); }

void Application::applyDisplayMode(bool fullscreen)
{
    const int item = modeList->getSelectedItem();
    if (item < 0 || item >= static_cast<int>(offeredModes.size()))
        return;
    const int index = offeredModes[static_cast<std::size_t>(item)];
    launcherDone = true;
    // This points into modes. run does not change modes after the launcher, so the pointer stays
    // valid while the World is made from it.
    chosenMode = &modes[static_cast<std::size_t>(index)];
    chosenMode->fullscreen = fullscreen;
    chosenMode->decorations = !fullscreen;
    // The table index is stored, not the list item. So the choice still finds its mode when the
    // desktop, and therefore the list, changes.
    writeDisplayModeIndex(index);
}
