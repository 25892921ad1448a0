#pragma once

#include "support/headless_world.h"

#include <cstdint>
#include <string>
#include <vector>

// A headless World in its own game folder that reads the sample databases and maps of
// the repository, with a sprite document that holds every sprite the databases and the
// terrain sprite sets name (one tiny picture for all).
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
