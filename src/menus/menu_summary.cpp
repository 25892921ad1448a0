#include "menus/menu_summary.h"

#include "screen/hud_colours.h"
#include "shell/world.h"
#include "simulation/unit.h"

void MenuSummary::updateReplay(float dt)
{
    if (!shown || stepInterval == 0.0f || !viewingReplay)
        return;
    stepTimer -= dt;
    if (stepTimer > 0.0f)
        return;
    stepTimer = stepInterval;
    if (!forward) {
        if (--replayStep < 0)
            restart();
        return;
    }
    ++replayStep;
    const int length = replayLength();
    if (length <= 0) {
        restart();
    } else if (replayStep >= length) {
        replayStep = length - 1;
        pause();
    }
}

void MenuSummary::play(float interval, bool forwards)
{
    stepInterval = interval;
    forward = forwards ? 1 : 0;
}

void MenuSummary::pause() { stepInterval = 0.0f; }

void MenuSummary::restart()
{
    stepInterval = 0.0f;
    replayStep = 0;
}

int MenuSummary::replayLength() const
{
    if (const Unit* unit = world_.unitAt(1))
        return static_cast<int>(unit->replayTrack.size());
    return 0;
}

void MenuSummary::show()
{
    shown = 1;
    replayStep = 0;
}

void MenuSummary::hide() { shown = 0; }

// The black panel, as high as the window less 100 pixels and as wide.
void MenuSummary::draw(int centreX, int centreY)
{
    const int half = world_.windowHeight / 2 - 50;
    world_.gc.fillRect(platform::Rectf(static_cast<float>(centreX - half), static_cast<float>(centreY - half),
                                       static_cast<float>(centreX + half), static_cast<float>(centreY + half)),
                       kHudBlack);
    world_.drawRectOutlineInt(centreX - half, centreY - half, centreX + half, centreY + half, kHudGrey);
}
