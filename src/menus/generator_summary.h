// The scenario generator screen's picture, and the visibility range it shows.
#pragma once

class BattleGenerator;
class World;

namespace platform {
class GraphicContext;
}

// The picture of the scenario generator screen: the flags of the armies in the field at
// the date, four framed columns of setting lines (GENERAL, FORCES, MAP, SITUATION) beside
// their arrows, side B's combat power, the estimated time limit and the time-of-day bar.
// Lines whose value another setting changed are green. Drawn every frame over the
// cleared window; the GUI draws the arrows over it.
void drawGeneratorSummary(BattleGenerator& generator, platform::GraphicContext& gc);

// The ground range at which units are seen at the scenario's time of day and visibility:
// 4000 m in full daylight with the best visibility, 600 m at night.
int visibilityPreviewRange(const World& world);
