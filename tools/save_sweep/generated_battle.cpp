// Battles made through the scenario generator's screens as the player makes them, played headless, and resumed into a new World.
#include "generated_battle.h"

#include "menus/battle_generator.h"
#include "menus/force_mix.h"
#include "menus/map_choice.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "shell/game_modes.h"
#include "shell/world.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint64_t kFrameMs = 50;  // a 20 fps frame
constexpr int kLongestCycle = 8;        // presses that bring a cycling setting round

void pressArrows(BattleGenerator& generator, GeneratorSetting setting, int presses)
{
    for (int n = 0; n < std::abs(presses); ++n)
        generator.step(setting, presses < 0 ? -1 : 1);
}

// ">" until the setting shows the value; false when it never does.
bool cycleTo(BattleGenerator& generator, GeneratorSetting setting, const int& shown, int wanted)
{
    for (int n = 0; n < kLongestCycle && shown != wanted; ++n)
        generator.step(setting, 1);
    return shown == wanted;
}

void sizeTo(BattleGenerator& generator, GeneratorSetting setting, const int& shown, int wanted)
{
    const int presses = (wanted - shown) / 16;
    pressArrows(generator, setting, presses);
}

void clickMapChoice(World& world, MenuMap& menu, platform::Point at)
{
    world.mouseX = at.x;
    world.mouseY = at.y;
    platform::InputEvent click;
    click.id = platform::MOUSE_LEFT;
    click.position = at;
    menu.onMouseUp(click);
}

// The first map of the list that the battle area fits on, its row clicked, then the
// middle of its thumbnail.
bool chooseMap(World& world)
{
    MenuMap& menu = *world.menuMap;
    const auto fits = std::find_if(menu.maps.begin(), menu.maps.end(), [](const MapInfo& map) { return map.bigEnough; });
    if (fits == menu.maps.end())
        return false;
    const int index = static_cast<int>(fits - menu.maps.begin());
    while (index >= menu.firstRow + menu.visibleRows)
        menu.onDown();
    clickMapChoice(world, menu, {menu.listBox[0] + 20, menu.listBox[1] + (index - menu.firstRow) * menu.rowHeight + 3});
    clickMapChoice(world, menu, {static_cast<int>(menu.thumbnailX), static_cast<int>(menu.thumbnailY)});
    menu.onDone();
    return world.nextScreen == SCREEN_FORCE_MIX;
}

}  // namespace

std::string setUpGeneratedBattle(World& world, const GeneratorChoices& choices,
                                 const std::function<void(World&)>& inDeployment,
                                 const std::function<void(World&)>& bought)
{
    world.onGenerateScenario();
    BattleGenerator& generator = *world.battleGenerator;
    if (!cycleTo(generator, SETTING_MISSION, world.mission, choices.mission))
        return "the generator has no mission " + std::to_string(choices.mission);
    if (!cycleTo(generator, SETTING_START_EDGE, world.playerStartEdge, choices.startEdge))
        return "the generator has no start edge " + std::to_string(choices.startEdge);
    sizeTo(generator, SETTING_MAP_WIDTH, world.mapWidth, choices.mapWidth);
    sizeTo(generator, SETTING_MAP_HEIGHT, world.mapHeight, choices.mapHeight);
    pressArrows(generator, SETTING_FORCE_A_ARMY, choices.armyStepsA);
    pressArrows(generator, SETTING_FORCE_B_ARMY, choices.armyStepsB);
    pressArrows(generator, SETTING_YEAR, choices.yearSteps);
    pressArrows(generator, SETTING_TERRAIN, choices.seasonSteps);
    if (generator.selectionA == SELECTION_MANUAL)
        generator.step(SETTING_SELECTION_A, 1);
    if (generator.selectionB == SELECTION_MANUAL)
        generator.step(SETTING_SELECTION_B, 1);
    onGenerateBattle(world);
    if (!chooseMap(world))
        return "no map holds a battle area of " + std::to_string(world.mapWidth) + " x " +
               std::to_string(world.mapHeight);
    world.menuDifficulty->onDone();
    world.applyFrameRequests();
    // The front end's loop ends on the purchase's deployment mode, and the battle is set up.
    if (world.mode != GAMEMODE_DEPLOYMENT)
        return "the purchase did not end in deployment";
    if (bought)
        bought(world);
    return setUpAndStartBattle(world, inDeployment);
}

void playGeneratedBattle(World& world, float gameSeconds, const FramePace& pace,
                         const std::function<void()>& afterFrame)
{
    const float end = world.battleTime + gameSeconds;
    playGeneratedBattleWhile(world, pace, [&world, end] { return world.battleTime < end; }, afterFrame);
}

void playGeneratedBattleWhile(World& world, const FramePace& pace, const std::function<bool()>& goOn,
                              const std::function<void()>& afterFrame)
{
    runAtTimeRate(world, pace.rate);
    playGeneratedBattleWhile(world, [&pace] { return pace; }, goOn, afterFrame);
}

void playGeneratedBattleWhile(World& world, const std::function<FramePace()>& paceNow,
                              const std::function<bool()>& goOn, const std::function<void()>& afterFrame)
{
    // The scripted frames go on from the World's last frame, whatever clock it saw, so that
    // no frame stands still and the readings are the same in every run.
    std::uint64_t now = world.lastFrameMs;
    const platform::ScopedClockSource clock([&now] { return now; });
    SideAOrders orders;
    while (world.mode == GAMEMODE_BATTLE && goOn()) {
        const FramePace pace = paceNow();
        // Side A's orders leave time running at Fast: the pace's rate is set again.
        orders.giveWhenDue(world);
        runAtTimeRate(world, pace.rate);
        runScriptedFrame(world, now, pace.frameMs);
        if (afterFrame)
            afterFrame();
    }
}

bool playGeneratedBattleIntoContact(World& world, float gameSeconds)
{
    const auto inContact = [&world] { return !world.projectiles.empty() || !world.artilleryShells.empty(); };
    std::uint64_t now = world.lastFrameMs;
    const platform::ScopedClockSource clock([&now] { return now; });
    runAtFastTime(world);
    const float approached = world.battleTime + gameSeconds;
    const float end = approached + gameSeconds;
    SideAOrders orders;
    playBattleWhile(
        world, now, kFrameMs, [&] { return world.battleTime < approached || (world.battleTime < end && !inContact()); },
        &orders);
    return world.mode == GAMEMODE_BATTLE && inContact();
}

std::string resumeIntoNewWorld(World& world, std::unique_ptr<World>& resumed, TimeRate rate)
{
    // A resumed battle opens with time stopped at normal speed; left that way, the battle
    // it saves again must be the one it read.
    if (!world.timeStopped)
        world.onStopButton();
    world.closeBattle();
    const SavedBattleContents saved = readSavedBattle();
    resumed = makeGameWorld();
    resumed->enterFrontEnd();
    if (std::string fault = resumeAndSaveAgain(*resumed, saved); !fault.empty())
        return fault;
    runAtTimeRate(*resumed, rate);
    return "";
}
