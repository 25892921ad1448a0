// The game modes and the front-end screens.
#pragma once

// The game mode (World::mode, World::nextMode).
enum GameMode : int {
    GAMEMODE_BATTLE = 1,
    GAMEMODE_SUMMARY = 2,
    GAMEMODE_DEPLOYMENT = 3,
    GAMEMODE_MENU = 4,
};

// The front-end screen (World::screen, World::nextScreen).
enum FrontEndScreen : int {
    SCREEN_MAIN_MENU = 1,
    SCREEN_SCENARIO_LIST = 2,
    SCREEN_SIDE_CHOICE = 3,
    SCREEN_GENERATOR = 4,
    SCREEN_CAMPAIGN = 5,
    SCREEN_PURCHASE = 6,
    SCREEN_CREDITS = 7,
    SCREEN_FORCE_MIX = 8,
    SCREEN_MAP_CHOICE = 9,
};
