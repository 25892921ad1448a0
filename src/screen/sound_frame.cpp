#include "screen/sound_frame.h"

// The sound system joins the World with the sound interface; until then the game is
// silent and these calls have nothing to drive.
void updateSoundSystem(World&) {}

void updateSoundListener(World&) {}

void closeSoundSystem(World&) {}
