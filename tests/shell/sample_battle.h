#pragma once

#include "support/headless_world.h"

#include <cstdint>
#include <string>
#include <vector>

// A headless World in its own game folder, with the sample databases loaded at start-up
// and the sample maps of the repository.
struct SampleBattle {
    SampleBattle();

    // The default scenario on sample map 1 with a battle area of width x height cells,
    // set up as a new battle that reaches deployment.
    void setUpNewBattle(int width, int height);
    // Leaves the battle (which saves it) and resumes it; false when the resume failed.
    bool leaveAndResume();

    HeadlessWorld headless;
    World& world;
};

std::vector<std::uint8_t> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
