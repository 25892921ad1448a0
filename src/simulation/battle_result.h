// The outcome of a battle: its result codes, their texts and the log banner that announces one.
#pragma once

#include <string>

// The outcome of a battle (World::battleResult), 0 while it is undecided.
enum BattleResult : int {
    RESULT_TOTAL_VICTORY = 1,
    RESULT_MAJOR_VICTORY = 2,
    RESULT_TACTICAL_VICTORY = 3,
    RESULT_DRAW = 4,
    RESULT_TACTICAL_DEFEAT = 5,
    RESULT_MAJOR_DEFEAT = 6,
    RESULT_TOTAL_DEFEAT = 7,
};

// "TOTAL VICTORY" .. "TOTAL DEFEAT" for a result 1..7, "ERROR" for anything else.
std::string resultText(int result);

// The log's banner line of a result: the format ("%1 %2 %3") with a rule, the text and a
// rule.
std::string formatResultBanner(const std::string& format, const std::string& text);
