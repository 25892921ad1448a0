// Time compression, and the bounds of one frame's game step.
#pragma once

// Time compression: normal 1.0, "Slow" 0.25, "Fast" 10, 7 or 4 times real time by the
// fast level 1, 2 or any other.
inline constexpr float kNormalTimeScale = 1.0f;
inline constexpr float kSlowTimeScale = 0.25f;
float fastTimeScale(int fastLevel);

// The simulation step of one frame is clamped to this range (seconds): a stalled frame
// does not throw the battle forward, and there is no catching up afterwards.
inline constexpr float kMinGameStep = 0.001f;
inline constexpr float kMaxGameStep = 0.4f;
