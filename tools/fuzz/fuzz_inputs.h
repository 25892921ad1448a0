// The game's file loaders as fuzzing entries: each takes one file's bytes and feeds them to its loader.
#pragma once

#include "field_damage.h"
#include "seed_battle.h"
#include "stall_watchdog.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class World;

namespace fuzz {

class SlowTickRotaWatch;

// One loader and how a fuzzer feeds it. A loader may refuse its input (with the game's
// own message or error); anything else (a crash, a sanitizer report, an exception the
// game does not handle, a hang) is a finding.
struct Target {
    const char* name;       // the fuzzer's name: fuzz_<name>
    const char* dataFile;   // the file of the data folder the bytes stand for, "" for none
    // True when the loader took the input as it stands (settings files that have no
    // refusal, whose damage gives defaults, always say true).
    bool (*run)(const std::uint8_t* data, std::size_t size);
};

std::span<const Target> targets();
const Target* findTarget(std::string_view name);

// How long the saved-battle targets play a resumed battle on; two game minutes at normal
// time and one at the fastest unless set.
void setPlayOn(const PlayOn& length);

// Makes a working folder of its own and enters it: the repository's data folder is linked
// in (its databases copied), so the loaders read and write under data/ there and never
// touch the player's files. Call once, before the first input.
void enterWorkingFolder(const std::string& sourceDir);
// Goes back to the folder entered from and removes the working folder (else done when the
// program ends).
void leaveWorkingFolder();

// A battle that a damaged save let through, played on, must go on as any battle: the game
// saves it (its read-back takes the files), "Resume Battle" takes that save, and its
// slow-tick rota came round while it played. Why not, or an empty text; the battle is left
// either way, without a save of its own. The watchdog hears the save and the resume, and is
// left armed: the caller disarms it.
std::string goesOn(World& world, const SlowTickRotaWatch& rota, StallWatchdog& watchdog);

// The damages of the battle_field target a sweep over every saved field tries,
// on the seed battle (sweepDamages).
std::vector<FieldDamage> fieldSweepDamages();
// The fields the damages of the battle_field target hit and how, on the seed battle.
std::vector<std::string> describeFieldDamages(const std::vector<FieldDamage>& damages);

// The valid inputs a target starts from: the sample data's files and a battle saved by
// the game itself. Written into the folder as numbered files; returns how many.
int writeSeeds(const Target& target, const std::string& folder);

}  // namespace fuzz
