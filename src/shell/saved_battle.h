// The saved battle's three files: where they are, their contents as a save writes them, and the start-up's repair of a save cut short.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class World;

// The three files of a saved battle, relative to the working directory.
std::string savedScenarioPath();  // battle.sce
std::string savedMapPath();       // battle.map
std::string savedStatePath();     // battle.sav

// What "Resume Battle" says when there is no saved battle, also when a save cut short
// leaves none once it is put in order.
inline constexpr const char* kNoSavedBattle = "There is no saved battle to resume.";

// All three files of a saved battle are there to be read, or may be: a file that cannot
// even be looked for counts, so that its read says why it cannot be had.
bool savedBattleExists();
// There is a saved battle for "Resume Battle" to load: its three files, or a save cut
// short whose files the load's recovery puts in order first.
bool savedBattleToResume();

// A save cut short (the program killed or the machine stopped while it saved) is
// finished, or undone when it had not yet reached its commit record, so that the three
// files are those of one save. An empty text, or why the files cannot be resumed and what
// the player can do.
std::string recoverSavedBattle();

// What the main menu says when the saved battle cannot be resumed, for the reason a read
// or the recovery gives.
std::string cannotBeResumed(const std::string& reason);

// The three files' contents as a save of the battle writes them.
struct SavedBattleContents {
    std::vector<std::uint8_t> state;     // battle.sav
    std::vector<std::uint8_t> scenario;  // battle.sce
    std::vector<std::uint8_t> map;       // battle.map
    bool operator==(const SavedBattleContents&) const = default;
};
SavedBattleContents savedBattleContents(World& world);

// Why "Resume Battle" would refuse the battle's files with these contents, read as a save
// reads back the files it has just written (in a World of their own with the battle's
// databases), told as this battle's save refused ("the battle's save would not resume: in
// battle.sav, unit 12 has suppression 55."); empty when it would take them.
std::string whySaveWouldBeRefused(const World& battle, const SavedBattleContents& contents);
