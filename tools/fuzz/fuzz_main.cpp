// One libFuzzer program per loader: the target's name is given when the program is built.
#include "fuzz_inputs.h"

#include <cstdio>
#include <cstdlib>

namespace {
const fuzz::Target* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    target = fuzz::findTarget(KORVANTH_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target %s\n", KORVANTH_FUZZ_TARGET);
        std::exit(1);
    }
    fuzz::enterWorkingFolder(KORVANTH_SOURCE_DIR);
    // KORVANTH_FUZZ_PLAY="NORMAL,FAST" plays resumed battles on for other game seconds (a
    // quick sweep over many inputs); three game minutes otherwise.
    if (const char* play = std::getenv("KORVANTH_FUZZ_PLAY")) {
        fuzz::PlayOn length;
        if (std::sscanf(play, "%f,%f", &length.normalSeconds, &length.fastSeconds) == 2)
            fuzz::setPlayOn(length);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    target->run(data, size);
    return 0;
}
