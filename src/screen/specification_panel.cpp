// The specification panel: one unit's mobility, protection, crew, weapons and ammunition, range table and armour.

#include "database/ammunition_type.h"
#include "database/database_words.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "database/database_reader.h"
#include "platform/text.h"
#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/specification_panel.h"
#include "screen/text_fitting.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/daylight.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The panel writes on the pale plate: its white figures, red, yellow and highlight green
// take the plate's darker inks.
constexpr platform::Colorf kBlack = kHudBlack;
constexpr platform::Colorf kFigure = kPlateFigure;
constexpr platform::Colorf kRed = kPlateRed;
constexpr platform::Colorf kYellow = kPlateYellow;
constexpr platform::Colorf kHighlight = kPlateGreen;
constexpr platform::Colorf kChosen = kPlateBlue;
// Products are truncated by the cast to int: 10 m/s gives 36.01 and shows as 36.
constexpr float kMetresPerSecondToKph = 3.601f;
// Pixel height of a list row: row n of a list box sits 15 × n below the box's top.
constexpr int kListRow = 15;
constexpr int kDividerX = 270;  // the line between the unit's data and its weapons
// Pixels kept free between neighbouring columns when a font is fitted. The name at the top, for
// example, gets 270 − 20 − 5 = 245 pixels.
constexpr int kColumnGap = 5;
// Six range columns, each 40 pixels wide, from x 355 of the panel.
constexpr int kRangeColumns = 6;
constexpr int kRangeColumnWidth = 40;

// Collects the panel's texts, placed from the panel's top-left corner.
class PanelWriter {
public:
    // Holds the World by reference, so a writer must not outlive it. Every text is stored at its
    // screen position: the origin plus the offset.
    PanelWriter(const World& world, platform::Point origin) : world_(world), origin_(origin) {}

    // A null font means the standard font; drawSpecificationPanel draws such a text with
    // world.font.
    void text(int dx, int dy, const std::string& text, platform::Colorf colour = kBlack,
              const platform::Font* font = nullptr)
    {
        texts_.push_back({text, origin_.x + dx, origin_.y + dy, colour, font});
    }
    const World& world() const { return world_; }
    const platform::Point& origin() const { return origin_; }
    // Moves the collected texts out, leaving the writer's list empty, so it is called once, at the
    // end.
    std::vector<PanelText> take() { return std::move(texts_); }

private:
    const World& world_;
    platform::Point origin_;
    std::vector<PanelText> texts_;
};

std::string yesNo(bool flag) { return flag ? "YES" : "NO"; }

// A text in the small font sits on the middle line of the standard font's row.
int lowering(const World& world, const platform::Font& font)
{
    // Half the difference in font heights, truncated. A 16-pixel standard font and a 12-pixel
    // small font give a drop of 2.
    return (world.font.getHeight() - font.getHeight()) / 2;
}

bool isDamaged(const Unit& unit) { return unit.damageState != DAMAGE_NONE; }

// The order of the tests decides the word. A unit that cannot move reads "Immobile" whatever its
// kind, a foot unit reads "Foot" before any vehicle test, and only a vehicle fortification reads
// "None". A vehicle that is both tracked and wheeled reads "Half-Tracked".
std::string mobilityWord(const Unit& unit)
{
    if (unit.effectiveMaxSpeed() == 0.0f)
        return "Immobile";
    if (!unit.isVehicle)
        return "Foot";
    if (unit.isFortification)
        return "None";
    if (unit.isTracked && unit.isWheeled)
        return "Half-Tracked";
    return unit.isTracked ? "Tracked" : "Wheeled";
}

// The unit's maxDamagePoints is read as a SURV_* class. Any other value gives an empty string, so
// the line stays blank.
std::string survivabilityLine(int survivability)
{
    switch (survivability) {
    case SURV_POOR: return "Survivability: Poor";
    case SURV_FAIR: return "Survivability: Fair";
    case SURV_AVERAGE: return "Survivability: Average";
    case SURV_GOOD: return "Survivability: Good";
    case SURV_EXCELLENT: return "Survivability: Excellent";
    default: return {};
    }
}

// A class outside the listed VISIB_* values gives an empty string and a blank line.
std::string visibilityLine(int visibilityClass)
{
    switch (visibilityClass) {
    case VISIB_INF: return "Visibility: -";
    case VISIB_POOR: return "Visibility: Poor";
    case VISIB_FAIR: return "Visibility: Fair";
    case VISIB_AVERAGE: return "Visibility: Average";
    case VISIB_GOOD: return "Visibility: Good";
    case VISIB_EXCELLENT: return "Visibility: Excellent";
    default: return {};
    }
}

// Vehicles only. A vehicle has it when any occupied weapon slot sees at night at least as far as
// world.thermalImagingMinRange; empty slots fail the null test.
bool hasThermalImaging(const World& world, const Unit& unit)
{
    if (!unit.isVehicle)
        return false;
    return std::any_of(unit.weapons.begin(), unit.weapons.end(), [&world](const auto& weapon) {
        return weapon && weapon->nightVision >= world.thermalImagingMinRange;
    });
}

// Metres with one decimal, truncated; "-" for a size the type does not have.
std::string sizeText(float metres)
{
    if (metres == 0.0f)
        return "-";
    const int whole = static_cast<int>(metres);
    // The tenths digit is truncated, with 10.1 in place of 10. For 2.5 metres, the whole part is 2
    // and 0.5 × 10.1 = 5.05 gives 5, so "2.5". A hull of 6.78 reads "6.7".
    return platform::format("%1.%2", whole, static_cast<int>((metres - static_cast<float>(whole)) * 10.1f));
}

// The first column at x 20, in rows 15 pixels apart from y 65. A damaged unit's speed, reverse,
// visibility and thermal-imaging lines turn red.
void addMobilityColumn(PanelWriter& out, const Unit& unit)
{
    const World& world = out.world();
    const bool damaged = isDamaged(unit);
    const platform::Colorf damageColour = damaged ? kRed : kBlack;
    const float speed = unit.effectiveMaxSpeed();
    out.text(20, 65, platform::format("Mobility: %1", mobilityWord(unit)));
    // A percentage only for a vehicle that can move. Foot units and immobile vehicles read "-".
    out.text(20, 80, unit.isVehicle && speed != 0.0f
                         ? platform::format("Off-Road: %1%", static_cast<int>(unit.offroadMobility))
                         : std::string("Off-Road: -"));
    // An immobilised unit shows red words in place of both speeds, whether or not it is damaged.
    if (unit.immobilised) {
        out.text(20, 95, "Max Speed: Immobilized", kRed);
        out.text(20, 110, "Reverse: Immobilized", kRed);
    } else {
        // For example, 15 m/s × 3.601 = 54.015 shows as "54 Kph".
        out.text(20, 95, platform::format("Max Speed: %1 Kph", static_cast<int>(speed * kMetresPerSecondToKph)),
                 damageColour);
        out.text(20, 110,
                 platform::format("Reverse: %1 Kph",
                                  static_cast<int>(unit.reverseSpeedLimit() * kMetresPerSecondToKph)),
                 damageColour);
    }
    // A foot unit shows its men, red once any have been lost (for example "Men: 7/9"). A vehicle
    // shows its survivability in that row.
    if (!unit.isVehicle)
        out.text(20, 125, platform::format("Men: %1/%2", unit.men, unit.menStart),
                 unit.men != unit.menStart ? kRed : kBlack);
    else
        out.text(20, 125, survivabilityLine(unit.maxDamagePoints));
    out.text(20, 140, visibilityLine(unit.visibilityClass), damageColour);
    // Only a "YES" takes the damage colour; "NO" is always black.
    if (hasThermalImaging(world, unit))
        out.text(20, 155, "Thermal Imaging: YES", damageColour);
    else
        out.text(20, 155, "Thermal Imaging: NO");
    out.text(20, 170, "2-Plane Stabilization: " + yesNo(unit.twoPlaneStabilization));
    out.text(20, 185, "NBC Protection: " + yesNo(unit.NBCProtection));
    // When recordAt gives no record for the unit's type, the total after the slash reads 0.
    const UnitType* type = recordAt(world.unitTypes, unit.unitTypeId);
    out.text(20, 200, platform::format("Smoke Screens: %1/%2", unit.smokeScreens, type ? type->smokeScreens : 0));
    out.text(20, 215, "Smoke Generator: " + yesNo(unit.hasSmokeGenerator));
    out.text(20, 230, "Breaching Asset: " + yesNo(unit.ignoresObstacles));
    out.text(20, 245, "Radio: " + yesNo(unit.hasRadio));
}

// The second column at x 180: hull and turret sizes as pairs, then the crew figures from y 140,
// leaving y 125 blank. The figures are truncated to whole numbers.
void addCrewColumn(PanelWriter& out, const Unit& unit)
{
    out.text(180, 65, "Hull/Turret");
    out.text(180, 80, "Length: " + sizeText(unit.hullLength) + "/" + sizeText(unit.turretLength));
    out.text(180, 95, "Width: " + sizeText(unit.hullWidth) + "/" + sizeText(unit.turretWidth));
    out.text(180, 110, "Height: " + sizeText(unit.hullHeight) + "/" + sizeText(unit.turretHeight));
    out.text(180, 140, platform::format("Training: %1", static_cast<int>(unit.training)));
    out.text(180, 155, platform::format("Morale: %1", static_cast<int>(unit.moraleInitial)));
    out.text(180, 170, platform::format("Fatigue: %1", static_cast<int>(unit.fatigue)));
    out.text(180, 185, platform::format("Kills: %1", unit.kills));
}

// Hovering wins over choosing: a row that is both hovered and chosen shows the highlight green.
platform::Colorf listRowColour(int row, int hovered, int chosen)
{
    if (row == hovered)
        return kHighlight;
    return row == chosen ? kChosen : kBlack;
}

// A slot that holds several weapons, or one that casualties can take away, shows its count.
std::string weaponCountSuffix(const Unit& unit, std::size_t slot)
{
    // A single weapon still shows "(x1)" when casualties can take it away (WEAPON_LOSE_YES or
    // WEAPON_LOSE_REPLACE). Otherwise the count shows only from 2 up.
    const int count = unit.weaponCount[slot];
    const int lose = unit.weaponLose[slot];
    if (count > 1 || lose == WEAPON_LOSE_YES || lose == WEAPON_LOSE_REPLACE)
        return platform::format("(x%1)", count);
    return {};
}

// A row of the weapon or ammunition list: "%1 %2", a name and its count.
struct ListRow {
    // The slot or kind index, not the position in the list, so an empty slot leaves a gap in the
    // rows.
    int row;
    std::string name;
    std::string count;
    platform::Colorf colour;
};

// The rows of a list box take the small font when one of them would not fit in the
// standard one; a name still too long is cut short, so that its count always shows.
void addListRows(PanelWriter& out, const platform::Rect& box, const std::vector<ListRow>& rows)
{
    const World& world = out.world();
    // The list's outline stands 5 pixels outside its box.
    const int room = box.right + 3 - (box.left + 2);
    std::vector<std::string> whole;
    for (const ListRow& row : rows)
        whole.push_back(row.name + " " + row.count);
    // One font for the whole list, chosen from the full "name count" texts, so every row of a box
    // shares one size.
    const platform::Font& font = fittingFont(world, whole, room);
    const platform::Point& origin = out.origin();
    for (const ListRow& row : rows) {
        // Absolute positions are turned back into offsets, because out.text adds the origin again.
        // A row sits 2 pixels in from the box's left, and 2 plus the lowering below the top of its
        // 15-pixel row.
        out.text(box.left + 2 - origin.x, box.top + kListRow * row.row + 2 + lowering(world, font) - origin.y,
                 fitNameBeforeSuffix(font, row.name, " " + row.count, room), row.colour, &font);
    }
}

// Rows keep their places: an empty slot leaves its row blank.
void addLists(PanelWriter& out, const Unit& unit)
{
    const World& world = out.world();
    out.text(345, 30, "Weapons");
    out.text(490, 30, "Ammunition");
    std::vector<ListRow> weapons;
    // Walks every weapon slot, skipping empty ones. The hover and choice are compared with the
    // slot index, as the rows are.
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(UNIT_WEAPON_SLOTS); ++slot) {
        if (!unit.weapons[slot])
            continue;
        const int row = static_cast<int>(slot);
        weapons.push_back({row, unit.weapons[slot]->name, weaponCountSuffix(unit, slot),
                           listRowColour(row, world.specsHoverWeapon, world.specsWeaponSlot)});
    }
    addListRows(out, world.specsWeaponBox, weapons);
    // Without a chosen slot in range, only the weapon list is written. A slot in range lists
    // whatever ammunition it holds, even when its weapon slot is empty.
    if (world.specsWeaponSlot < 0 || world.specsWeaponSlot >= UNIT_WEAPON_SLOTS)
        return;
    const auto slot = static_cast<std::size_t>(world.specsWeaponSlot);
    std::vector<ListRow> ammunition;
    for (std::size_t kind = 0; kind < static_cast<std::size_t>(UNIT_AMMO_KINDS); ++kind) {
        const auto& ammo = unit.ammoTypes[slot][kind];
        if (!ammo)
            continue;
        const int row = static_cast<int>(kind);
        // The count of this slot and kind always shows, for example "(x40)".
        ammunition.push_back({row, ammo->name, platform::format("(x%1)", unit.ammoCount[slot][kind]),
                              listRowColour(row, world.specsHoverAmmo, world.specsAmmoIndex)});
    }
    addListRows(out, world.specsAmmoBox, ammunition);
}

// Soft damage classes 1 to 4; any other value leaves the word blank.
std::string softDamageWord(int softDamageType)
{
    switch (softDamageType) {
    case 1: return "LOW";
    case 2: return "MED";
    case 3: return "HIGH";
    case 4: return "V.HIGH";
    default: return {};
    }
}

// Joins the target words with commas; an ammunition with infantry and air targets reads "INF,
// AIR". One with no targets reads "-".
std::string targetKinds(const AmmunitionType& ammo)
{
    std::string kinds;
    const auto add = [&kinds](bool flag, const char* word) {
        if (!flag)
            return;
        if (!kinds.empty())
            kinds += ", ";
        kinds += word;
    };
    add(ammo.vsInfantry, "INF");
    add(ammo.vsVehicle, "VEH");
    add(ammo.vsAir, "AIR");
    return kinds.empty() ? "-" : kinds;
}

// Only these exact values have a word: 90 reads "NO" and 22.5 reads "YES". Any other elevation
// leaves the line ending after the colon.
std::string elevationWord(float maxElevation)
{
    if (maxElevation == 90.0f)
        return "NO";
    if (maxElevation == 22.5f)
        return "YES";
    return {};
}

void addWeaponDetails(PanelWriter& out, const Unit& unit, std::size_t slot, const WeaponType& weapon)
{
    const World& world = out.world();
    const bool damaged = isDamaged(unit);
    // Red when damaged; otherwise yellow whenever visibility is below VISIBILITY_MAX, black at
    // full visibility.
    const platform::Colorf sightColour = damaged ? kRed : world.visibility != VISIBILITY_MAX ? kYellow : kBlack;
    out.text(290, 165, platform::format("Night Vision: %1m", static_cast<int>(unit.slotSightRange[slot])), sightColour);
    out.text(290, 180, platform::format("Obscurants: -%1", static_cast<int>(unit.slotThermalFactor[slot])),
             damaged ? kRed : kBlack);
    out.text(290, 195, "Indirect Fire Only: " + yesNo(weapon.indirectFireOnly));
    out.text(290, 210, platform::format("Emplace Time: %1s", static_cast<int>(weapon.emplaceDelay)));
    out.text(290, 225, platform::format("Time to Fire: %1/%2s", static_cast<int>(weapon.aimDelay),
                                        static_cast<int>(weapon.fireDelay)));
    out.text(290, 240, "Limited Elevation: " + elevationWord(unit.maxElevation[slot]));
    out.text(290, 255, "Fire While Buttoned: " + (unit.isVehicle ? yesNo(unit.fireWhileButtoned[slot]) : "-"));
    // Free only when neither the hull angle limit nor the turret angle limit is set, both being 0.
    const bool freeTraverse = weapon.maxHullAngle == 0.0f && weapon.maxTurretAngle == 0.0f;
    out.text(290, 270, "Free Traverse: " + yesNo(freeTraverse));
}

void addAmmunitionDetails(PanelWriter& out, const AmmunitionType& ammo)
{
    const World& world = out.world();
    out.text(455, 165,
             platform::format("Range: %1-%2m", static_cast<int>(ammo.minRange), static_cast<int>(ammo.maxRange)));
    out.text(455, 180, "Anti-Armor: " + World::labelAt(world.damageTypeNames, ammo.APEffect));
    out.text(455, 195, "Damage vs Soft: " + softDamageWord(ammo.softDamageType));
    out.text(455, 210, "Targets: " + targetKinds(ammo));
    out.text(455, 225, ammo.maxTargetSpeed == 0.0f
                           ? std::string("Target Speed: -")
                           : platform::format("Target Speed: %1 m/s", static_cast<int>(ammo.maxTargetSpeed)));
    out.text(455, 240, "Guided: " + yesNo(ammo.guided));
    out.text(455, 255, "Fire-and-Forget: " + yesNo(ammo.fireAndForget));
    out.text(455, 270, "Top-Attack: " + yesNo(ammo.topAttack));
    // A muzzle signature of 1.25 gives 25.025, shown as "25%"; 1.0 shows "0%", and values below 1
    // show a negative figure.
    out.text(455, 285, platform::format("Signature: %1%", static_cast<int>((ammo.muzzleSignature - 1.0f) * 100.1f)));
}

// Six distances from the minimum to the maximum range, with the hit chance (no firer, no
// target) and the penetration at each.
void addRangeTable(PanelWriter& out, const AmmunitionType& ammo)
{
    out.text(280, 400, "Accuracy %");
    out.text(280, 430, "Penetration");
    const float shortest = ammo.minRange;
    // The step is truncated to whole metres, and the sixth column takes maxRange itself, so the
    // end of the range is never lost. For 50 to 2000 m: step 390, giving columns of 50, 440, 830,
    // 1220, 1610 and 2000 m.
    const int step = static_cast<int>((ammo.maxRange - shortest) / 5.0f);
    std::vector<float> ranges;
    std::vector<std::string> distances;
    for (int column = 0; column < kRangeColumns; ++column) {
        ranges.push_back(column == kRangeColumns - 1 ? ammo.maxRange : shortest + static_cast<float>(column * step));
        distances.push_back(platform::format("%1m", static_cast<int>(ranges.back())));
    }
    // Four figures and their "m" fill a column: then the row takes the small font, so
    // that the distances stay apart.
    const platform::Font& distanceFont = fittingFont(out.world(), distances, kRangeColumnWidth - kColumnGap);
    for (int column = 0; column < kRangeColumns; ++column) {
        const float range = ranges[static_cast<std::size_t>(column)];
        const int x = 355 + kRangeColumnWidth * column;
        out.text(x, 380 + lowering(out.world(), distanceFont), distances[static_cast<std::size_t>(column)], kBlack,
                 &distanceFont);
        out.text(x, 400, platform::format("%1", static_cast<int>(ammo.hitChanceAt(nullptr, 0, range))));
        // An APDamage of -1 shows a penetration of 0 at every range. Otherwise the damage falls
        // off with range through falloff and APDamageRange.
        const float penetration = ammo.APDamage == -1.0f ? 0.0f : falloff(ammo.APDamage, ammo.APDamageRange, range);
        out.text(x, 430, platform::format("%1", static_cast<int>(penetration)), kFigure);
    }
}

// The chosen weapon slot and ammunition, when both exist.
struct ChosenPair {
    std::size_t slot = 0;
    const WeaponType* weapon = nullptr;
    const AmmunitionType* ammo = nullptr;
};

// Both indices must be in range and both the slot's weapon and that ammunition must exist.
// Otherwise the empty pair comes back with a null weapon, which callers test.
ChosenPair chosenPair(const World& world, const Unit& unit)
{
    if (world.specsWeaponSlot < 0 || world.specsWeaponSlot >= UNIT_WEAPON_SLOTS || world.specsAmmoIndex < 0 ||
        world.specsAmmoIndex >= UNIT_AMMO_KINDS)
        return {};
    const auto slot = static_cast<std::size_t>(world.specsWeaponSlot);
    const WeaponType* weapon = unit.weapons[slot].get();
    const AmmunitionType* ammo = unit.ammoTypes[slot][static_cast<std::size_t>(world.specsAmmoIndex)].get();
    if (!weapon || !ammo)
        return {};
    return {slot, weapon, ammo};
}

std::string shapeLetter(int faceType)
{
    switch (faceType) {
    case ARMOR_FACETYPE_SIMPLE: return "S";
    case ARMOR_FACETYPE_COMPLEX: return "C";
    default: return {};
    }
}

struct ArmourTable {
    const char* title;
    int left;                 // the table's left edge from the panel's
    std::array<int, 3> sides; // front, side and rear faces; the top is face 9
    bool topShown;
};

// Each table is a column of face names at left + 10, thicknesses at left + 50 and shape letters at
// left + 95, with rows 15 pixels apart from y 390.
void addArmourTable(PanelWriter& out, const Unit& unit, const ArmourTable& table, int effect)
{
    static constexpr std::array<const char*, 4> kRows{"Front", "Side", "Rear", "Top"};
    const int valueX = table.left + 50;
    out.text(valueX, 356, table.title);
    // "mm" and "Shape" head 35-pixel columns: the small font when they would touch them.
    const platform::Font& headFont = fittingFont(out.world(), {"mm", "Shape"}, 35 - kColumnGap);
    const int headY = 375 + lowering(out.world(), headFont);
    out.text(valueX, headY, "mm", kBlack, &headFont);
    out.text(table.left + 85, headY, "Shape", kBlack, &headFont);
    const auto millimetres = [&](int face) {
        // The thickness comes from effectiveArmour for the face (with 0 and false), at the index
        // of the chosen effect, truncated to millimetres.
        const auto thickness = unit.effectiveArmour(face, 0.0f, false)[static_cast<std::size_t>(effect)];
        return platform::format("%1", static_cast<int>(thickness));
    };
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        const int y = 390 + 15 * static_cast<int>(row);
        out.text(table.left + 10, y, kRows[row]);
        // The top row uses HIT_FACE_TOP only when the table shows it; otherwise it writes a plain
        // "0" and never takes a shape letter.
        if (row == 3) {
            out.text(valueX, y, table.topShown ? millimetres(HIT_FACE_TOP) : std::string("0"), kFigure);
            continue;
        }
        const int face = table.sides[row];
        out.text(valueX, y, millimetres(face), kFigure);
        // The shape letter shows only where the face's raw armour for this effect is non-zero,
        // even if the effective thickness above differs.
        if (unit.armourFaces[static_cast<std::size_t>(face)][static_cast<std::size_t>(effect)] != 0.0f)
            out.text(table.left + 95, y, shapeLetter(unit.faceType[static_cast<std::size_t>(face)]), kFigure);
    }
}

bool pointerOnArmourButton(const World& world)
{
    const platform::Rect& button = world.specsArmourButton;
    // The button's edges count as on it: the bounds are inclusive on all four sides.
    return world.mouseX >= button.left && world.mouseX <= button.right && world.mouseY >= button.top &&
           world.mouseY <= button.bottom;
}

void addArmour(PanelWriter& out, const Unit& unit)
{
    const World& world = out.world();
    // The chosen effect is clamped to the AT_EFFECT_KE..AT_EFFECT_TANDEM range, so a value outside
    // it shows the nearer end.
    const int effect = std::clamp(world.specsArmourEffect, AT_EFFECT_KE, AT_EFFECT_TANDEM);
    out.text(25, 335, "Armor Vs " + World::labelAt(world.damageTypeNames, effect) + " (Click to change)",
             pointerOnArmourButton(world) ? kHighlight : kChosen);
    // The hull table always shows its top face; the turret table shows its top only when the unit
    // has a turret. Both use the right-hand faces as the side.
    addArmourTable(out, unit, {"Hull", 20, {HIT_FACE_FRONT_HULL, HIT_FACE_RIGHT_HULL, HIT_FACE_REAR_HULL}, true},
                   effect);
    addArmourTable(out, unit,
                   {"Turret", 140, {HIT_FACE_FRONT_TURRET, HIT_FACE_RIGHT_TURRET, HIT_FACE_REAR_TURRET},
                    unit.hasTurret != 0},
                   effect);
    // The two footer lines are placed up from the panel's bottom, 44 and 20 pixels, so they follow
    // the panel's height.
    const int height = world.specsPanel.height();
    out.text(67, height - 44, "S = Simple, C = Complex");
    out.text(65, height - 20, "Press Enter to open/close", kFigure);
}

// The boxes of the lists, the details and the range table, and the armour tables.
void drawPanelLines(World& world, bool withDetails)
{
    // Drawn in screen coordinates. The list boxes are already absolute and get their outlines 5
    // pixels outside. The other boxes are offsets from the panel's corner, and the detail and
    // range boxes appear only when withDetails matches a chosen pair.
    const platform::Point origin = world.specsPanel.topLeft();
    const auto outline = [&](int dx1, int dy1, int dx2, int dy2) {
        world.drawRectOutlineInt(origin.x + dx1, origin.y + dy1, origin.x + dx2, origin.y + dy2, kBlack);
    };
    for (const platform::Rect* box : {&world.specsWeaponBox, &world.specsAmmoBox})
        world.drawRectOutlineInt(box->left - 5, box->top - 5, box->right + 5, box->bottom + 5, kBlack);
    if (withDetails) {
        outline(280, 160, 590, 360);
        outline(350, 370, 595, 395);
        outline(275, 395, 350, 450);
        outline(350, 395, 595, 450);
    }
    outline(20, 350, 140, 450);
    outline(140, 350, 260, 450);
    world.drawLine(static_cast<float>(origin.x + 20), static_cast<float>(origin.y + 370),
                   static_cast<float>(origin.x + 260), static_cast<float>(origin.y + 370), kBlack);
}

}  // namespace

// The unit's name is cut to fit 245 pixels. The weapon details, ammunition details and range table
// appear only when chosenPair finds both a weapon and an ammunition. The texts come back in screen
// coordinates, in the order they were written.
std::vector<PanelText> specificationPanelTexts(const World& world, const Unit& unit)
{
    PanelWriter out(world, world.specsPanel.topLeft());
    out.text(20, 25, fitTextToWidth(world.font, unit.getName(), kDividerX - 20 - kColumnGap), kFigure);
    addMobilityColumn(out, unit);
    addCrewColumn(out, unit);
    addLists(out, unit);
    const ChosenPair chosen = chosenPair(world, unit);
    if (chosen.weapon) {
        addWeaponDetails(out, unit, chosen.slot, *chosen.weapon);
        addAmmunitionDetails(out, *chosen.ammo);
        addRangeTable(out, *chosen.ammo);
    }
    addArmour(out, unit);
    return out.take();
}

void drawSpecificationPanel(World& world)
{
    // Draws nothing without a unit whose specification is shown.
    const Unit* unit = world.specsUnit;
    if (!unit)
        return;
    const platform::Rect& panel = world.specsPanel;
    world.supportFrameImage.draw(platform::Rectf(static_cast<float>(panel.left), static_cast<float>(panel.top),
                                                 static_cast<float>(panel.right), static_cast<float>(panel.bottom)));
    // The divider follows the viewport's width, not the panel's: a viewport 1024 wide puts it at x
    // 482.
    const float divider = static_cast<float>(world.viewportWidth / 2 - 30);
    world.drawLine(divider, static_cast<float>(panel.top), divider, static_cast<float>(panel.bottom), kBlack);
    // Lines go down before the texts, so the texts sit over them. Calling chosenPair here and
    // inside specificationPanelTexts gives both the same answer, so boxes and details appear
    // together.
    drawPanelLines(world, chosenPair(world, *unit).weapon != nullptr);
    for (const PanelText& text : specificationPanelTexts(world, *unit))
        world.drawTextColored(text.font ? *text.font : world.font, text.text, text.x, text.y, text.colour);
}
