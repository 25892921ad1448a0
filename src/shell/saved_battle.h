#pragma once

#include <string>

// The three files of a saved battle, relative to the working directory.
std::string savedScenarioPath();  // battle.sce
std::string savedMapPath();       // battle.map
std::string savedStatePath();     // battle.sav

// All three files of a saved battle are there to be read.
bool savedBattleExists();
