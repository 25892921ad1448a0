// What a battle a damaged save let through must still do as it plays on: its slow-tick rota comes round.
#pragma once

#include <stdexcept>
#include <string>

class World;

namespace fuzz {

// A battle that a damaged save let through and that the game cannot go on with: its own
// save refused, that save not resumed, or its slow-tick rota stopped. Thrown past the
// target, so that the fuzzer reports it as a finding and a replaying test fails with it.
struct BrokenBattle : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A round of the rota gives each id its slow tick within 3 game seconds (World::
// takeSlowTickBudget), and a frame at most kMaxGameStep; this much allows for rounds a
// frame's leftover budget delays.
inline constexpr float kLongestSlowTickRound = 12.0f;

// Watches the slow-tick rota of a battle playing on, frame after frame. The turn passes
// from id to id, one up at a time, and starts again at 1 after the last id given: once it
// has started again twice, every id has had its turn. A rota that has not started again
// within kLongestSlowTickRound of battle time waits at an id nobody holds (or for a budget
// that never comes). Battles of one id are not watched: their rota starts again at every
// turn, unseen.
class SlowTickRotaWatch {
public:
    explicit SlowTickRotaWatch(const World& world);
    void afterFrame(const World& world);
    // Why the rota did not come round, or an empty text.
    const std::string& fault() const { return fault_; }

private:
    int lastTurn_;
    float roundStartedAt_;
    std::string fault_;
};

}  // namespace fuzz
