// The outcome of a battle: the texts of its result codes and the banner that announces one.
#include "simulation/battle_result.h"

#include "platform/text.h"

#include <array>

std::string formatResultBanner(const std::string& format, const std::string& text)
{
    const std::string rule = "------------";
    return platform::format(format, rule, text, rule);
}

std::string resultText(int result)
{
    static constexpr std::array<const char*, 7> kTexts{"TOTAL VICTORY", "MAJOR VICTORY",   "TACTICAL VICTORY",
                                                       "DRAW",          "TACTICAL DEFEAT", "MAJOR DEFEAT",
                                                       "TOTAL DEFEAT"};
    if (result < RESULT_TOTAL_VICTORY || result > RESULT_TOTAL_DEFEAT)
        return "ERROR";
    return kTexts[static_cast<std::size_t>(result - 1)];
}
