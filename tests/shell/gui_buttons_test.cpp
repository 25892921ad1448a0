// Tests of the GUI buttons built at start-up: places, captions, groups and held repeats.
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "screen/command_menu.h"
#include "screen/gui_helpers.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The buttons of a 1024 x 768 window (an 880-pixel viewport), built as at start-up.
class GuiButtons : public testing::Test {
protected:
    // The buttons are built in the constructor body, which runs after headless and world are
    // initialised, so each test starts from the start-up state.
    GuiButtons() { world.buildGuiButtons(); }

    // Takes the integer halves of the window rectangle: {890, 200, 930, 230} gives (910, 215).
    static platform::Point centreOf(const platform::Component* component)
    {
        const platform::Rect r = component->getWindowGeometry();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // One frame's worth of GUI work: the injected input is delivered.
    void pump()
    {
        // Injected mouse events reach the buttons only through processMessages, which is why
        // holdFor calls this after each press and each release.
        platform::keepAlive(0);
        world.gui->processMessages();
    }

    // Declaration order matters here: world binds to the World owned by headless, so headless must
    // be declared first.
    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
};

// Gathers every descendant depth-first, each parent before its children; the starting component
// itself is left out.
void collect(const platform::Component& component, std::vector<const platform::Component*>& all)
{
    for (const auto& child : component.getChildren()) {
        all.push_back(child.get());
        collect(*child, all);
    }
}

TEST_F(GuiButtons, PlacesTheComponentsByTheWindowSize)
{
    struct Placed {
        const char* name;
        const platform::Component* component;
        platform::Rect window;
    };
    // The right-hand buttons start at x = 890, ten pixels past the 880-pixel viewport, and Start
    // and Slow expect the same rectangle. Panel buttons sit inside their frames: New Fire Mission
    // starts at (135, 194), within the fire-support panel that starts at (130, 184).
    const Placed placed[] = {
        {"Start", world.startButton, {890, 200, 930, 230}},
        {"Slow", world.slowButton, {890, 200, 930, 230}},
        {"Stop", world.stopButton, {970, 200, 1010, 230}},
        {"Exit", world.exitButton, {890, 350, 930, 380}},
        {"Ok of Draw", world.drawOkButton, {970, 320, 1010, 350}},
        {"Specs", world.specsButton, {930, 290, 970, 320}},
        {"Next", world.helpNextButton, {550, 530, 590, 560}},
        {"-", world.zoomOutButton, {890, 568, 905, 583}},
        {"+", world.zoomInButton, {980, 568, 995, 583}},
        {"fire-support panel", world.fireSupportFrame, {130, 184, 750, 584}},
        {"order-of-battle panel", world.orderOfBattleFrame, {180, 149, 700, 619}},
        {"Generate Scenario", world.generateScenarioButton, {452, 354, 572, 384}},
        {"Select scenario", world.selectScenarioButton, {452, 329, 572, 359}},
        {"Back", world.backButton, {50, 364, 170, 394}},
        {"Select", world.selectButton, {849, 364, 969, 394}},
        {"first side", world.firstSideButton, {362, 359, 482, 389}},
        // Panel buttons lie in their frames.
        {"New Fire Mission", world.newFireMissionButton, {135, 194, 235, 224}},
        {"mission list Up", world.missionListUpButton, {290, 464, 330, 494}},
        {"air-support list Down", world.flightListDownButton, {690, 494, 730, 524}},
        {"fire-support Close", world.fireSupportCloseButton, {690, 544, 730, 574}},
        {"volleys +", world.fireMissionStepButtons[FIRE_STEP_VOLLEYS_UP], {410, 292, 425, 307}},
        {"width -", world.fireMissionStepButtons[FIRE_STEP_WIDTH_DOWN], {395, 247, 410, 262}},
        {"Chemical", world.ammunitionButtons[ARTY_AMMO_CHEMICAL], {295, 407, 395, 427}},
        {"order-of-battle Close", world.orderOfBattleCloseButton, {630, 579, 670, 609}},
        {"P.Dn", world.orbatPageDownButton, {630, 489, 670, 519}},
        {"command button", world.commandButtons[0], {0, 0, 60, 20}},
    };
    for (const Placed& p : placed) {
        ASSERT_NE(p.component, nullptr) << p.name;
        EXPECT_EQ(p.component->getWindowGeometry(), p.window) << p.name;
    }
    // The zoom bar runs between the − button, which ends at 905, and the + button, which starts at
    // 980, sitting one pixel inside their height at top and bottom.
    EXPECT_EQ(world.zoomBarRect, (std::array<int, 4>{906, 569, 978, 582}));
}

TEST_F(GuiButtons, GivesEachButtonItsLookAndToggleMode)
{
    struct Look {
        const platform::PushButton* button;
        const char* caption;
        const char* cssClass;
        bool toggle;
    };
    // Of these buttons only Slow, Height and AAR are toggles, and the second-side button has an
    // empty caption.
    const Look looks[] = {
        {world.startButton, "Start", "button1", false},
        {world.slowButton, "Slow", "button1", true},
        {world.heightButton, "Height", "button1", true},
        {world.gridButton, "Grid", "button1", false},
        {world.exitCancelButton, "Cancel", "button1", false},
        {world.aarButton, "AAR", "button1", true},
        {world.zoomInButton, "+", "button3", false},
        {world.newFireMissionButton, "New Fire Mission", "button2", false},
        {world.fireMissionStepButtons[0], "-", "button3", false},
        {world.cancelAllButton, "Cancel all", "button4", false},
        {world.ammunitionSetButton, "Set", "button5", false},
        {world.ammunitionButtons[0], "HE", "button6", false},
        {world.ammunitionButtons[4], "Illumination", "button6", false},
        {world.atMyCommandButton, "At my command", "button6", false},
        {world.orbatOpponentButton, "Opponent", "button2", false},
        {world.orbatPageUpButton, "P.Up", "button1", false},
        {world.commandButtons[33], "FORM", "button4", false},
        {world.resumeBattleButton, "Resume Battle", "button7", false},
        {world.secondSideButton, "", "button7", false},
    };
    for (const Look& l : looks) {
        EXPECT_EQ(l.button->getText(), l.caption);
        EXPECT_EQ(l.button->getClassName(), l.cssClass) << l.caption;
        EXPECT_EQ(l.button->isToggle(), l.toggle) << l.caption;
    }
}

TEST_F(GuiButtons, NothingCanBeClickedWhenTheBuildEnds)
{
    std::vector<const platform::Component*> all;
    collect(*world.rootWindow, all);
    EXPECT_GT(all.size(), 100u);
    // Every component below the root is hidden in the tree and fails the hit test at its own
    // centre.
    for (const platform::Component* component : all) {
        EXPECT_FALSE(component->isVisibleInTree());
        EXPECT_FALSE(isPointInComponent(centreOf(component).x, centreOf(component).y, component));
    }
    // Inside their hidden frames most panel buttons are themselves shown.
    EXPECT_TRUE(world.newFireMissionButton->isVisible());
    // isVisible reads a button's own flag. New Fire Mission passes it while failing
    // isVisibleInTree in the loop above, whereas the fire button and the fourth step button are
    // hidden in their own right.
    EXPECT_FALSE(world.fireMissionFireButton->isVisible());
    EXPECT_FALSE(world.fireMissionStepButtons[3]->isVisible());
    EXPECT_TRUE(world.orderOfBattleCloseButton->isVisible());
    EXPECT_FALSE(world.orbatPlayerButton->isVisible());
}

TEST_F(GuiButtons, EveryOrderCommandButTwoHasAButtonWithItsCaption)
{
    for (int command = 0; command < ORDER_COMMAND_COUNT; ++command) {
        const platform::PushButton* button = world.commandButtons[command];
        // Order commands 7 and 23 get no button, so their entries stay null.
        if (command == 7 || command == 23) {
            EXPECT_EQ(button, nullptr) << command;
            continue;
        }
        ASSERT_NE(button, nullptr) << command;
        // Each caption is taken from the order-command table.
        EXPECT_EQ(button->getText(), world.orderCommands[command].caption);
    }
}

TEST_F(GuiButtons, TheNoticeFollowsTheCommandUnderThePointerOnceItsTimeIsOut)
{
    world.setStatusLine("TIME: SLOW");
    for (const int command : {11, 12, 13}) {  // the path commands, as their header shows them
        // The rows are 20 pixels tall from y = 100: command 11 covers 100–120, command 12 covers
        // 120–140 and command 13 covers 140–160.
        const int top = 100 + (command - 11) * 20;
        world.commandButtons[command]->setGeometry({500, top, 560, top + 20});
        world.commandButtons[command]->setVisible(true);
    }
    world.commandMenuOpen = 1;
    world.mouseX = 510;
    world.mouseY = 125;  // on "Quickest", the second line
    world.noticeTimer = 0.5f;
    world.notice = "GRID ON";
    world.dtReal = 0.1f;
    // 0.5 less a 0.1 frame leaves 0.4, so the earlier notice stays.
    world.updateHudTimers();
    EXPECT_EQ(world.notice, "GRID ON");
    world.noticeTimer = 0.05f;
    // 0.05 less 0.1 runs out, and the notice takes the text of command 12, which is under the
    // pointer.
    world.updateHudTimers();
    EXPECT_EQ(world.notice, "USE THE QUICKEST PATH");
    world.mouseX = 700;
    // At x = 700 the pointer is past the buttons' 500–560 span, so the notice falls back to the
    // status line.
    world.updateHudTimers();
    EXPECT_EQ(world.notice, "TIME: SLOW");
}

// Frames of 1/32 s: a held list button acts in its first frame and then every 0.0625 s
// (the first frame past 0.05 s); a "+" button first after 0.1125 s, then every 0.125 s.
TEST_F(GuiButtons, HeldPanelButtonsRepeatAtTheirOwnPace)
{
    // Forty missions give the list room to scroll.
    for (int k = 0; k < 40; ++k)
        world.fireMissions.push_back(std::make_unique<FireMission>(1, k + 1, SIDE_A, -1, -1, 5, 5, ARTY_AMMO_HE, 1, FM_MODE_WHEN_READY));
    world.fireSupportFrame->setVisible(true);
    world.showFireMissionEditor();
    world.dtReal = 1.0f / 32.0f;
    world.updateHudTimers();  // nothing held

    // Presses at the button's centre, records the count after each frame's update while the button
    // is held, then releases; pump delivers each mouse event.
    const auto holdFor = [&](platform::PushButton* button, int frames, const std::function<int()>& count) {
        world.window->injectMouseDown(platform::MOUSE_LEFT, centreOf(button));
        pump();
        std::vector<int> counts;
        for (int frame = 0; frame < frames; ++frame) {
            world.updateHudTimers();
            counts.push_back(count());
        }
        world.window->injectMouseUp(platform::MOUSE_LEFT, centreOf(button));
        pump();
        return counts;
    };
    // The list moves on frames 1, 3 and 5, that is every two frames or 0.0625 s.
    EXPECT_EQ(holdFor(world.missionListDownButton, 6, [&] { return world.fireMissionListTop; }),
              (std::vector<int>{1, 1, 2, 2, 3, 3}));
    world.updateHudTimers();  // released
    world.fireMissionVolleys = 1;
    world.fireMissions.front()->selected = true;  // the steppers act on the selected mission
    // Volleys step up on the second frame and again four frames later, which is 0.125 s at 1/32 s
    // per frame.
    EXPECT_EQ(holdFor(world.fireMissionStepButtons[FIRE_STEP_VOLLEYS_UP], 7, [&] { return world.fireMissionVolleys; }),
              (std::vector<int>{1, 2, 2, 2, 2, 3, 3}));
}

TEST_F(GuiButtons, InTheReportOnlyTheOrderOfBattleListRepeats)
{
    // In the summary report the fire-mission list must not scroll, even while its button is held.
    world.mode = GAMEMODE_SUMMARY;
    world.orderOfBattleSide = SIDE_A;
    // Sixty side-A units give the order-of-battle list rows to scroll through.
    for (int k = 0; k < 60; ++k) {
        auto unit = std::make_unique<Unit>();
        unit->ownerIsSideA = 1;
        world.units.push_back(std::move(unit));
    }
    world.dtReal = 0.05f;
    world.missionListDownButton->setPushed(true);
    // With forty missions the list could scroll, so a top that stays at 0 comes from the mode
    // rather than from an empty list.
    for (int k = 0; k < 40; ++k)
        world.fireMissions.push_back(std::make_unique<FireMission>(1, k + 1, SIDE_A, -1, -1, 5, 5, ARTY_AMMO_HE, 1, FM_MODE_WHEN_READY));
    world.updateHudTimers();
    EXPECT_EQ(world.fireMissionListTop, 0);
    world.orbatDownButton->setPushed(true);
    world.updateHudTimers();
    // One 0.05 s frame with the down button held leaves the order-of-battle top at 4.
    EXPECT_EQ(world.orderOfBattleTop, 4);
}

}  // namespace
