// The scenario generator screen's picture: flags, setting boxes, force blocks, outcome lines and the time-of-day bar with its clicks.
#include "menus/generator_summary.h"

#include "database/army.h"
#include "menus/battle_generator.h"
#include "menus/menu_drawing.h"
#include "platform/graphic_context.h"
#include "platform/input.h"
#include "platform/text.h"
#include "screen/clock_text.h"
#include "shell/world.h"
#include "terrain/daylight.h"

#include <algorithm>

namespace {

constexpr platform::Colorf kWhite = menuColour(255, 255, 255, 255);
constexpr platform::Colorf kGreen = menuColour(0, 255, 0, 255);
constexpr platform::Colorf kRed = menuColour(255, 0, 0, 255);
// The two sides' colours frame their flags, their force blocks and their force-type boxes.
// kBothSides frames a flag whose army is side A's and side B's at once.
constexpr platform::Colorf kSideA = menuColour(0, 142, 224, 255);
constexpr platform::Colorf kSideB = menuColour(219, 43, 25, 255);
constexpr platform::Colorf kBothSides = menuColour(255, 128, 0, 255);
// Its alpha of 175 makes the setting boxes' outline partly see-through, unlike the opaque frames.
constexpr platform::Colorf kSettingBox = menuColour(175, 175, 175, 175);
// The time bar fills twilight from dawn to sunrise and from sunset to night, and daylight between
// them. The part of the bar outside these bands is left unfilled.
constexpr platform::Colorf kTwilight = menuColour(100, 100, 100, 255);
constexpr platform::Colorf kDaylight = menuColour(200, 200, 200, 255);
constexpr platform::Colorf kHourLine = menuColour(175, 175, 175, 255);
constexpr platform::Colorf kTimeIndicator = menuColour(220, 220, 220, 255);
constexpr platform::Colorf kBlack = menuColour(0, 0, 0, 255);

// Each flag takes one cell of this size, placed side by side from the GENERAL heading. Its side's
// frame is drawn to exactly this size.
constexpr int kFlagWidth = 46;
constexpr int kFlagHeight = 28;
constexpr int kBarWidth = 384;
constexpr int kBarHeight = 25;
// kBarWidth / 24 = 16, so the hour lines fall on whole hours of barPixel's clock only while the
// two constants keep that ratio.
constexpr int kPixelsPerHour = 16;
// From a setting's arrows to its box and to its text; the room the text has.
constexpr int kBoxLeft = 25;
constexpr int kBoxRight = 180;
constexpr int kTextLeft = 30;
constexpr int kTextTop = 10;
// 180 - 30 - 3 = 147 pixels, so a setting's text ends 3 pixels short of its box's right edge.
constexpr int kTextWidth = kBoxRight - kTextLeft - 3;

// The enum value indexes the generator's highlight array directly, so every GeneratorHighlight
// must lie inside that array.
platform::Colorf lineColour(const BattleGenerator& g, GeneratorHighlight flag)
{
    return g.highlight[static_cast<std::size_t>(flag)] ? kGreen : kWhite;
}

void drawLineText(World& world, platform::Point p, const std::string& text, platform::Colorf colour)
{
    // The text starts 30 pixels right of and 10 below the arrows' point, and drawTextFitted keeps
    // it within 147 pixels.
    drawTextFitted(world, text, p.x + kTextLeft, p.y + kTextTop, kTextWidth, colour);
}

// A single setting's grey box beside its arrows, with its line.
void drawSettingLine(World& world, platform::Point p, const std::string& text, platform::Colorf colour = kWhite)
{
    // Each box is 30 pixels tall and 155 pixels wide (from 25 to 180 right of the point).
    world.drawRectOutlineInt(p.x + kBoxLeft, p.y, p.x + kBoxRight, p.y + 30, kSettingBox);
    drawLineText(world, p, text, colour);
}

// "1 : 52 : 00": hours and minutes, the seconds dropped.
std::string hoursAndMinutes(float seconds)
{
    int hours = 0;
    int minutes = 0;
    int wholeSeconds = 0;
    splitClock(seconds, hours, minutes, wholeSeconds);
    return formatClock(hours, minutes, 0, true);
}

// Army numbers are walked from 1 upward, and the walk stops at the first number armyNumbered
// cannot find, so number 0 is never drawn.
void drawFlags(World& world, const BattleGenerator& g)
{
    int x = g.layout.generalHeading.x;
    // The flags sit 48 pixels above the GENERAL heading, which leaves a 20-pixel gap under their
    // 28-pixel height.
    const int y = g.layout.generalHeading.y - 48;
    for (int number = 1; number < kArmySlots; ++number) {
        const Army* army = armyNumbered(world, number);
        if (army == nullptr)
            break;
        // An army not available at the scenario's year and month is skipped before x advances, so
        // the flags that are shown stay packed without gaps.
        if (!army->isAvailableAt(world.year, world.month))
            continue;
        // An available army without a flag sprite for the date still takes its cell and, if it is
        // a side's army, its frame.
        if (const platform::Sprite* flag = army->flagSpriteAt(world.year, world.month))
            flag->draw(static_cast<float>(x), static_cast<float>(y));
        const bool sideA = number == world.armyA;
        const bool sideB = number == world.armyB;
        // For example, with armyA = armyB = 3, army 3's flag gets the orange kBothSides frame; any
        // other army gets no frame at all.
        if (sideA || sideB)
            world.drawRectOutlineInt(x, y, x + kFlagWidth, y + kFlagHeight,
                                     sideA && sideB ? kBothSides : (sideA ? kSideA : kSideB));
        x += kFlagWidth;
    }
}

// Each column is framed from 5 pixels left of its heading to 5 pixels left of the next heading, so
// the headings must run left to right. The last column is 190 pixels wide (from -5 to +185), and
// every frame spans from 15 above to 385 below its heading.
void drawColumns(World& world, const GeneratorLayout& l)
{
    const platform::Point headings[] = {l.generalHeading, l.forcesHeading, l.mapHeading, l.situationHeading};
    const char* names[] = {"GENERAL", "FORCES", "MAP", "SITUATION"};
    for (int column = 0; column < 4; ++column) {
        const platform::Point p = headings[column];
        world.drawText(world.font, names[column], p.x, p.y);
        const int right = column < 3 ? headings[column + 1].x - 5 : p.x + 185;
        world.drawRectOutlineInt(p.x - 5, p.y - 15, right, p.y + 385, kWhite);
    }
}

// An army's values at the scenario date in a box of the side's colour.
void drawForceBlock(World& world, platform::Point p, int armyNumber, const char* side, platform::Colorf boxColour,
                    platform::Colorf nameColour)
{
    // At 117 pixels tall, the box holds the name line and the five value lines below it.
    world.drawRectOutlineInt(p.x + kBoxLeft, p.y, p.x + kBoxRight, p.y + 117, boxColour);
    const Army* army = armyNumbered(world, armyNumber);
    const int year = world.year;
    const int month = world.month;
    // The lambda calls the Army member passed by pointer with the scenario's year and month and
    // truncates the result to int. It gives 0 when the army number names no army.
    const auto value = [&](auto lookup) { return army ? static_cast<int>((army->*lookup)(year, month)) : 0; };
    const int combatPower = value(&Army::combatPowerModAt);
    // commandDelayAt takes a third argument, 0 here, so it cannot go through the two-argument
    // value lambda.
    const int commandDelay = army ? static_cast<int>(army->commandDelayAt(year, month, 0)) : 0;
    const float artyMin = army ? army->artyDelayMinAt(year, month) : 0.0f;
    const float artyMax = army ? army->artyDelayMaxAt(year, month) : 0.0f;
    // With no army, the name line shows only the side's caption, for example "Force A: ".
    const std::string name = platform::format("%1: %2", side, army ? army->name : std::string());
    const std::string lines[] = {
        platform::format("Training: %1", value(&Army::trainingAt)),
        platform::format("Morale: %1", value(&Army::moraleAt)),
        platform::format("Command delay: %1+%2s", commandDelay, value(&Army::commandDelayModAt)),
        platform::format("Arty delay: %1 - %2", minutesAndSeconds(artyMin, false), minutesAndSeconds(artyMax, false)),
        platform::format("Combat power: %1%", (combatPower >= 0 ? "+" : "") + platform::toText(combatPower)),
    };
    // A single font is chosen so that all five lines fit in 147 pixels, which keeps them at one
    // size. The name is fitted separately.
    const platform::Font& font = fittingFont(world, {lines[0], lines[1], lines[2], lines[3], lines[4]}, kTextWidth);
    const int x = p.x + kTextLeft;
    drawTextFitted(world, name, x, p.y + 10, kTextWidth, nameColour);
    // The value lines sit 40, 55, 70, 85 and 100 pixels below the box top, all within its 117
    // pixels.
    int y = p.y + 40;
    for (const std::string& line : lines) {
        drawFittedLine(world, font, line, x, y, kTextWidth, kWhite);
        y += 15;
    }
}

void drawSettingLines(World& world, const BattleGenerator& g)
{
    const GeneratorLayout& l = g.layout;
    // Only side A's force type decides this. When it is dynamic, the combat power line shows "-"
    // instead of g.combatPowerA.
    const bool dynamic = world.forceTypeA == FORCETYPE_DYNAMIC;
    drawSettingLine(world, l.airSuperiority,
                    platform::format("Air superiority: %1", World::labelAt(g.airSuperiorityNames, g.airSuperiority)));
    drawSettingLine(world, l.startEdge,
                    platform::format("Player start edge: %1", World::labelAt(world.compassNames, world.playerStartEdge)));
    drawSettingLine(world, l.mission, platform::format("Mission: %1", World::labelAt(world.missionNames, world.mission)));
    drawSettingLine(world, l.terrain, platform::format("Terrain: %1", World::labelAt(world.seasonNames, world.terrain)),
                    lineColour(g, HIGHLIGHT_TERRAIN));
    drawSettingLine(world, l.visibility,
                    platform::format("Visibility: %1 (%2)", visibilityPreviewRange(world),
                                     World::labelAt(world.visibilityNames, world.visibility)));
    drawSettingLine(world, l.temperature,
                    platform::format("Temperature: %1", World::labelAt(world.temperatureNames, world.temperature)),
                    lineColour(g, HIGHLIGHT_TEMPERATURE));
    drawSettingLine(world, l.year, platform::format("Year: %1", world.year));
    drawSettingLine(world, l.month, platform::format("Month: %1", World::labelAt(world.monthNames, world.month)));
    drawSettingLine(world, l.combatPower,
                    dynamic ? std::string("Combat power: -") : platform::format("Combat power: %1", g.combatPowerA));
    drawSettingLine(world, l.defence, platform::format("Defence: %1", World::labelAt(world.defenceNames, world.defence)),
                    lineColour(g, HIGHLIGHT_DEFENCE));
    drawSettingLine(world, l.groundCondition,
                    platform::format("Ground condition: %1",
                                     World::labelAt(world.groundConditionNames, world.groundCondition)));
    // The stored map size is multiplied by 30 for display in metres: a mapWidth of 100 shows as
    // "Map width: 3000m".
    drawSettingLine(world, l.mapWidth, platform::format("Map width: %1m", world.mapWidth * 30));
    drawSettingLine(world, l.mapHeight, platform::format("Map height: %1m", world.mapHeight * 30));
}

// A side's force type and how it is bought, in one box of the side's colour, one font
// for both lines.
void drawForceTypeBox(World& world, platform::Point type, platform::Point selection, platform::Colorf boxColour,
                      const std::string& typeLine, platform::Colorf typeColour, const std::string& selectionLine,
                      platform::Colorf selectionColour)
{
    // A single outline runs from the type line's box top to the bottom of the selection line's
    // box, enclosing both lines.
    world.drawRectOutlineInt(type.x + kBoxLeft, type.y, selection.x + kBoxRight, selection.y + 30, boxColour);
    const platform::Font& font = fittingFont(world, {typeLine, selectionLine}, kTextWidth);
    drawFittedLine(world, font, typeLine, type.x + kTextLeft, type.y + kTextTop, kTextWidth, typeColour);
    drawFittedLine(world, font, selectionLine, selection.x + kTextLeft, selection.y + kTextTop, kTextWidth,
                   selectionColour);
}

void drawForceTypes(World& world, const BattleGenerator& g)
{
    const GeneratorLayout& l = g.layout;
    // Any selection value other than SELECTION_MANUAL reads as "Auto".
    const auto selectionLine = [](int selection) {
        return platform::format("Selection: %1", selection == SELECTION_MANUAL ? "Manual" : "Auto");
    };
    drawForceTypeBox(world, l.forceTypeA, l.selectionA, kSideA,
                     platform::format("Force A type: %1", World::labelAt(world.forceTypeNames, world.forceTypeA)),
                     lineColour(g, HIGHLIGHT_FORCE_TYPE_A), selectionLine(g.selectionA),
                     lineColour(g, HIGHLIGHT_SELECTION_A));
    // Side B's two lines are always drawn white; no highlight flag is consulted for them.
    drawForceTypeBox(world, l.forceTypeB, l.selectionB, kSideB,
                     platform::format("Force B type: %1", World::labelAt(world.forceTypeNames, world.forceTypeB)),
                     kWhite, selectionLine(g.selectionB), kWhite);
}

void drawOutcomeLines(World& world, const BattleGenerator& g)
{
    const GeneratorLayout& l = g.layout;
    drawSettingLine(world, l.objectives,
                    platform::format("Objectives: %1 (%2)", g.objectiveCount(),
                                     World::labelAt(world.objectiveDensityNames, g.objectiveDensity)));
    drawSettingLine(world, l.victoryPoints,
                    platform::format("Victory points: %1", static_cast<int>(world.victoryStartA)),
                    lineColour(g, HIGHLIGHT_VICTORY_POINTS));
    const int w = world.windowWidth / 2;
    const int h = world.windowHeight / 2;
    // As in drawSettingLines, only side A's force type being dynamic hides side B's combat power.
    if (world.forceTypeA == FORCETYPE_DYNAMIC) {
        world.drawText(world.font, "Force B combat power: -", w + 200, h + 150);
    } else {
        const int computed = g.opponentCombatPower(g.combatPowerA);
        // The shown value is limited to 1000..50000 and turns red when the limit changed it: a
        // computed 60000 shows as a red 50000, while 20000 stays white.
        const int shown = std::clamp(computed, 1000, 50000);
        world.drawTextColored(world.font, platform::format("Force B combat power: %1", shown), w + 200, h + 150,
                              shown != computed ? kRed : kWhite);
    }
    // The estimate is 0.66 of side A's victory start value, read as seconds. For example, 1000
    // gives 660 s, shown as hours and minutes 0 : 11.
    world.drawText(world.font,
                   platform::format("Estimated time limit: %1", hoursAndMinutes(world.victoryStartA * 0.66f)), w + 200,
                   h + 175);
    // The notice sits 18 pixels above the Save Settings button and is fitted to the span from that
    // button's x to 120 pixels past Load Settings' x.
    if (!g.notice.empty())
        drawTextFitted(world, g.notice, l.saveSettings.x, l.saveSettings.y - 18,
                       l.loadSettings.x + 120 - l.saveSettings.x, kWhite);
}

// The bar spans 24 hours from its own midnight, half a night before dawn.
float barPixel(const World& world, float seconds)
{
    // For example, with night starting at three quarters of the day, halfNight = 0.25 × 384 × 0.5
    // = 48 pixels. Second 0 of the day scale (dawn) then sits at pixel 48, and night at 0.75 × 384
    // + 48 = 336.
    const float halfNight = (SECONDS_PER_DAY - world.nightTime) / SECONDS_PER_DAY * kBarWidth * 0.5f;
    return seconds / SECONDS_PER_DAY * kBarWidth + halfNight;
}

void fillBand(World& world, platform::Point bar, float from, float to, platform::Colorf colour)
{
    // from and to are pixel offsets inside the bar, as barPixel returns them. With nightTime
    // within one day, the night edge stays at or inside 384 pixels.
    world.gc.fillRect(platform::Rectf(static_cast<float>(bar.x) + from, static_cast<float>(bar.y),
                                      static_cast<float>(bar.x) + to, static_cast<float>(bar.y + kBarHeight)),
                      colour);
}

void drawMarker(World& world, int x, int top, platform::Colorf fill)
{
    // The marker is a 6-pixel-wide strip centred on x and the bar's full height, with a black
    // outline so it shows on both light and dark bands.
    world.gc.fillRect(platform::Rectf(static_cast<float>(x - 3), static_cast<float>(top), static_cast<float>(x + 3),
                                      static_cast<float>(top + kBarHeight)),
                      fill);
    world.drawRectOutlineInt(x - 3, top, x + 3, top + kBarHeight, kBlack);
}

void drawLengthBox(World& world, platform::Point p, const char* caption, float seconds)
{
    // These boxes are 190 pixels wide, 10 more than the setting boxes, so their text gets 157
    // pixels.
    world.drawRectOutlineInt(p.x + kBoxLeft, p.y, p.x + 190, p.y + 30, kSettingBox);
    drawTextFitted(world, platform::format("%1: %2", caption, hoursAndMinutes(seconds)), p.x + kTextLeft,
                   p.y + kTextTop, 190 - kTextLeft - 3, kWhite);
}

void drawTimeBar(World& world, const BattleGenerator& g)
{
    const platform::Point bar = g.layout.timeBar;
    // The frame reaches 40 pixels above the bar, for the captions, and 100 below it, for the two
    // length boxes.
    world.drawRectOutlineInt(bar.x - 5, bar.y - 40, bar.x + kBarWidth + 5, bar.y + 100, kWhite);
    fillBand(world, bar, barPixel(world, world.dawnTime), barPixel(world, world.sunriseTime), kTwilight);
    fillBand(world, bar, barPixel(world, world.sunriseTime), barPixel(world, world.sunsetTime), kDaylight);
    fillBand(world, bar, barPixel(world, world.sunsetTime), barPixel(world, world.nightTime), kTwilight);
    // The hour lines run at 16, 32, … 368, which is 23 lines; the bar's ends are left to the
    // outline drawn next.
    for (int x = kPixelsPerHour; x < kBarWidth; x += kPixelsPerHour)
        world.drawLine(static_cast<float>(bar.x + x), static_cast<float>(bar.y), static_cast<float>(bar.x + x),
                       static_cast<float>(bar.y + kBarHeight), kHourLine);
    world.drawRectOutlineInt(bar.x, bar.y, bar.x + kBarWidth, bar.y + kBarHeight, kWhite);
    drawLengthBox(world, g.layout.twilightLength, "Twilight length", world.sunriseTime - world.dawnTime);
    drawLengthBox(world, g.layout.dayLength, "Day length", world.sunsetTime - world.sunriseTime);
    // Late times of day pass the bar's end: with halfNight at 48, a time at 0.9 of the day gives
    // 345.6 + 48 = 393, which wraps to 393 % 384 = 9.
    int indicator = static_cast<int>(barPixel(world, world.timeOfDay));
    if (indicator >= kBarWidth)
        indicator %= kBarWidth;
    world.drawText(world.font, "TIME OF DAY", bar.x + 2, bar.y - 28);
    world.drawText(world.font, World::labelAt(world.dayPhaseNames, world.dayPhase), bar.x + 180, bar.y - 28);
    world.drawText(world.font, "24h", bar.x + 354, bar.y - 28);
    drawMarker(world, bar.x + indicator, bar.y, kTimeIndicator);
    // While the pointer is over the bar, a second, grey marker follows its x to preview where a
    // click would set the time.
    if (g.isPointerOverTimeBar())
        drawMarker(world, world.mouseX, bar.y, kHourLine);
}

}  // namespace

int visibilityPreviewRange(const World& world)
{
    // Times of one day or more are folded back into a single day before the phase formulas use
    // them.
    double t = world.timeOfDay;
    while (t >= SECONDS_PER_DAY)
        t -= SECONDS_PER_DAY;
    double light = 1.0;
    // light runs from 0.7 (night) to 1.0 (full day). At dawn it rises linearly over the twilight
    // and at dusk it falls the same way. A twilight of zero length gives the phase's end value
    // directly instead of dividing by zero.
    switch (world.dayPhase) {
    case DAYPHASE_NIGHT:
        light = 0.7;
        break;
    case DAYPHASE_DAWN: {
        const double twilight = world.sunriseTime - world.dawnTime;
        light = twilight > 0.0 ? 0.7 + 0.3 * (t - world.dawnTime) / twilight : 0.7;
        break;
    }
    case DAYPHASE_DUSK: {
        const double twilight = world.nightTime - world.sunsetTime;
        light = twilight > 0.0 ? 1.0 - 0.3 * (t - world.sunsetTime) / twilight : 1.0;
        break;
    }
    default:
        break;
    }
    // light maps linearly onto 600..4000 m before the visibility factor applies: halfway through
    // dawn, light = 0.85 gives 0.5 × 3400 + 600 = 2300 m times that factor.
    const double range = ((light - 0.7) / 0.3 * 3400.0 + 600.0) * visibilityFactor(world.visibility);
    // Whole metres, truncated; the margin only absorbs the rounding of the arithmetic.
    return static_cast<int>(range + 1e-4);
}

void drawGeneratorSummary(BattleGenerator& generator, platform::GraphicContext&)
{
    World& world = *generator.world;
    drawFlags(world, generator);
    drawColumns(world, generator.layout);
    drawForceBlock(world, generator.layout.forceA, world.armyA, "Force A", kSideA,
                   lineColour(generator, HIGHLIGHT_FORCE_A_ARMY));
    drawForceBlock(world, generator.layout.forceB, world.armyB, "Force B", kSideB,
                   lineColour(generator, HIGHLIGHT_FORCE_B_ARMY));
    drawSettingLines(world, generator);
    drawForceTypes(world, generator);
    drawOutcomeLines(world, generator);
    drawTimeBar(world, generator);
}

void BattleGenerator::onTimeSliderClick(const platform::InputEvent& event)
{
    // Every event clears the drag state first, so a right click or a click off the bar ends any
    // drag. Only a left click on the bar starts one and moves the time at once.
    sliderDragging = 0;
    if (event.id == platform::MOUSE_LEFT && isPointerOverTimeBar()) {
        sliderDragging = 1;
        setTimeOfDayFromSlider(event.position.x);
    }
}

bool BattleGenerator::isPointerOverTimeBar() const
{
    const World& w = *world;
    const platform::Point bar = layout.timeBar;
    // All four edges count as inside, so x from bar.x to bar.x + 384 inclusive is on the bar.
    return w.mouseX >= bar.x && w.mouseX <= bar.x + kBarWidth && w.mouseY >= bar.y && w.mouseY <= bar.y + kBarHeight;
}

// The bar's clock runs from its midnight, half a night before dawn; the day scale's 0 is
// dawn.
void BattleGenerator::setTimeOfDayFromSlider(int x)
{
    World& w = *world;
    const int bx = layout.timeBar.x;
    // The pointer is held to the bar, so dragging past either end pins the time to the bar's first
    // or last second.
    const int clamped = std::clamp(x, bx, bx + kBarWidth);
    float t = std::clamp(static_cast<float>(clamped - bx) / kBarWidth * SECONDS_PER_DAY, 0.0f, SECONDS_PER_DAY);
    // Subtracting half a night turns the bar's clock into the day scale whose 0 is dawn. With
    // night at three quarters of the day, pixel 48 gives 1/8 day - 1/8 day = 0, which is dawn;
    // pixel 0 gives -1/8 day, which the loop wraps to 7/8 day.
    t -= (SECONDS_PER_DAY - w.nightTime) / 2.0f;
    while (t < 0.0f)
        t += SECONDS_PER_DAY;
    setTimeOfDay(w, t);
    // The generator keeps the World's value as setTimeOfDay left it, not the t computed here.
    timeOfDay = w.timeOfDay;
}
