// The fire mission's state machine: adjustment, fire for effect round by round, the end of its volleys, minefields and the computer side's warnings.
#include "firesupport/fire_mission.h"

#include "firesupport/artillery_warning.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/target_reference_point.h"
#include "firesupport/trp_coverage.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screen/hud_colours.h"
#include "screen/message_log.h"
#include "screen/sound_event.h"
#include "screen/text_fitting.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/area_fire.h"
#include "terrain/map_grid.h"

#include <algorithm>

namespace {

constexpr float kShellFlightTime = 30.0f;
constexpr int kWarningReach = 5;  // a warning misses the target by up to 4 cells each way
// A frame fires at most this many rounds of one mission, so that no record can keep the
// round loop going for ever.
constexpr int kMaxRoundsPerFrame = 10000;

// A random magnitude below n, negated when the next draw is odd.
int randomOffset(int n)
{
    int offset = platform::rand() % n;
    if (platform::rand() % 2 == 1)
        offset = -offset;
    return offset;
}

float intervalFromDraw(int draw, bool withinVolley)
{
    const float interval = withinVolley ? static_cast<float>(draw % 200) / 1000.0f
                                        : 15.0f + static_cast<float>(draw % 1500) / 1000.0f;
    return std::max(interval, 0.0f);
}

// The share of rounds, in percent, that spread over a pattern two cells wider each way.
int scatterChance(int adjustQuality)
{
    if (adjustQuality == 2)
        return 5;
    if (adjustQuality == 1)
        return 33;
    return 75;
}

bool warnsSideA(int ammo)
{
    return ammo == ARTY_AMMO_HE || ammo == ARTY_AMMO_DPICM || ammo == ARTY_AMMO_CHEMICAL;
}

}  // namespace

float nextRoundInterval(bool withinVolley)
{
    return intervalFromDraw(platform::rand(), withinVolley);
}

void returnMissionTubes(World& world, const FireMission& mission)
{
    (mission.side == SIDE_A ? world.freeTubesA : world.freeTubesB) += mission.tubes;
}

std::string artilleryAmmoShortName(int kind, const World& world)
{
    if (kind < 0 || kind >= static_cast<int>(world.artilleryAmmoShortNames.size()))
        return {};
    return world.artilleryAmmoShortNames[static_cast<std::size_t>(kind)];
}

FireMission::FireMission(int tubes, int id, int side, int targetX, int targetY, int width, int length, int ammo,
                         int volleys, int mode)
    : targetX(targetX),
      targetY(targetY),
      volleys(volleys),
      roundsLeft(tubes * volleys),
      ammo(ammo),
      mode(mode),
      id(id),
      side(side),
      tubes(tubes),
      width(width),
      length(length)
{
    roundInterval = nextRoundInterval(true);
}

int& FireMission::stock(World& world) const
{
    auto& stocks = side == SIDE_A ? world.artilleryAmmoA : world.artilleryAmmoB;
    return stocks[static_cast<std::size_t>(std::clamp(ammo, 0, ARTY_AMMO_KIND_COUNT - 1))];
}

void FireMission::report(World& world, const std::string& text, int kind) const
{
    world.postMessage(text, kind, targetX, targetY);
    world.addMapPing(kind, static_cast<float>(targetX), static_cast<float>(targetY));
}

bool FireMission::update(float dt, World& world)
{
    if (state == FM_STATE_NO_TARGET)
        return true;
    if (stock(world) < 1) {
        if (side == SIDE_A)
            world.postMessage(platform::format("Out of %1", artilleryAmmoShortName(ammo, world)), MESSAGE_COLOR_YELLOW,
                              -1, -1);
        return false;
    }
    if (state == FM_STATE_ADJUSTING) {
        adjustTimeLeft -= dt;
        if (adjustTimeLeft <= 0.0f)
            finishAdjusting(world);
        return true;
    }
    if (state != FM_STATE_FIRING)
        return true;
    if (!fireRounds(dt, world))
        return false;
    if (roundsLeft == 0 && roundInterval <= roundClock)
        return endFireForEffect(world);
    return true;
}

void FireMission::finishAdjusting(World& world)
{
    adjustTimeLeft = 0.0f;
    state = FM_STATE_READY;
    if (mode == FM_MODE_WHEN_READY) {
        fireForEffect(world);
        return;
    }
    adjustQuality = findCellObserver(world, targetX, targetY, side);
    if (selected)
        showReadyMissionControls(world);
    if (side == SIDE_A)
        report(world, platform::format("FM %1 ready to fire", id), MESSAGE_COLOR_GREEN);
}

// The first round waits for the fire order's delay; then the clock lets out as many rounds
// as have come due, until the volleys or the stock run out.
bool FireMission::fireRounds(float dt, World& world)
{
    if (preFireDelay != 0.0f) {
        preFireDelay = std::max(preFireDelay - dt, 0.0f);
        return true;
    }
    roundClock += dt;
    for (int fired = 0; fired < kMaxRoundsPerFrame && roundInterval <= roundClock; ++fired) {
        if (roundsLeft == 0 || stock(world) <= 0)
            break;
        if (!fireRound(world))
            return false;
    }
    return true;
}

// One round into the pattern. A round whose scatter takes it off the map is not fired: it
// costs neither a round of the volley nor one of the stock, and the tube fires again at
// once.
bool FireMission::fireRound(World& world)
{
    TargetReferencePoint* minePoint = nullptr;
    if (ammo == ARTY_AMMO_MINES) {
        minePoint = emplaceMinefield(world, roundsLeft < tubes * volleys);
        if (!minePoint)
            return false;
    }
    roundClock = std::max(roundClock - roundInterval, 0.0f);
    const int intervalDraw = platform::rand();
    const bool wide = scatterChance(adjustQuality) > platform::rand() % 100;
    const int spreadX = width + (wide ? 2 : 0);
    const int spreadY = length + (wide ? 2 : 0);
    const int dx = randomOffset(spreadX);
    const int dy = randomOffset(spreadY);
    const int column = targetX + dx;
    const int row = targetY + dy;
    if (!isOnMap(world, column, row)) {
        roundInterval = intervalFromDraw(intervalDraw, true);
        return true;
    }
    if (minePoint)
        minePoint->roundsNeeded = std::max(minePoint->roundsNeeded - 1, 0);
    roundsLeft = std::max(roundsLeft - 1, 0);
    roundInterval = intervalFromDraw(intervalDraw, roundsLeft % tubes != 0);
    world.playSound(0.0f, 0.0f, 0.0f, SOUND_EVENT_DISTANT_ARTILLERY);
    world.spawnArtilleryShell(column, row, -1.0f, -1.0f, kShellFlightTime, ammo, side, true, true);
    int& rounds = stock(world);
    rounds = std::max(rounds - 1, 0);
    return true;
}

bool FireMission::endFireForEffect(World& world)
{
    state = FM_STATE_READY;
    roundsLeft = tubes * volleys;
    if (selected)
        showReadyMissionControls(world);
    if (ammo == ARTY_AMMO_MINES && !emplaceMinefield(world, true))
        return false;
    if (side == SIDE_A)
        report(world, platform::format("FM %1 done", id), MESSAGE_COLOR_YELLOW);
    else if (world.computerOpponent)
        return false;
    adjustQuality = findCellObserver(world, targetX, targetY, side);
    return true;
}

void FireMission::fireForEffect(World& world)
{
    state = FM_STATE_FIRING;
    adjustQuality = findCellObserver(world, targetX, targetY, side);
    preFireDelay = static_cast<float>(platform::rand() % 4000) / 1000.0f + 1.0f;
    roundClock = 0.0f;
    roundInterval = nextRoundInterval(true);
    roundsLeft = tubes * volleys;
    if (side == SIDE_A) {
        report(world, platform::format("FM %1 firing %2", id, artilleryAmmoShortName(ammo, world)),
               MESSAGE_COLOR_YELLOW);
        return;
    }
    if (stock(world) <= 0 || !warnsSideA(ammo))
        return;
    const int dx = randomOffset(kWarningReach);
    const int dy = randomOffset(kWarningReach);
    const int column = std::clamp(targetX + dx, 0, std::max(world.mapWidth - 1, 0));
    const int row = std::clamp(targetY + dy, 0, std::max(world.mapHeight - 1, 0));
    world.spawnArtilleryWarning(column, row, preFireDelay + ArtilleryWarning::kWarningLead);
}

TargetReferencePoint* FireMission::emplaceMinefield(World& world, bool announce)
{
    TargetReferencePoint* point = nearestTrp(world, ARTY_AMMO_MINES, targetX, targetY, side == SIDE_A, false);
    if (!point && side == SIDE_A && announce)
        report(world, "Minefield emplaced", MESSAGE_COLOR_YELLOW);
    return point;
}

void FireMission::drawListLine(int y, World& world)
{
    if (selected)
        drawColor = kPlateBlue;
    else if (state == FM_STATE_FIRING)
        drawColor = kPlateRed;
    else
        drawColor = kHudBlack;
    const platform::Rect& box = world.fireMissionListBox;
    const std::string line =
        platform::format("FM #%1 (%2) %3s", id, roundsLeft, static_cast<int>(adjustTimeLeft));
    world.drawTextColored(world.font, fitTextToWidth(world.font, line, box.right - box.left - 2), box.left, y,
                          drawColor);
}

void FireMission::drawDetails(World& world)
{
    constexpr int kDetailColumn = 155;
    constexpr int kLineHeight = 15;
    // From the second line on, the panel's "-", "+" and "Set" buttons stand 100 pixels to
    // the right of the column; the first line reaches the separator.
    constexpr int kRoomBeforeButtons = 97;
    const platform::Colorf black = kHudBlack;
    const platform::Colorf red = kPlateRed;
    const int x = world.fireMissionListBox.left + kDetailColumn;
    int y = world.fireMissionListBox.top;
    int room = world.flightListBox.left - 10 - x - 5;
    const auto line = [&](const std::string& text, platform::Colorf colour) {
        drawColor = colour;
        world.drawTextColored(world.font, fitTextToWidth(world.font, text, room), x, y, drawColor);
        y += kLineHeight;
        room = kRoomBeforeButtons;
    };
    if (targetX < 0)
        line("Location N/A", red);
    else
        line(platform::format("Location %1 %2", targetX, targetY), black);
    line(platform::format("Width %1m", width * 60 - 30), black);
    line(platform::format("Length %1m", length * 60 - 30), black);
    line(platform::format("Tubes %1", tubes), black);
    line(platform::format("Volleys %1", volleys), black);
    line(artilleryAmmoShortName(ammo, world), black);
    const bool knownMode = mode >= 0 && mode < static_cast<int>(modeNames.size());
    line(knownMode ? modeNames[static_cast<std::size_t>(mode)] : "", black);
}

void FireMission::checkSavedRecord(SavedFieldCheck& check) const
{
    // A mission with a target aims at a cell of the map.
    check.require(state == FM_STATE_NO_TARGET || (targetX >= 0 && targetY >= 0), "has a target off the map");
    check.require(roundsLeft <= tubes * volleys, platform::format("has %1 rounds left of %2", roundsLeft, tubes * volleys));
}
