// Limits the databases share with the screens and the battle that use them: the largest purchase budget.
#pragma once

// No purchase budget is larger: the generator's combat power, the opponent's budget and a
// locked side's budget all stay within it, and an army's prices are read against it.
inline constexpr int kBudgetMax = 50000;
