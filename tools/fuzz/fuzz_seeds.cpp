// Writes the seed inputs of fuzz targets: fuzz_seeds FOLDER [TARGET...] makes FOLDER/<target>/seed-N.
#include "fuzz_inputs.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Writes the seed inputs of the chosen fuzz targets, or of every target when none is named. An
// unknown name exits with code 2 before anything is written. The folder is made absolute first
// because enterWorkingFolder then moves into a folder of its own. Each target's seeds go under
// FOLDER/<name>, and the count writeSeeds returns is printed.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER [TARGET...]\n");
        return 2;
    }
    const std::string folder = std::filesystem::absolute(argv[1]).string();
    std::vector<const fuzz::Target*> chosen;
    for (int i = 2; i < argc; ++i) {
        const fuzz::Target* target = fuzz::findTarget(argv[i]);
        if (target == nullptr) {
            std::fprintf(stderr, "no fuzz target %s\n", argv[i]);
            return 2;
        }
        chosen.push_back(target);
    }
    if (chosen.empty()) {
        for (const fuzz::Target& target : fuzz::targets())
            chosen.push_back(&target);
    }
    fuzz::enterWorkingFolder(KORVANTH_SOURCE_DIR);
    for (const fuzz::Target* target : chosen) {
        const int written = fuzz::writeSeeds(*target, folder + "/" + target->name);
        std::printf("%s: %d seeds\n", target->name, written);
    }
    return 0;
}
