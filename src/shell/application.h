// The program after main: the display-mode launcher, then the World on the chosen window.
#pragma once

#include "platform/combo_box.h"
#include "platform/display_window.h"
#include "platform/gui_manager.h"
#include "platform/signal.h"
#include "shell/root_window.h"

#include <memory>
#include <optional>
#include <vector>

class World;

// The indexes of the modes whose window fits the desktop, in table order.
std::vector<int> modesThatFit(const std::vector<platform::DisplayWindowDescription>& modes,
                              std::optional<platform::Size> desktop);

// The program after main: the display-mode launcher, then the World on the chosen
// window, its resources and its run until the player quits.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The exit code: 0 after a normal quit and after closing the launcher; 1 when the
    // program cannot start (no theme, no window), the reason printed on standard error.
    int run();

    // The launcher's pieces, in the order run uses them.
    void addDisplayModes();
    void addDisplayMode(int width, int height);
    // Opens the launcher window with its two buttons and the list of the modes that fit
    // the desktop, the stored choice preselected. Throws platform::Exception when the
    // window or the theme cannot be had.
    void openLauncher();
    int preselectedMode(int stored) const;  // an index of modes; -1 when none is offered
    int listItemOf(int mode) const;         // the list's item of an index of modes; -1 none
    // One frame: the GUI drawn and shown, then the clicks and the close button delivered.
    void runLauncherFrame();
    void closeLauncher();

    void onLauncherClose();
    void onFullscreen();
    void onWindowed();
    // Takes the selected mode (none selected: nothing happens), ends the launcher and
    // stores the choice.
    void applyDisplayMode(bool fullscreen);

    // The display modes, in table order; their index is the one stored.
    std::vector<platform::DisplayWindowDescription> modes;
    // The indexes of the modes the list offers, in table order: those that fit the desktop.
    std::vector<int> offeredModes;
    std::unique_ptr<platform::DisplayWindow> launcherWindow;
    platform::Connection launcherCloseConnection;
    std::unique_ptr<platform::GuiManager> launcherGui;
    std::unique_ptr<RootWindow> launcherRoot;
    platform::ComboBox* modeList = nullptr;  // owned by the launcher's root
    platform::DisplayWindowDescription* chosenMode = nullptr;  // into modes; null until a button
    bool launcherDone = false;
    bool quitRequested = false;
    // Made from the chosen mode; it lives until the program ends.
    std::unique_ptr<World> world;
};
