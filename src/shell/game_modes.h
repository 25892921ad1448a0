#pragma once

// The game mode (World::mode, World::nextMode).
enum GameMode : int {
    GAMEMODE_BATTLE = 1,
    GAMEMODE_SUMMARY = 2,
    GAMEMODE_DEPLOYMENT = 3,
    GAMEMODE_MENU = 4,
};
