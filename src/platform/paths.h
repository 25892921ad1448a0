// Data paths, file existence, and the folders the game writes into.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The game names its data paths with backslashes, from the working directory
// (".\data\cfg\x.cfg"); on disk they are relative to the working directory, which holds
// the data folder: "data/cfg/x.cfg".
std::string dataPath(std::string_view backslashPath);

bool fileExists(const std::string& path);

// Creates the folder and its parents when missing; false when that is not possible.
bool ensureDirectory(const std::string& path);

// data/cfg, data/saved and data/graphics/temp: the folders the game writes into.
void ensureDataFolders();

}  // namespace platform
