#include "screen/message_log.h"

#include "shell/world.h"

void World::setStatusLine(const std::string& text)
{
    statusLine = text;
    notice = statusLine;
}

namespace {

// A label keeps its text while something else is hovered in the same frame; an empty
// text clears it.
void setHoverLabel(HoverLabel& label, const std::string& text, int x, int y)
{
    if (!label.text.empty() && !text.empty())
        return;
    label = HoverLabel{text, x, y};
}

}  // namespace

void World::setFormationHoverText(const std::string& text, int x, int y)
{
    setHoverLabel(formationHoverLabel, text, x, y);
}

void World::setUnitHoverText(const std::string& text, int x, int y)
{
    setHoverLabel(unitHoverLabel, text, x, y);
}

void World::setAircraftHoverText(const std::string& text, int x, int y)
{
    setHoverLabel(aircraftHoverLabel, text, x, y);
}
