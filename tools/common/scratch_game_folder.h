// A game folder of its own for the tools and benchmarks that run the game on the repository's data.
#pragma once

#include <filesystem>
#include <string>

// Gives the folder (existing, without a data/ yet) a game folder's data/ as a
// ScratchGameFolder has it, for a tool whose folder outlives one run.
void fillGameFolder(const std::filesystem::path& folder, const std::string& sourceDir);

// Made under the system's temporary folder and entered on construction; left and removed
// on destruction. Its data/ holds a copy of the repository's databases (which a tool may
// rewrite) and links to its maps, GUI theme, sounds and pictures, but not to the picture
// folder the battle writes its map images into; data/cfg and data/saved start empty, so
// nothing the player keeps is read or written.
class ScratchGameFolder {
public:
    ScratchGameFolder(const std::string& sourceDir, const std::string& namePrefix);
    ~ScratchGameFolder();
    ScratchGameFolder(const ScratchGameFolder&) = delete;
    ScratchGameFolder& operator=(const ScratchGameFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};
