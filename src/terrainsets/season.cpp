/*
 * Reports a saved season outside 1..6 as a damaged-save message; a valid season gives none.
 */
#include "terrainsets/season.h"

#include "platform/text.h"

std::optional<std::string> savedSeasonFault(std::int32_t season)
{
    if (isSeason(season))
        return std::nullopt;
    return platform::format("The saved battle is damaged: its season (%1) is not one of 1 to 6.", season);
}
