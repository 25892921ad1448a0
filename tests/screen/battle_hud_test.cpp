// Tests of the first HUD layers: the hover box, the specification panel's texts and the layout of the boxes.

#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/database_words.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "firesupport/flight.h"
#include "platform/display_fixtures.h"
#include "screen/hover_box.h"
#include "screen/hud_colours.h"
#include "screen/hud_layers.h"
#include "screen/hud_panels.h"
#include "screen/gui_helpers.h"
#include "screen/message_log.h"
#include "screen/specification_panel.h"
#include "shell/game_modes.h"
#include "simulation/unit_battle.h"
#include "terrain/daylight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// ---- Hover box ------------------------------------------------------------------------

class HoverDetails : public UnitBattle {
protected:
    // The pointer over the unit, its label offered, and (with clicked) the unit clicked.
    void hover(Unit& unit, bool clicked)
    {
        // The label is offered at (100, 120) and tied to this unit, so the box's position and its
        // link to the unit both come from this one call.
        world.setUnitHoverText(unit.getName(), 100, 120, &unit);
        if (clicked) {
            // Details need both the pressed unit and the shown flag;
            // DetailsOfAnotherUnitShowNothingAndPanelsHideTheBox shows that a pressed unit other
            // than the hovered one hides the box.
            world.pressedUnit = &unit;
            world.unitDetailsShown = 1;
        }
    }
};

// Without a click the box holds only the name at the label's point, even for a unit identified at
// level 2.
TEST_F(HoverDetails, ALabelAloneUntilTheUnitIsClicked)
{
    Unit& enemy = addUnit(kTank, SIDE_B, 5, 5);
    // Level 2 is the level at which the clicked case below shows data, so the empty second line
    // here comes from the missing click alone.
    enemy.identifiedBySideA = 2;
    hover(enemy, false);
    const HoverBox box = hoverBoxOf(world);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.first, enemy.getName());
    EXPECT_EQ(box.second, "");
    EXPECT_EQ(box.x, 100);
    EXPECT_EQ(box.y, 120);
}

TEST_F(HoverDetails, AnIdentifiedUnitShowsItsTypesSpeedArmourAndWeapons)
{
    Unit& enemy = addUnit(kTank, SIDE_B, 5, 5);
    UnitType& type = *world.unitTypes[kTank];
    enemy.identifiedBySideA = 2;
    hover(enemy, true);
    HoverBox box = hoverBoxOf(world);
    ASSERT_TRUE(box.shown);
    // The speed is shown in km/h: maxSpeed times 3.601, cut to an int, so a maxSpeed of 10 gives
    // "Max Speed: 36 Kph".
    EXPECT_EQ(box.second, "Max Speed: " + std::to_string(static_cast<int>(type.maxSpeed * 3.601f)) + " Kph");
    // The third line carries the armour only for a type without men; the rifle squad below leaves
    // it empty.
    EXPECT_EQ(box.third, type.armourText()) << "a vehicle without men shows its armour";
    int weaponLines = 0;
    // Each of the six slots gives a line only when its weapon id is non-zero; a zero id leaves the
    // line empty.
    for (std::size_t slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(box.lines[slot], type.weaponIds[slot] != 0 ? type.weaponText(static_cast<int>(slot), world) : "");
        weaponLines += box.lines[slot].empty() ? 0 : 1;
    }
    // At least one weapon line must be checked, or the loop above would pass on a tank with no
    // weapons at all.
    EXPECT_GE(weaponLines, 1);

    // hoverBoxOf reads the type afresh on each call, so changing the shared type changes the next
    // box; a zero speed gives a dash instead of "0 Kph".
    type.maxSpeed = 0.0f;
    box = hoverBoxOf(world);
    EXPECT_EQ(box.second, "Max Speed: -");
}

TEST_F(HoverDetails, ATeamHasNoArmourLineAndAnUnidentifiedUnitNoData)
{
    // An infantry type has men, so its box has speed and weapon lines but no armour line.
    Unit& squad = addUnit(kRifleSquad, SIDE_B, 5, 5);
    squad.identifiedBySideA = 2;
    hover(squad, true);
    HoverBox box = hoverBoxOf(world);
    EXPECT_NE(box.second, "");
    EXPECT_EQ(box.third, "") << "a type with men";
    EXPECT_NE(box.lines[0], "");

    // Below level 2 a clicked unit shows only "no further data", with no armour or weapon lines.
    for (const int level : {0, 1}) {
        squad.identifiedBySideA = level;
        box = hoverBoxOf(world);
        ASSERT_TRUE(box.shown);
        EXPECT_EQ(box.second, "no further data") << level;
        EXPECT_EQ(box.third, "");
        EXPECT_EQ(box.lines[0], "");
    }
}

TEST_F(HoverDetails, DetailsOfAnotherUnitShowNothingAndPanelsHideTheBox)
{
    Unit& first = addUnit(kTank, SIDE_B, 5, 5);
    Unit& second = addUnit(kTank, SIDE_B, 7, 5);
    // The second unit is clicked, then its label is cleared and the pointer rests on the first
    // unit, whose details were never asked for.
    hover(second, true);
    world.clearHoverLabels();
    hover(first, false);
    // The whole box is hidden, not just the details, while the open details belong to a unit other
    // than the one under the pointer.
    EXPECT_FALSE(hoverBoxOf(world).shown) << "the details belong to the other unit";
    // closeStaleHoverDetails clears the details flag when the hovered unit is not the pressed one,
    // and after that the first unit's label shows again.
    closeStaleHoverDetails(world);
    EXPECT_EQ(world.unitDetailsShown, 0) << "the pointer left the clicked unit";
    EXPECT_TRUE(hoverBoxOf(world).shown);

    // A formation's label takes the first line ahead of the unit's label that is still offered.
    world.setFormationHoverText("1st Platoon", 10, 10);
    EXPECT_EQ(hoverBoxOf(world).first, "1st Platoon") << "a formation's label comes first";

    // Each open panel alone hides the box; the second text of each pair names the case in a
    // failure message.
    const std::pair<const char*, std::function<void(World&)>> panels[] = {
        {"command menu", [](World& w) { w.commandMenuOpen = 1; }},
        {"fire support", [](World& w) { w.fireSupportPanelOpen = 2; }},
        {"specification", [](World& w) { w.specsShown = 1; }},
        {"help", [](World& w) { w.helpPage = 1; }},
        {"order of battle", [](World& w) { w.orderOfBattleOpen = 1; }},
    };
    for (const auto& [what, open] : panels) {
        open(world);
        EXPECT_FALSE(hoverBoxOf(world).shown) << what;
        // closeAllTools and the four resets below clear the panel flags between rounds, so each
        // round starts with no panel open.
        world.closeAllTools();
        world.commandMenuOpen = 0;
        world.fireSupportPanelOpen = 0;
        world.helpPage = 0;
        world.orderOfBattleOpen = 0;
    }
}

TEST_F(HoverDetails, DetailsStayOpenWhileThePointerStaysOnTheClickedUnit)
{
    Unit& enemy = addUnit(kTank, SIDE_B, 5, 5);
    hover(enemy, true);
    // With the pointer still on the pressed unit the details stay open.
    closeStaleHoverDetails(world);
    EXPECT_EQ(world.unitDetailsShown, 1);
    world.clearHoverLabels();
    // With no label under the pointer, the details are closed as well.
    closeStaleHoverDetails(world);
    EXPECT_EQ(world.unitDetailsShown, 0) << "nothing under the pointer";

    hover(enemy, true);
    // closeAllTools clears the unit's details flag too.
    world.closeAllTools();
    EXPECT_EQ(world.unitDetailsShown, 0);
}

TEST_F(HoverDetails, AClickedAircraftShowsItsArmourAndWeapons)
{
    // Flight 0 of side B is spawned first, so that aircraft type 1 can join it through
    // flights.front().
    world.spawnFlight(0, SIDE_B);
    world.spawnAircraft(1, SIDE_B, world.flights.front().get());
    const Aircraft& plane = *world.aircraft.back();
    const AircraftType& type = *world.aircraftTypes[1];
    world.setAircraftHoverText("Jet [300m]", 50, 60, &plane);
    // As with units, an aircraft that is not clicked shows only its label.
    HoverBox box = hoverBoxOf(world);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.first, "Jet [300m]");
    EXPECT_EQ(box.second, "");

    world.pressedAircraft = &plane;
    world.aircraftDetailsShown = 1;
    // A clicked aircraft puts its armour on the second line, where a unit has its speed, and
    // leaves the third line empty.
    box = hoverBoxOf(world);
    EXPECT_EQ(box.second, type.armourText());
    EXPECT_EQ(box.third, "");
    // Weapon slot 0 must hold a weapon, or the weapon line below would check nothing.
    ASSERT_NE(type.weaponIds[0], 0);
    EXPECT_EQ(box.lines[0], type.weaponText(0, world));
}

// ---- Specification panel texts --------------------------------------------------------

class SpecificationTexts : public UnitBattle {
protected:
    // The text the panel places at (dx, dy) from its top-left corner, if any.
    std::optional<PanelText> at(const Unit& unit, int dx, int dy) const
    {
        // Offsets are taken from the panel's top-left, so the expectations do not depend on where
        // the panel sits in the window.
        const platform::Point origin = world.specsPanel.topLeft();
        // The texts are rebuilt on each call, so a unit changed between calls is read afresh.
        const std::vector<PanelText> texts = specificationPanelTexts(world, unit);
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const PanelText& text) {
            return text.x == origin.x + dx && text.y == origin.y + dy;
        });
        return found == texts.end() ? std::nullopt : std::optional<PanelText>(*found);
    }
    std::string textAt(const Unit& unit, int dx, int dy) const
    {
        const auto text = at(unit, dx, dy);
        // "(none)" marks a missing text, so it can be told apart from a text that is present but
        // empty, as at the visibility line.
        return text ? text->text : "(none)";
    }
    // The plate's red ink.
    bool isRed(const Unit& unit, int dx, int dy) const
    {
        const auto text = at(unit, dx, dy);
        // A missing text counts as not red.
        return text && text->colour == kPlateRed;
    }
    // The distance heading of a range column (the small font lowers it by a pixel).
    std::string distanceAt(const Unit& unit, int column) const
    {
        const platform::Point origin = world.specsPanel.topLeft();
        for (const PanelText& text : specificationPanelTexts(world, unit)) {
            // Range column n starts at x offset 355 + 40n, so column 2 is at 435; y offsets 380 to
            // 382 allow for the small font's drop.
            if (text.x == origin.x + 355 + 40 * column && text.y >= origin.y + 380 && text.y < origin.y + 383)
                return text.text;
        }
        return "(none)";
    }
    // The text on a row of a list box (its font may lower it by a pixel or two).
    std::string listRow(const Unit& unit, const platform::Rect& box, int row) const
    {
        for (const PanelText& text : specificationPanelTexts(world, unit)) {
            // Row n of a list box starts 15n + 2 pixels below the box's top, so row 3 is at top +
            // 47, with up to two pixels of drop allowed.
            const int top = box.top + 15 * row + 2;
            if (text.x == box.left + 2 && text.y >= top && text.y < top + 3)
                return text.text;
        }
        return "(none)";
    }
    bool anyTextStartsWith(const Unit& unit, const std::string& start) const
    {
        const auto texts = specificationPanelTexts(world, unit);
        // rfind from position 0 matches only at the start, which makes it a prefix test.
        return std::any_of(texts.begin(), texts.end(), [&](const PanelText& t) { return t.text.rfind(start, 0) == 0; });
    }
};

TEST_F(SpecificationTexts, AnInfantryTeamGoesOnFoot)
{
    Unit& squad = addUnit(kRifleSquad, SIDE_A, 5, 5);
    EXPECT_EQ(textAt(squad, 20, 65), "Mobility: Foot");
    EXPECT_EQ(textAt(squad, 20, 80), "Off-Road: -");
    // At full strength the line reads "Men: n/n", with menStart on both sides.
    EXPECT_EQ(textAt(squad, 20, 125), "Men: " + std::to_string(squad.menStart) + "/" + std::to_string(squad.menStart));
    EXPECT_FALSE(isRed(squad, 20, 125));
    EXPECT_EQ(textAt(squad, 20, 155), "Thermal Imaging: NO");
    // Two men lost turn the men line red.
    squad.men = static_cast<std::int16_t>(squad.menStart - 2);
    EXPECT_TRUE(isRed(squad, 20, 125)) << "after losses";
    // Infantry gets a dash for firing while buttoned up.
    EXPECT_EQ(textAt(squad, 290, 255), "Fire While Buttoned: -");
}

TEST_F(SpecificationTexts, MobilityOfImmobileImmobilisedAndFortifiedVehicles)
{
    Unit& tank = addUnit(kTank, SIDE_A, 5, 5);
    EXPECT_EQ(textAt(tank, 20, 65), "Mobility: Tracked");
    EXPECT_EQ(textAt(tank, 20, 80), "Off-Road: " + std::to_string(static_cast<int>(tank.offroadMobility)) + "%");
    // A fortification reads "Mobility: None" even though its maxSpeed still lets it move.
    tank.isFortification = 1;
    EXPECT_EQ(textAt(tank, 20, 65), "Mobility: None") << "a fortification that can move";
    tank.isFortification = 0;

    // An immobilised vehicle shows "Immobilized" in red for both its speed and its reverse lines.
    tank.immobilised = 1;
    EXPECT_EQ(textAt(tank, 20, 95), "Max Speed: Immobilized");
    EXPECT_TRUE(isRed(tank, 20, 95));
    EXPECT_EQ(textAt(tank, 20, 110), "Reverse: Immobilized");
    EXPECT_TRUE(isRed(tank, 20, 110));

    // A zero maxSpeed overrides the track type: the mobility line reads "Immobile" and off-road
    // mobility becomes a dash.
    tank.maxSpeed = 0.0f;
    EXPECT_EQ(textAt(tank, 20, 65), "Mobility: Immobile");
    EXPECT_EQ(textAt(tank, 20, 80), "Off-Road: -");

    // A class outside the six known ones leaves an empty text at that place, not a missing one.
    tank.visibilityClass = 30;
    EXPECT_EQ(textAt(tank, 20, 140), "") << "a visibility class outside the six has no line";
    tank.visibilityClass = VISIB_GOOD;
    EXPECT_EQ(textAt(tank, 20, 140), "Visibility: Good");
    // A hull length of 6.95 shows as 6.9, and a zero turret length shows as a dash after the
    // slash.
    tank.hullLength = 6.95f;
    tank.turretLength = 0.0f;
    EXPECT_EQ(textAt(tank, 180, 80), "Length: 6.9/-");
}

TEST_F(SpecificationTexts, WeaponCountsAndAmmunitionRows)
{
    Unit& tank = addUnit(kTank, SIDE_A, 5, 5);
    const auto weaponRow = [&](int slot) { return listRow(tank, world.specsWeaponBox, slot); };
    // A single gun that is never lost shows its name with a trailing space and no count.
    tank.weaponCount[0] = 1;
    tank.weaponLose[0] = WEAPON_LOSE_NO;
    EXPECT_EQ(weaponRow(0), tank.weapons[0]->name + " ") << "a single gun never lost";
    // A gun lost with casualties shows its count even when that count is 1.
    tank.weaponLose[0] = WEAPON_LOSE_YES;
    EXPECT_EQ(weaponRow(0), tank.weapons[0]->name + " (x1)") << "lost with casualties";
    tank.weaponLose[0] = WEAPON_LOSE_NO;
    // A count of 2 shows even for a gun that is never lost.
    tank.weaponCount[0] = 2;
    EXPECT_EQ(weaponRow(0), tank.weapons[0]->name + " (x2)");
    EXPECT_EQ(weaponRow(5), "(none)") << "an empty slot leaves its row blank";

    // The first weapon's first ammunition must exist for the ammunition row below to be checked.
    ASSERT_TRUE(tank.ammoTypes[0][0]);
    tank.ammoCount[0][0] = 1;
    EXPECT_EQ(listRow(tank, world.specsAmmoBox, 0), tank.ammoTypes[0][0]->name + " (x1)");
    // A name too long for the narrow box is cut short; the count still shows.
    tank.ammoTypes[0][0]->name = "110mm tandem HEAT (Panzerfaust 3) training round";
    const std::string cut = listRow(tank, world.specsAmmoBox, 0);
    // The name keeps its first ten characters, then "...", and the count stays at the end.
    EXPECT_TRUE(cut.starts_with("110mm tand") && cut.ends_with("... (x1)")) << cut;
}

TEST_F(SpecificationTexts, TheRangeTableSpansTheAmmunitionsRanges)
{
    Unit& tank = addUnit(kTank, SIDE_A, 5, 5);
    AmmunitionType& ammo = *tank.ammoTypes[0][0];
    // Six columns span min to max in equal steps: (1120 − 100) / 5 = 204, giving 100, 304, 508,
    // 712, 916 and 1120 m.
    ammo.minRange = 100.0f;
    ammo.maxRange = 1120.0f;
    ammo.APDamage = 300.0f;
    // With no fall-off range, the penetration of 300 is the same in every column.
    ammo.APDamageRange = 0.0f;
    const char* distances[] = {"100m", "304m", "508m", "712m", "916m", "1120m"};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(distanceAt(tank, column), distances[column]) << column;
        EXPECT_EQ(textAt(tank, 355 + 40 * column, 430), "300") << "no fall-off";
    }
    EXPECT_EQ(textAt(tank, 455, 165), "Range: 100-1120m");

    // When min equals max the step is zero, so every column repeats 100 m; a negative penetration
    // is shown as 0.
    ammo.maxRange = 100.0f;
    ammo.APDamage = -1.0f;
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(distanceAt(tank, column), "100m") << "one range: every column the same";
        EXPECT_EQ(textAt(tank, 355 + 40 * column, 430), "0") << "ammunition without penetration";
    }
}

TEST_F(SpecificationTexts, WithoutTheChosenPairOnlyTheListsAndArmourRemain)
{
    Unit& tank = addUnit(kTank, SIDE_A, 5, 5);
    EXPECT_TRUE(anyTextStartsWith(tank, "Range: "));
    // Slot 5 holds no weapon, so the range and night-vision texts go, while the armour texts stay.
    world.specsWeaponSlot = 5;
    EXPECT_FALSE(anyTextStartsWith(tank, "Range: ")) << "an empty slot";
    EXPECT_FALSE(anyTextStartsWith(tank, "Night Vision: "));
    EXPECT_TRUE(anyTextStartsWith(tank, "Armor Vs KE"));
    world.specsWeaponSlot = 0;
    // Index 4 holds no ammunition, so the accuracy rows go, while the "Weapons" heading stays.
    world.specsAmmoIndex = 4;
    EXPECT_FALSE(anyTextStartsWith(tank, "Accuracy %")) << "no ammunition at the index";
    EXPECT_EQ(textAt(tank, 345, 30), "Weapons");
}

TEST_F(SpecificationTexts, ArmourOfHullAndTurretAgainstTheChosenAttack)
{
    Unit& tank = addUnit(kTank, SIDE_A, 5, 5);
    // The first number of each face is read under KE and the second under CE; the front hull is
    // complex, which shows as "C".
    tank.setArmourFace(HIT_FACE_FRONT_HULL, ARMOR_FACETYPE_COMPLEX, 120.0f, 300.0f, 250.0f);
    tank.setArmourFace(HIT_FACE_TOP, ARMOR_FACETYPE_SIMPLE, 30.0f, 40.0f, 35.0f);
    tank.setArmourFace(HIT_FACE_FRONT_TURRET, ARMOR_FACETYPE_SIMPLE, 200.0f, 220.0f, 210.0f);
    EXPECT_EQ(textAt(tank, 70, 390), "120");
    EXPECT_EQ(textAt(tank, 115, 390), "C");
    EXPECT_EQ(textAt(tank, 190, 390), "200");
    // The one top face fills the top row of the turret column as well as that of the hull.
    EXPECT_EQ(textAt(tank, 190, 435), "30") << "the turret's top";
    // Switching the attack to CE changes the heading and the numbers: the front hull now reads its
    // second value, 300.
    world.specsArmourEffect = AT_EFFECT_CE;
    EXPECT_EQ(textAt(tank, 25, 335), "Armor Vs CE (Click to change)");
    EXPECT_EQ(textAt(tank, 70, 390), "300");

    // Without a turret the turret column reads 0, while the hull's top shows its CE value of 40.
    tank.hasTurret = 0;
    EXPECT_EQ(textAt(tank, 190, 435), "0") << "no turret";
    EXPECT_EQ(textAt(tank, 70, 435), "40") << "the hull's top stays";
}

// ---- Layout ---------------------------------------------------------------------------

// The boxes of the HUD over an empty battle screen, at two window sizes: the picture's
// sprites are white squares, the window black.
class HudLayout : public testing::TestWithParam<platform::Size> {
protected:
    // The window size is the test parameter; world refers into the headless world and must be
    // declared after it so it binds once headless is built.
    HudLayout() : headless(GetParam().width, GetParam().height), world(*headless.world)
    {
        // Sprites and buttons are built before the battle mode is set; the specification button
        // starts hidden.
        world.loadBattleSprites();
        world.buildGuiButtons();
        world.mode = GAMEMODE_BATTLE;
        world.mouseX = world.windowWidth - 1;  // over the side panel
        world.mouseY = world.windowHeight - 1;
        // At 0.7 the daylight gauge draws night: a black sky, black ground and no sun.
        world.lightLevel = 0.7f;
        world.dayPhase = -1;
        world.ambientTimer = 10.0f;  // no distant battle sound about to light the horizon
    }
    platform::Pixel at(int x, int y) const { return world.gc.readPixel(x, y); }
    void draw()
    {
        // The window is cleared to the ground colour before each draw, so a pixel read shows only
        // this frame's boxes.
        world.gc.clear(ground);
        drawHeadUpDisplay(world);
    }

    HeadlessWorld headless;
    World& world;
    platform::Colorf ground{0.0f, 0.0f, 0.0f, 1.0f};  // what the boxes lie on
};

TEST_P(HudLayout, TheStatePanelSitsAtTheBottomLeftWhenAUnitIsShown)
{
    const int h = world.windowHeight;
    draw();
    // Without a selected unit, nothing is drawn where the state panel would be.
    EXPECT_TRUE(pixelNear(at(300, h - 127), 0, 0, 0)) << "no panel without a selected unit";
    EXPECT_FALSE(isShown(world.specsButton));

    // The shown flag and the button are set apart, and both are needed for the panel and its
    // button to appear.
    world.statePanelShown = 1;
    setShown(world.specsButton, true);
    draw();
    EXPECT_TRUE(pixelNear(at(300, h - 127), 21, 21, 21, 4)) << "the panel's fade is dark grey at the top";
    EXPECT_TRUE(pixelNear(at(300, h - 48), 0, 0, 0, 3)) << "and black at the bottom";
    EXPECT_TRUE(pixelNear(at(20, h - 90), 255, 255, 255)) << "its white outline";
    EXPECT_TRUE(pixelNear(at(300, h - 135), 0, 0, 0)) << "above the panel";
    EXPECT_TRUE(isShown(world.specsButton));
}

// Over light ground: the box darkens it nearly to black.
TEST_P(HudLayout, TheMessageBoxGrowsWhenMaximisedAndLightsTheRowUnderThePointer)
{
    // White ground makes the dark box stand out: its rows read 45 where the ground reads 255.
    ground = platform::Colorf::white();
    draw();
    // Five dark rows are drawn even when the log is empty: y = 80 lies inside them and y = 95
    // below them.
    EXPECT_TRUE(pixelNear(at(520, 80), 45, 45, 45, 3)) << "five dark rows, even with an empty log";
    EXPECT_TRUE(pixelNear(at(520, 95), 255, 255, 255));
    EXPECT_TRUE(pixelNear(at(8, 40), 255, 255, 255)) << "left of the box";

    // Maximised, the box grows to 25 rows, so its bottom edge moves between y = 380 and y = 395.
    world.messagesMaximized = 1;
    draw();
    EXPECT_TRUE(pixelNear(at(520, 380), 45, 45, 45, 3)) << "25 rows";
    EXPECT_TRUE(pixelNear(at(520, 395), 255, 255, 255));

    // With one message and the pointer on the first row, that row lightens to 76; the empty row
    // below keeps 45.
    world.postMessage("first", MESSAGE_COLOR_WHITE, -1, -1);
    world.mouseX = 300;
    world.mouseY = 20;
    draw();
    EXPECT_TRUE(pixelNear(at(520, 20), 76, 76, 76, 4)) << "the row under the pointer";
    EXPECT_TRUE(pixelNear(at(520, 40), 45, 45, 45, 3)) << "the empty row below is not lit";
}

TEST_P(HudLayout, TheNoticeBarRunsAlongTheBottomOfTheMap)
{
    // The bar ends just left of the viewport's right edge: an edge at v − 20, black at v − 10.
    const int v = world.viewportWidth;
    const int h = world.windowHeight;
    draw();
    EXPECT_TRUE(pixelNear(at(v - 30, h - 38), 20, 20, 20, 4)) << "dark grey at the top of its fade";
    EXPECT_TRUE(pixelNear(at(v - 30, h - 24), 4, 4, 4, 3)) << "and black towards its bottom";
    EXPECT_TRUE(pixelNear(at(v - 20, h - 30), 255, 255, 255)) << "its right edge";
    EXPECT_TRUE(pixelNear(at(v - 10, h - 30), 0, 0, 0)) << "right of the bar";
}

TEST_P(HudLayout, TheDaylightGaugeFollowsTheLight)
{
    const int v = world.viewportWidth;
    draw();
    EXPECT_TRUE(pixelNear(at(v - 100, 8), 0, 0, 0)) << "a black sky at night";
    EXPECT_TRUE(pixelNear(at(v - 100, 45), 0, 0, 0)) << "black ground";
    EXPECT_TRUE(pixelNear(at(v - 85, 45), 0, 0, 0)) << "no sun";
    EXPECT_TRUE(pixelNear(at(v - 105, 20), 128, 128, 128)) << "the grey outline";

    // At full light the gauge draws a blue sky, lit ground and a sun high up.
    world.lightLevel = 1.0f;
    draw();
    EXPECT_TRUE(pixelNear(at(v - 100, 8), 30, 132, 235, 10)) << "a blue sky by day, paler towards the horizon";
    EXPECT_TRUE(pixelNear(at(v - 100, 45), 190, 180, 150)) << "lit ground";
    EXPECT_TRUE(pixelNear(at(v - 85, 25), 255, 255, 0)) << "the sun high up";
    EXPECT_TRUE(pixelNear(at(v - 110, 20), 0, 0, 0)) << "left of the gauge";
}

TEST_P(HudLayout, TheVictoryBarsHideSideBsLossesUntilTheResult)
{
    const int v = world.viewportWidth;
    draw();
    // Both start values are zero, so no bar is drawn.
    EXPECT_TRUE(pixelNear(at(v - 45, 45), 0, 0, 0)) << "no bars while both pools start empty";

    // Side A starts at 100 with 50 left; side B starts at 50 with 10 left.
    world.victoryStartA = 100.0f;
    world.victoryStartB = 50.0f;
    world.victoryPoolA = 50.0f;
    world.victoryPoolB = 10.0f;
    draw();
    EXPECT_TRUE(pixelNear(at(v - 45, 45), 0, 150, 0, 2)) << "side A's remaining pool";
    EXPECT_TRUE(pixelNear(at(v - 45, 20), 0, 0, 0)) << "above it";
    // Until a result exists, side B's bar is dark red and shows its whole starting share, up to y
    // = 29.
    EXPECT_TRUE(pixelNear(at(v - 18, 45), 100, 0, 0, 2)) << "side B's starting pool, not its losses";
    EXPECT_TRUE(pixelNear(at(v - 18, 29), 100, 0, 0, 2)) << "up to its full share";
    EXPECT_TRUE(pixelNear(at(v - 18, 20), 0, 0, 0));

    // Once the battle is decided, side B's bar turns bright red and shrinks to its remaining 10 of
    // 50, so y = 47 is red while y = 40 is black.
    world.battleResult = 1;
    draw();
    EXPECT_TRUE(pixelNear(at(v - 18, 47), 200, 0, 0, 2)) << "side B's remaining pool once decided";
    EXPECT_TRUE(pixelNear(at(v - 18, 40), 0, 0, 0));
}

TEST_P(HudLayout, TheSpecificationPanelLiesInTheMiddleOfTheMap)
{
    const int v = world.viewportWidth;
    const int h = world.windowHeight;
    // A default-built unit is enough to draw the panel; both the shown flag and the unit pointer
    // are set.
    auto unit = std::make_unique<Unit>();
    world.specsShown = 1;
    world.specsUnit = unit.get();
    draw();
    // The panel is centred on the viewport, so its offsets from (v/2, h/2) hold at both window
    // sizes.
    EXPECT_TRUE(pixelNear(at(v / 2 - 290, h / 2 + 20), 255, 255, 255)) << "the panel's picture";
    EXPECT_TRUE(pixelNear(at(v / 2 - 30, h / 2 + 150), 0, 0, 0)) << "its dividing line";
    EXPECT_TRUE(pixelNear(at(v / 2 - 305, h / 2 + 20), 0, 0, 0)) << "left of the panel";

    // With the order of battle open, the specification panel is not drawn.
    world.orderOfBattleOpen = 1;
    draw();
    EXPECT_TRUE(pixelNear(at(v / 2 - 290, h / 2 + 20), 0, 0, 0)) << "the order of battle comes first";
    // The world keeps a raw pointer to the unit, so it is cleared before the unique_ptr frees the
    // unit at the end of the test.
    world.specsUnit = nullptr;
}

// 800 × 600 and 1024 × 768 run every layout test.
INSTANTIATE_TEST_SUITE_P(TwoWindowSizes, HudLayout,
                         testing::Values(platform::Size{800, 600}, platform::Size{1024, 768}));

}  // namespace
