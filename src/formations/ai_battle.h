// The computer opponent's part of the formation loop: its plans and each of its formations.
#pragma once

class Formation;
class World;

// What the computer does in this frame, decided once before the formation loop.
struct AiFrame {
    bool objectivesOpen = false;  // some objective is not held by side B
    bool attacks = false;         // side B attacks (meeting engagement or defence)
    bool defends = false;         // side B defends (advance)
};

// Before the formation loop: in a battle frame the plans advance or are reviewed, by
// turns.
AiFrame beginAiFrame(World& world);
// A side-B formation after its own update: its plan, free orders or return to its zone.
void runAiFormation(World& world, Formation& formation, const AiFrame& frame);
// After the loop: the plans' review and advance take turns in an attack.
void endAiFrame(World& world);
