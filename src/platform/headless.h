// Headless mode: whether windows draw off-screen and sound plays on no device.
#pragma once

namespace platform {

// Headless mode: no window and no audio device. Windows draw into an off-screen surface
// that tests inspect, and input comes only from injected events. It starts on when the
// environment variable KORVANTH_HEADLESS is "1"; the game switches it from World::headless.
bool isHeadless();
void setHeadless(bool headless);

}  // namespace platform
