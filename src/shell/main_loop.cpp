// The program's loops: the front end and the battles until the player quits, with the set-up before them and the frame requests.
#include "database/era.h"
#include "menus/battle_generator.h"
#include "menus/force_mix.h"
#include "menus/force_purchase.h"
#include "menus/main_menu.h"
#include "menus/map_choice.h"
#include "menus/preferences.h"
#include "platform/clock.h"
#include "screen/sound_frame.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/world.h"

namespace {
constexpr int kFrameSleepMs = 10;
constexpr const char* kLeftUnsaved = "The battle was left without saving.";
}  // namespace

void World::run()
{
    prepareMainLoop();
    for (;;) {
        enterFrontEnd();
        while (!resumeBattle && mode == GAMEMODE_MENU && !quitProgram)
            runFrontEndFrame();
        if (quitProgram)
            break;
        // A saved battle that cannot be resumed leads back to the main menu, which says why.
        if (!setUpBattle())
            continue;
        playBattle();
        discardBattle();
        leaveBattle = 0;
        leaveUnsaved = 0;
        if (quitProgram)
            break;
    }
    quitGame();
}

// The set-up that needs the loaded resources, once before the loops.
void World::prepareMainLoop()
{
    const EraDefaults defaults = readEraDefaults(*this);
    armyA = defaults.armyA;
    armyB = defaults.armyB;
    setScenarioDate(-1, defaults.year, defaults.month);
    resetForFrontEnd();
    // A save cut short when the program last ended is finished or undone before anything
    // looks at the saved battle; what cannot be put in order (files that cannot be read now,
    // or are left from two saves), the main menu says at once, as "Resume Battle" would.
    if (const std::string unsettled = recoverSavedBattle(); !unsettled.empty())
        menuNotice = cannotBeResumed(unsettled);
    battleGenerator = std::make_unique<BattleGenerator>(*this);
    menuMap = std::make_unique<MenuMap>(*this);
    menuDifficulty = std::make_unique<MenuDifficulty>(*this);
    menuPurchase = std::make_unique<MenuPurchase>(*this);
    buildGuiButtons();
    loadBattleSprites();
    leaveBattle = 0;
    leaveUnsaved = 0;
    quitProgram = 0;
    lastFrameMs = platform::getTimeMs();
}

void World::enterFrontEnd()
{
    hideBattleBar();
    showMainMenu();
    screen = SCREEN_MAIN_MENU;
    nextScreen = 0;
}

void World::runFrontEndFrame()
{
    updateFrameTime();
    updateMenuScreen(*this);
    updateSoundSystem(*this);
    drawMenus();
    drawGui();
    window->flip(1);
    platform::sleepMs(kFrameSleepMs);
    platform::keepAlive(0);
    applyFrameRequests();
}

void World::playBattle()
{
    for (;;) {
        while (!leaveBattle)
            runBattleFrame();
        // Leaving unsaved still tries the save first, so that nothing done since the
        // failed one is lost where the fault has been mended meanwhile.
        std::string failure;
        if (saveLeftBattle(&failure))
            return;
        if (leaveUnsaved) {
            menuNotice = kLeftUnsaved;
            return;
        }
        // Quitting (the window closed, the program stopped) cannot wait for the player: the
        // previous save stays, and standard error has said why this one failed.
        if (quitProgram)
            return;
        leaveBattle = 0;
        offerLeavingUnsaved(failure);
    }
}

void World::runBattleFrame()
{
    update();
    updateSoundListener(*this);
    updateSoundSystem(*this);
    drawBattleFrame();
    drawGui();
    window->flip(1);
    platform::sleepMs(kFrameSleepMs);
    platform::keepAlive(0);
    // The report is made once, by the frame that decides on it.
    if (nextMode == GAMEMODE_SUMMARY && mode != GAMEMODE_SUMMARY)
        endBattle();
    applyFrameRequests();
}

void World::applyFrameRequests()
{
    if (nextMode != 0) {
        mode = nextMode;
        nextMode = 0;
    }
    if (nextScreen != 0) {
        screen = nextScreen;
        nextScreen = 0;
    }
}

// The World stays as it is: the process ends right after.
void World::quitGame()
{
    writePreferences(*this);
    closeSoundSystem(*this);
}
