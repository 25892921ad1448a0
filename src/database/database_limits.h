// Limits the databases share with the screens, the battle and its saved files: the largest purchase budget and the bounds no battle comes near.
#pragma once

// No purchase budget is larger: the generator's combat power, the opponent's budget and a
// locked side's budget all stay within it, and an army's prices are read against it.
inline constexpr int kBudgetMax = 50000;

// Bounds that no battle comes near, for values whose rules give no range of their own:
// they keep a damaged value, read from a database or a saved battle, from overflowing what
// the battle works out from it.
inline constexpr double kFarthestMetres = 500000.0;  // beyond the largest map's diagonal
inline constexpr double kLongestSeconds = 1.0e7;     // about 116 days of game time
inline constexpr double kLongestDelay = 86400.0;     // no order, sortie or fire waits a day
inline constexpr int kLatestYear = 9999;
