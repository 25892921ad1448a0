#include "simulation/battle_result.h"

#include "platform/text.h"

std::string formatResultBanner(const std::string& format, const std::string& text)
{
    const std::string rule = "------------";
    return platform::format(format, rule, text, rule);
}
