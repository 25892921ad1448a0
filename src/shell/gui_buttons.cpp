// Every GUI frame and push button of the battle screen, the main menu and the scenario list, built once.
#include "firesupport/fire_support_panel.h"
#include "menus/main_menu.h"
#include "screen/command_menu.h"
#include "screen/gui_helpers.h"
#include "screen/hud_buttons.h"
#include "shell/world.h"

#include <functional>

// Every panel and button of the battle screen, the main menu and the scenario list is
// built once, before the front end starts, with the window size then in force; afterwards
// they are only shown and hidden. When the build ends nothing is visible.

namespace {

// The side panel's buttons are 40 x 30 in three columns at V + 10, V + 50 and V + 90.
constexpr int kHudButtonWidth = 40;
// Side-panel buttons are 40 wide and 30 high; rectangles here are left, top, right, bottom.
constexpr int kHudButtonHeight = 30;
// The large panels' Close buttons start this far above the panel's bottom edge and end 10 above
// it.
constexpr int kPanelCloseFromBottom = 40;

// Every button in this file is made here. It is created with its caption under parent (nullptr for
// everything outside the two large panels), gets handler only when one is passed, and is then
// styled with cssClass.
platform::PushButton* button(World& world, platform::Component* parent, const platform::Rect& rectangle,
                             const std::string& caption, const char* cssClass, std::function<void()> handler)
{
    platform::PushButton* made = createPushButton(world, rectangle, caption, parent);
    // An empty std::function, passed as {}, leaves the button without a click handler; the scroll
    // buttons and the "+" and "-" steppers are built that way.
    if (handler)
        made->setClickHandler(std::move(handler));
    setCssClass(*made, cssClass);
    return made;
}

// A side-panel button with its top-left corner at (x, y).
platform::PushButton* hudButton(World& world, int x, int y, const char* caption, std::function<void()> handler)
{
    // At (v + 10, 200) this gives the rectangle {v + 10, 200, v + 50, 230}.
    return button(world, nullptr, {x, y, x + kHudButtonWidth, y + kHudButtonHeight}, caption, "button1",
                  std::move(handler));
}

// A large panel's frame: the game draws the panel's lists on it and reads their rows from
// its own clicks, so only the panel's buttons belong to the GUI.
class ListPanelFrame : public platform::Frame {
public:
    bool takesMouse() const override { return false; }
};

// Adds the frame to the root window at the absolute point (x, y), styles it "listpanel" and hides
// it. The panel builders then parent buttons to it, with rectangles relative to the frame.
platform::Frame* panelFrame(World& world, int x, int y, int width, int height)
{
    platform::Frame& frame = world.rootWindow->add<ListPanelFrame>();
    setCssClass(frame, "listpanel");
    frame.setGeometry({x, y, x + width, y + height});
    frame.setVisible(false);
    return &frame;
}

void buildFrames(World& world)
{
    // The sizes are twice the offsets setPanelLayouts subtracts from the viewport's half-sizes
    // (310 and 200, 260 and 235), so each frame is centred in the map viewport. Those panel
    // positions must be set before this runs.
    world.fireSupportFrame = panelFrame(world, world.fireSupportPanelX, world.fireSupportPanelY, 620, 400);
    world.orderOfBattleFrame = panelFrame(world, world.orderOfBattlePanelX, world.orderOfBattlePanelY, 520, 470);
}

// v is the viewport's width, which is the side panel's left edge; every side-panel button is
// placed from it.
void buildTimeControls(World& world, int v)
{
    // Start and Slow share the rectangle {v + 10, 200, v + 50, 230}.
    world.startButton = hudButton(world, v + 10, 200, "Start", [&world] { onStartBattle(world); });
    world.slowButton = hudButton(world, v + 10, 200, "Slow", [&world] { world.onSlowButton(); });
    // Fast and Stop share their rectangles with Build and TRP from buildTools.
    world.fastButton = hudButton(world, v + 50, 200, "Fast", [&world] { world.onFastButton(); });
    world.stopButton = hudButton(world, v + 90, 200, "Stop", [&world] { world.onStopButton(); });
}

// The fire-support panel up to "At my command". Its "+" and "-" and list buttons have no
// click handler: they repeat while held (World::updateHudTimers).
void buildFireSupportControls(World& world, int flightListX)
{
    platform::Frame* panel = world.fireSupportFrame;
    // Turns a free function taking World& into a no-argument click handler. Each handler keeps its
    // own copy of the function pointer and refers to the World.
    const auto fire = [&world](void (*handler)(World&)) { return [&world, handler] { handler(world); }; };
    // The flight list's Up and Down sit in the 40-wide column at flightListX, covering 280..340 of
    // the panel.
    world.flightListUpButton = button(world, panel, {flightListX, 280, flightListX + 40, 310}, "Up", "button1", {});
    world.flightListDownButton =
        button(world, panel, {flightListX, 310, flightListX + 40, 340}, "Down", "button1", {});
    world.newFireMissionButton =
        button(world, panel, {5, 10, 105, 40}, "New Fire Mission", "button2", fire(onNewFireMission));
    // Four rows of 15-high steppers with tops 63, 78, 93 and 108. Row r puts "-" at index 2r (x
    // 265..280) and "+" at 2r + 1 (x 280..295), so row 3 fills indices 6 and 7 at top 108.
    for (int row = 0; row < 4; ++row) {
        const int top = 63 + 15 * row;
        world.fireMissionStepButtons[static_cast<std::size_t>(2 * row)] =
            button(world, panel, {265, top, 280, top + 15}, "-", "button3", {});
        world.fireMissionStepButtons[static_cast<std::size_t>(2 * row + 1)] =
            button(world, panel, {280, top, 295, top + 15}, "+", "button3", {});
    }
    world.fireMissionCancelButton =
        button(world, panel, {140, 10, 180, 40}, "Cancel", "button1", fire(onCancelFireMission));
    world.fireMissionTargetButton =
        button(world, panel, {180, 10, 220, 40}, "Target", "button1", fire(onTargetFireMission));
    world.fireMissionFireButton = button(world, panel, {220, 10, 260, 40}, "Fire", "button1", fire(onFireSelected));
    world.cancelAllButton =
        button(world, panel, {10, 335, 70, 355}, "Cancel all", "button4", fire(onCancelAllFireMissions));
    button(world, panel, {70, 335, 130, 355}, "Fire all", "button4", fire(onFireAll));
    button(world, panel, {70, 355, 130, 375}, "Fire smoke", "button4", fire(onFireSmoke));
    // With kPanelCloseFromBottom at 40, Close spans x 560..600 and y 360..390 in the 400-high
    // panel.
    world.fireSupportCloseButton = button(world, panel, {560, 400 - kPanelCloseFromBottom, 600, 390}, "Close",
                                          "button1", fire(onCloseFireSupport));
    // The two Set buttons fill x 265..295, just below the steppers, at y 123..138 and 138..153.
    world.ammunitionSetButton = button(world, panel, {265, 123, 295, 138}, "Set", "button5", fire(onSetAmmunition));
    world.fireModeSetButton = button(world, panel, {265, 138, 295, 153}, "Set", "button5", fire(onSetFireMode));
    // Handlers are in the order HE, DPICM, Smoke, Mines, Illumination, Chemical, the same order as
    // artilleryAmmoShortNames in label_tables.cpp. Index kind of this array, of ammunitionButtons
    // and of the caption lookup must all name the same kind.
    void (*const ammunitionHandlers[])(World&) = {onAmmoHE,    onAmmoDPICM,        onAmmoSmoke,
                                                  onAmmoMines, onAmmoIllumination, onAmmoChemical};
    // Kind k spans y 123 + 20k to 143 + 20k in the 100-wide column at x 165, so Chemical (k = 5)
    // sits at 223..243. ammunitionButtons needs at least six slots.
    for (int kind = 0; kind < 6; ++kind) {
        world.ammunitionButtons[static_cast<std::size_t>(kind)] =
            button(world, panel, {165, 123 + 20 * kind, 265, 143 + 20 * kind}, artilleryAmmoShortName(kind, world),
                   "button6", fire(ammunitionHandlers[kind]));
    }
    // Fire when ready (138..158) and At my command (158..178) use the same column as the
    // ammunition buttons and overlap the rows of kinds 0 to 2.
    world.fireWhenReadyButton =
        button(world, panel, {165, 138, 265, 158}, "Fire when ready", "button6", fire(onFireWhenReady));
    world.atMyCommandButton =
        button(world, panel, {165, 158, 265, 178}, "At my command", "button6", fire(onAtMyCommand));
    // Fire is the only button of this panel hidden here.
    setShown(world.fireMissionFireButton, false);
}

void buildOrderOfBattleHeader(World& world, int listX)
{
    platform::Frame* panel = world.orderOfBattleFrame;
    // listX is the list box's right edge relative to the panel. Close therefore spans listX..listX
    // + 40 by 430..460 in the 470-high panel, below the scroll column (250..370).
    world.orderOfBattleCloseButton = button(world, panel, {listX, 470 - kPanelCloseFromBottom, listX + 40, 460},
                                            "Close", "button1", [&world] { world.toggleOrderOfBattle(); });
    world.orbatPlayerButton =
        button(world, panel, {10, 10, 110, 40}, "Player", "button2", [&world] { world.onOrderOfBattlePlayer(); });
    world.orbatOpponentButton =
        button(world, panel, {120, 10, 220, 40}, "Opponent", "button2", [&world] { world.onOrderOfBattleOpponent(); });
}

// Both positions are list-box right edges relative to their panels, as computed in
// buildGuiButtons.
void buildListScrollButtons(World& world, int missionListX, int orderOfBattleListX)
{
    platform::Frame* fireSupport = world.fireSupportFrame;
    world.missionListUpButton =
        button(world, fireSupport, {missionListX, 280, missionListX + 40, 310}, "Up", "button1", {});
    world.missionListDownButton =
        button(world, fireSupport, {missionListX, 310, missionListX + 40, 340}, "Down", "button1", {});
    platform::Frame* orderOfBattle = world.orderOfBattleFrame;
    const int x = orderOfBattleListX;
    // From the top, the order-of-battle column stacks P.Up 250..280, Up 280..310, Down 310..340
    // and P.Dn 340..370. Up and Down get no handler; the page buttons do.
    world.orbatUpButton = button(world, orderOfBattle, {x, 280, x + 40, 310}, "Up", "button1", {});
    world.orbatDownButton = button(world, orderOfBattle, {x, 310, x + 40, 340}, "Down", "button1", {});
    world.orbatPageUpButton =
        button(world, orderOfBattle, {x, 250, x + 40, 280}, "P.Up", "button1", [&world] { world.onOrderOfBattlePageUp(); });
    world.orbatPageDownButton = button(world, orderOfBattle, {x, 340, x + 40, 370}, "P.Dn", "button1",
                                       [&world] { world.onOrderOfBattlePageDown(); });
}

void buildDisplayAndConfirmations(World& world, int v)
{
    // Grid shares {v + 50, 260} with OrBat, Info shares {v + 50, 290} with Specs, and Icons shares
    // {v + 50, 320} with the draw confirmation's Cancel.
    world.gridButton = hudButton(world, v + 50, 260, "Grid", [&world] { world.onGridButton(); });
    world.iconsButton = hudButton(world, v + 50, 320, "Icons", [&world] { world.onIconsButton(); });
    world.infoButton = hudButton(world, v + 50, 290, "Info", [&world] { world.onInfoButton(); });
    world.helpButton = hudButton(world, v + 10, 290, "Help", [&world] { world.onHelpButton(); });
    // Next sits at the fixed window point (550, 530) rather than being placed from v, so it does
    // not follow the window's width.
    world.helpNextButton = hudButton(world, 550, 530, "Next", [&world] { world.onHelpNext(); });
    world.exitButton = hudButton(world, v + 10, 350, "Exit", [&world] { world.onExitButton(); });
    // Exit at 350 and Draw at 320 each have their Cancel and Ok to the right in the same row. Both
    // Cancel buttons call onConfirmCancel.
    world.exitCancelButton = hudButton(world, v + 50, 350, "Cancel", [&world] { world.onConfirmCancel(); });
    world.exitOkButton = hudButton(world, v + 90, 350, "Ok", [&world] { world.onExitConfirm(); });
    world.drawButton = hudButton(world, v + 10, 320, "Draw", [&world] { world.onDrawButton(); });
    world.drawCancelButton = hudButton(world, v + 50, 320, "Cancel", [&world] { world.onConfirmCancel(); });
    world.drawOkButton = hudButton(world, v + 90, 320, "Ok", [&world] { world.onDrawConfirm(); });
}

// The zoom bar lies between the two zoom buttons.
void buildZoomControls(World& world, int v, int h)
{
    // In a 600-high window the zoom buttons span y 400..415 and the bar 401..414. The bar runs
    // from v + 26 to v + 98, one pixel right of "-" (which ends at v + 25) and two left of "+"
    // (which starts at v + 100).
    world.zoomBarRect = {v + 26, h - 199, v + 98, h - 186};
    world.zoomOutButton = button(world, nullptr, {v + 10, h - 200, v + 25, h - 185}, "-", "button3",
                                 [&world] { world.onZoomOutButton(); });
    world.zoomInButton = button(world, nullptr, {v + 100, h - 200, v + 115, h - 185}, "+", "button3",
                                [&world] { world.onZoomInButton(); });
}

void buildTools(World& world, int v)
{
    // FS calls onCloseFireSupport, the same handler as the fire-support panel's own Close button.
    world.fireSupportButton = hudButton(world, v + 10, 260, "FS", [&world] { onCloseFireSupport(world); });
    world.losButton = hudButton(world, v + 10, 230, "LOS", [&world] { world.onLosButton(); });
    world.heightButton = hudButton(world, v + 50, 230, "Height", [&world] { world.onHeightButton(); });
    world.buildButton = hudButton(world, v + 50, 200, "Build", [&world] { world.onBuildButton(); });
    world.trpButton = hudButton(world, v + 90, 200, "TRP", [&world] { world.onTrpButton(); });
    world.specsButton = hudButton(world, v + 50, 290, "Specs", [&world] { world.onSpecsButton(); });
    // Specs starts hidden.
    world.specsButton->setVisible(false);
    world.orderOfBattleButton = hudButton(world, v + 50, 260, "OrBat", [&world] { world.toggleOrderOfBattle(); });
    world.aarButton = hudButton(world, v + 90, 260, "AAR", [&world] { world.onAarButton(); });
}

void switchToToggles(World& world)
{
    // This must run after every builder above, because all fourteen buttons must already exist.
    // Start, Grid, Icons, Info, Next, the confirmation Cancel and Ok buttons and the zoom buttons
    // stay plain push buttons.
    for (platform::PushButton* toggle :
         {world.heightButton, world.slowButton, world.fastButton, world.stopButton, world.specsButton,
          world.fireSupportButton, world.losButton, world.orderOfBattleButton, world.buildButton, world.trpButton,
          world.helpButton, world.exitButton, world.drawButton, world.aarButton})
        toggle->setToggle(true);
}

// Placed at the pointer when the menu opens.
void buildCommandMenu(World& world)
{
    // Each COMMAND_MENU entry fills commandButtons at its command's index with a 60 x 20 button at
    // the origin. Its caption comes from world.orderCommands, which must already be filled
    // (loadGameData calls fillOrderCommands).
    for (const CommandMenuEntry& entry : COMMAND_MENU) {
        // The member-function pointer is copied out so each handler holds its own copy rather than
        // referring to the loop's entry.
        const auto handler = entry.handler;
        world.commandButtons[static_cast<std::size_t>(entry.command)] =
            button(world, nullptr, {0, 0, 60, 20}, world.orderCommands[static_cast<std::size_t>(entry.command)].caption,
                   "button4", [&world, handler] { (world.*handler)(); });
    }
}

// A column of 120 x 30 buttons centred on the window's width, "Generate Scenario" ending
// at its middle.
void buildMainMenu(World& world, int w, int h)
{
    // For an 800 x 600 window, cx is 400 and cy is 300, so every menu button spans x 340..460.
    const int cx = w / 2;
    const int cy = h / 2;
    const auto menuButton = [&world, cx](int top, const char* caption, std::function<void()> handler) {
        return button(world, nullptr, {cx - 60, top, cx + 60, top + 30}, caption, "button7", std::move(handler));
    };
    // Tops by position: Select cy - 55, Generate Scenario cy - 30, Resume cy + 5, Credits cy + 40,
    // Generate campaign cy + 65, Exit cy + 75.
    world.selectScenarioButton = menuButton(cy - 55, "Select scenario", [&world] { world.onSelectScenario(); });
    world.generateCampaignButton = menuButton(cy + 65, "Generate campaign", [&world] { world.onGenerateCampaign(); });
    world.generateScenarioButton = menuButton(cy - 30, "Generate Scenario", [&world] { world.onGenerateScenario(); });
    world.resumeBattleButton = menuButton(cy + 5, "Resume Battle", [&world] { onResumeBattle(world); });
    world.creditsButton = menuButton(cy + 40, "Credits", [&world] { world.onCredits(); });
    world.exitProgramButton = menuButton(cy + 75, "Exit Program", [&world] { onExitProgram(world); });
    world.hideMainMenu();
}

// Back and Select are 120 x 30, Back 50 from the left edge and Select 55 from the right, both from
// cy - 20 to cy + 10.
void buildScenarioList(World& world, int w, int h)
{
    const int cx = w / 2;
    const int cy = h / 2;
    world.backButton =
        button(world, nullptr, {50, cy - 20, 170, cy + 10}, "Back", "button7", [&world] { world.onScenarioBack(); });
    world.selectButton = button(world, nullptr, {w - 175, cy - 20, w - 55, cy + 10}, "Select", "button7",
                                [&world] { world.onScenarioSelect(); });
    // The two side buttons, also 120 wide, start with empty captions at cx - 150..cx - 30 and cx +
    // 50..cx + 170.
    world.firstSideButton = button(world, nullptr, {cx - 150, cy - 25, cx - 30, cy + 5}, "", "button7",
                                   [&world] { world.onPlayFirstSide(); });
    world.secondSideButton = button(world, nullptr, {cx + 50, cy - 25, cx + 170, cy + 5}, "", "button7",
                                    [&world] { world.onPlaySecondSide(); });
    for (platform::PushButton* made : {world.backButton, world.selectButton, world.firstSideButton,
                                       world.secondSideButton})
        made->setVisible(false);
}

}  // namespace

// viewportWidth, the window size, the panel positions and the list boxes must be set before this
// runs, as setPanelLayouts does. The frames come first because the panel builders parent buttons
// to them. The fire-mission groups are hidden only after their buttons exist, switchToToggles
// needs every toggle built, and hideCommandMenu needs the command buttons.
void World::buildGuiButtons()
{
    const int v = viewportWidth;
    buildFrames(*this);
    buildTimeControls(*this, v);
    // The panels' list buttons stand at the right edge of their list boxes.
    buildFireSupportControls(*this, flightListBox.right - fireSupportPanelX);
    // Subtracting the panel's x turns a list box's absolute right edge into a panel-relative one.
    // With the boxes from setPanelLayouts, the flight list gives 560 (buttons at 560..600 in the
    // 620-wide panel) and the order of battle gives 450 (450..490 in the 520-wide panel).
    buildOrderOfBattleHeader(*this, orderOfBattleListBox.right - orderOfBattlePanelX);
    // The fire-mission list's right edge comes out at 160, so its Up and Down span 160..200.
    buildListScrollButtons(*this, fireMissionListBox.right - fireSupportPanelX,
                           orderOfBattleListBox.right - orderOfBattlePanelX);
    hideFireMissionEditor();
    hideFireMissionDetails();
    hideFireMissionCancel();
    buildDisplayAndConfirmations(*this, v);
    buildZoomControls(*this, v, windowHeight);
    buildTools(*this, v);
    switchToToggles(*this);
    buildCommandMenu(*this);
    hideCommandMenu();
    hideBattleBar();
    buildMainMenu(*this, windowWidth, windowHeight);
    buildScenarioList(*this, windowWidth, windowHeight);
}
