// The force purchase screen's picture: the budget state, the two lists, the members of the highlighted entry with a preview of the one under the pointer, the legend, the counts and the fortification and artillery column.

#include "database/aircraft_type.h"
#include "database/army.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "menus/battle_generator.h"
#include "menus/force_mix.h"
#include "menus/force_purchase.h"
#include "menus/menu_drawing.h"
#include "platform/exception.h"
#include "platform/graphic_context.h"
#include "platform/text.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "terrainsets/season.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr platform::Colorf kWhite = menuColour(255, 255, 255, 255);
constexpr platform::Colorf kRed = menuColour(255, 0, 0, 255);
constexpr platform::Colorf kGreen = menuColour(0, 255, 0, 255);
constexpr platform::Colorf kBlack = menuColour(0, 0, 0, 255);
constexpr platform::Colorf kOutline = menuColour(150, 150, 150, 255);
constexpr platform::Colorf kGradientTop = menuColour(128, 128, 128, 255);
// The hover fill (alpha 90) is fainter than the highlight fill (alpha 127). A row that is both
// highlighted and under the pointer gets only the highlight fill.
constexpr platform::Colorf kHoverFill = menuColour(220, 220, 220, 90);
constexpr platform::Colorf kHighlightFill = menuColour(220, 220, 220, 127);

constexpr int kValueColumn = 170;  // a list row's value, from the box's left
// Formation member rows put "R" where list rows and flight member rows put their value or cost,
// and move their own cost 15 pixels right to 185.
constexpr int kRadioColumn = 170;  // a member row's "R"
constexpr int kCostColumn = 185;   // a member row's cost
// Past 19 rows, the remaining members collapse into one "(+n units)" line drawn where the
// twentieth row would be.
constexpr int kMaxMemberRows = 19;
// The preview box sits relative to the window centre, from (cx-165, cy+110) to (cx+150, cy+240),
// which is 315 by 130 pixels. It covers the legend lines that draw writes from cy+115 to cy+205.
constexpr int kPreviewLeft = -165;
constexpr int kPreviewTop = 110;
constexpr int kPreviewRight = 150;
constexpr int kPreviewBottom = 240;

// The arguments are corners, not a width and height.
platform::Rectf rectOf(int x1, int y1, int x2, int y2)
{
    return {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2)};
}

// Side B's view of side A's mission.
int mirroredMission(int mission)
{
    // Advance and defend swap. Any other mission, a meeting engagement for example, reads the same
    // for both sides.
    switch (mission) {
    case MISSION_ADVANCE: return MISSION_DEFEND;
    case MISSION_DEFEND: return MISSION_ADVANCE;
    default: return mission;
    }
}

// Clamps to 0..100, then scales by 1.001 before truncating. So 56.9999 becomes 57.0569 and prints
// 57, 57.4 prints 57, and 100 gives 100.1 and prints 100.
int clampedPercent(float value) { return static_cast<int>(std::clamp(value, 0.0f, 100.0f) * 1.001f); }

platform::Colorf modifierColour(float modifier)
{
    // A NaN fails both tests and comes out white.
    return modifier > 0.0f ? kGreen : (modifier < 0.0f ? kRed : kWhite);
}

const UnitType* unitTypeAt(const World& world, int id)
{
    // Id 0 and any id past the table give null; the member tables use type id 0 for an empty slot.
    return id > 0 && id < static_cast<int>(world.unitTypes.size()) ? world.unitTypes[static_cast<std::size_t>(id)].get()
                                                                    : nullptr;
}

const AircraftType* aircraftTypeAt(const World& world, int id)
{
    // Same bounds as unitTypeAt: id 0 or any id past the aircraft table gives null.
    return id > 0 && id < static_cast<int>(world.aircraftTypes.size())
               ? world.aircraftTypes[static_cast<std::size_t>(id)].get()
               : nullptr;
}

// The sprite of a resource id on the game's graphic context; none for an empty id or
// one the resources do not hold.
platform::Sprite previewSprite(World& world, const std::string& id, float angle)
{
    if (id.empty())
        return {};
    // A sprite the resources lack makes the constructor throw platform::Exception. Here that
    // becomes a null sprite, which callers test with isNull.
    try {
        platform::Sprite sprite(world.gc, id, world.resources);
        // Alignment and rotation hotspot both sit at the centre, so callers place the sprite by
        // its middle and its angle turns it about that middle.
        sprite.setAlignment(platform::Origin::Center);
        sprite.setRotationHotspot(platform::Origin::Center);
        sprite.setAngle(angle);
        return sprite;
    } catch (const platform::Exception&) {
        return {};
    }
}

}  // namespace

// The drawing order matters. drawMembers comes after the legend, so the preview box it opens over
// a hovered member row paints over the legend. The support panel is drawn last, on top of
// everything.
void MenuPurchase::draw(platform::GraphicContext& gc)
{
    World& w = *world;
    const int cx = w.windowWidth / 2;
    const int cy = w.windowHeight / 2;
    drawHeader();
    // There is one "spent/limit" pair per force category, spaced 120 pixels apart starting at
    // cx-340. A category spending more than its limit turns red.
    for (int i = 0; i < FORCE_CATEGORY_COUNT; ++i) {
        const int categorySpending = categorySpent()[static_cast<std::size_t>(i)];
        const int categoryLimit = categoryBudget()[static_cast<std::size_t>(i)];
        w.drawTextColored(w.font, platform::format("%1/%2", categorySpending, categoryLimit), cx - 340 + 120 * i,
                          cy - 270, categorySpending > categoryLimit ? kRed : kWhite);
    }
    drawList(gc, availableBox, available, false);
    drawList(gc, selectedBox, selected, true);

    // This is the legend for the member rows and the modifier figures. drawMembers writes the
    // training and morale numbers themselves at cx-24 and cx+54 on the same line.
    w.drawText(w.font, "R = Radio", cx - 80, cy + 115);
    w.drawText(w.font, "Formation Value Modifiers:", cx - 80, cy + 145);
    w.drawText(w.font, "Training", cx - 80, cy + 160);
    w.drawText(w.font, "Morale", cx + 10, cy + 160);
    w.drawText(w.font, "HQ Team +300%", cx - 80, cy + 175);
    w.drawText(w.font, "HQ Vehicle +150%", cx - 80, cy + 190);
    w.drawText(w.font, "Company Formation -20%", cx - 80, cy + 205);

    w.drawText(w.font, platform::format("Units: %1/%2", unitCount(), unitCap), cx - 350, cy + 220);
    w.drawText(w.font, platform::format("Formations: %1/%2", selectedFormationCount(), PURCHASE_MAX_FORMATIONS),
               cx - 350, cy + 235);
    w.drawText(w.font, platform::format("Air sorties: %1/%2", selectedFlightCount(), PURCHASE_MAX_FLIGHTS), cx - 350,
               cy + 250);

    drawMembers(gc);
    drawSupportPanel();
}

void MenuPurchase::drawHeader()
{
    World& w = *world;
    const int cx = w.windowWidth / 2;
    const int cy = w.windowHeight / 2;
    const int y = cy - 290;
    const Army* own = army();
    const std::string force = side == PURCHASE_SIDE_A ? "Force A: " : "Force B: ";
    drawTextFitted(w, force + (own ? own->name : std::string()), cx - 350, y, 170, kWhite);
    // Side B reads the mission mirrored, so side A's advance shows as defend on B's screen.
    const int mission = side == PURCHASE_SIDE_A ? w.mission : mirroredMission(w.mission);
    w.drawText(w.font, "Mission: " + World::labelAt(w.missionNames, mission), cx + 250, y);
    w.drawTextColored(w.font, platform::format("Total: %1/%2", spent(), budget()), cx - 175, y,
                      spent() > budget() ? kRed : kWhite);
    // Only side A with a dynamic force type shows the opponent's budget. It is derived from side
    // A's spending and the difficulty's AI force modifier, and it turns red when opponentBudgetFor
    // reports that it clamped.
    if (side == PURCHASE_SIDE_A && w.forceTypeA == FORCETYPE_DYNAMIC) {
        bool clamped = false;
        const int opponent = opponentBudgetFor(w, spentA, w.menuDifficulty->aiForceModifier, &clamped);
        w.drawTextColored(w.font, platform::format("(Opponent: %1)", opponent), cx + 60, y, clamped ? kRed : kWhite);
    } else {
        // The loss cap is spending as a share of budget, times 1.5 for a meeting engagement,
        // scaled by 100.1 and truncated. For example, 600 of 1000 in a meeting gives 0.6 × 1.5 ×
        // 100.1 = 90.09, shown as 90%. A zero budget shows 0%.
        const double lossFactor = w.mission == MISSION_MEETING ? 1.5 : 1.0;
        const double share = budget() != 0 ? static_cast<double>(spent()) / budget() : 0.0;
        w.drawText(w.font, platform::format("Max VP losses %1%", static_cast<int>(share * lossFactor * 100.1)), cx + 60,
                   y);
    }
}

void MenuPurchase::drawList(platform::GraphicContext& gc, const PurchaseListBox& box, const std::vector<int>& entries,
                            bool inSelected)
{
    World& w = *world;
    w.drawText(w.font, inSelected ? "Selected" : "Available", box.x1 + 70, box.y1 - 17);
    w.drawRectOutlineInt(box.x1 - 2, box.y1 - 2, box.x2, box.y2 - 1, kOutline);
    int y = box.y1;
    // Only the window from firstRow, visibleRows long, is drawn, and drawing stops early at the
    // end of the entries.
    for (int index = box.firstRow; index < box.firstRow + box.visibleRows; ++index) {
        if (index >= static_cast<int>(entries.size()))
            break;
        // Across both lists only one row is highlighted: the index must match, and the highlight
        // must belong to this list.
        const bool highlighted = highlightIndex == index && (highlightInSelected != 0) == inSelected;
        // The pointer test includes the box's x edges and is half-open in y, so two neighbouring
        // rows never both match.
        const bool pointed = w.mouseX >= box.x1 && w.mouseX <= box.x2 && w.mouseY >= y && w.mouseY < y + box.rowHeight;
        // The highlight takes precedence over the hover shading. Either fill is 14 pixels tall
        // whatever rowHeight is.
        if (highlighted)
            gc.fillRect(rectOf(box.x1 - 1, y, box.x2 - 2, y + 14), kHighlightFill);
        else if (pointed)
            gc.fillRect(rectOf(box.x1 - 1, y, box.x2 - 2, y + 14), kHoverFill);

        const int entry = entries[static_cast<std::size_t>(index)];
        // Formations and flights mix in the selected list, so each selected entry carries its own
        // flight flag. The available list holds one kind, set by listKind.
        const bool isFlight =
            inSelected ? selectedIsFlight[static_cast<std::size_t>(index)] : listKind == PURCHASE_LIST_FLIGHTS;
        const int value = entryValue(entry, isFlight);
        const int category = entryCategory(entry, isFlight);
        platform::Colorf colour = kWhite;
        // Selected entries take their category's colour. Available entries turn red when they have
        // no category or would overrun a limit. For example, with 80 of a category's 100 spent, an
        // entry of value 30 makes 110 > 100 and is red. The same check applies to the total
        // budget.
        if (inSelected) {
            if (category >= 0)
                colour = categoryColors[static_cast<std::size_t>(category)];
        } else if (category < 0 || categorySpent()[static_cast<std::size_t>(category)] + value >
                                           categoryBudget()[static_cast<std::size_t>(category)] ||
                   spent() + value > budget()) {
            colour = kRed;
        }
        // If the template lookup fails, the name stays empty but the value is still drawn.
        std::string name;
        if (isFlight) {
            if (const FlightTemplate* flight = flightTemplateOf(entry))
                name = flight->name;
        } else if (const FormationTemplate* formation = formationTemplateOf(entry)) {
            name = formation->getName();
        }
        // The name is fitted into the width left of the value column, with 8 pixels to spare.
        drawFittedLine(w, w.font, name, box.x1, y, kValueColumn - 8, colour);
        w.drawTextColored(w.font, platform::format("%1", value), box.x1 + kValueColumn, y, colour);
        y += box.rowHeight;
    }
}

void MenuPurchase::drawMembers(platform::GraphicContext& gc)
{
    World& w = *world;
    const int cx = w.windowWidth / 2;
    const int cy = w.windowHeight / 2;
    const PurchaseListBox& box = infoBox;
    w.drawRectOutlineInt(box.x1 - 2, box.y1 - 2, box.x2, box.y2 - 1, kOutline);
    const Army* own = army();
    // Without an army, training and morale count as 0.
    const float training = own ? own->trainingAt(w.year, w.month) : 0.0f;
    const float morale = own ? own->moraleAt(w.year, w.month) : 0.0f;

    const std::vector<int>& list = highlightInSelected ? selected : available;
    // With no valid highlight, the figures shown are the army's own, with no modifier and no
    // colouring, and no member rows are drawn.
    if (highlightIndex < 0 || highlightIndex >= static_cast<int>(list.size())) {
        w.drawText(w.font, platform::format("%1", clampedPercent(training)), cx - 24, cy + 160);
        w.drawText(w.font, platform::format("%1", clampedPercent(morale)), cx + 54, cy + 160);
        return;
    }
    const int entry = list[static_cast<std::size_t>(highlightIndex)];
    const bool isFlight = highlightInSelected ? selectedIsFlight[static_cast<std::size_t>(highlightIndex)]
                                              : listKind == PURCHASE_LIST_FLIGHTS;
    const FormationTemplate* formation = isFlight ? nullptr : formationTemplateOf(entry);
    const FlightTemplate* flight = isFlight ? flightTemplateOf(entry) : nullptr;
    // An entry whose template cannot be found leaves only the frame; the training and morale
    // figures are not drawn.
    if (formation == nullptr && flight == nullptr)
        return;
    const float trainingMod = formation ? formation->trainingMod : flight->trainingMod;
    const float moraleMod = formation ? formation->moraleMod : flight->moraleMod;
    // The figures include the entry's modifiers and are coloured by the modifier's sign. For
    // example, training 60 with a +5 modifier shows 65 in green.
    w.drawTextColored(w.font, platform::format("%1", clampedPercent(training + trainingMod)), cx - 24, cy + 160,
                      modifierColour(trainingMod));
    w.drawTextColored(w.font, platform::format("%1", clampedPercent(morale + moraleMod)), cx + 54, cy + 160,
                      modifierColour(moraleMod));

    // Slots run up to the template's fixed capacity, and the first empty slot (type id 0) ends the
    // list.
    const int slots = formation ? kFormationMembers : kFlightAircraft;
    int hoveredUnit = 0;
    int hoveredAircraft = 0;
    int y = box.y1;
    int rows = 0;
    for (int slot = 0; slot < slots; ++slot) {
        const int typeId = formation ? formation->unitTypes[static_cast<std::size_t>(slot)]
                                     : flight->aircraftTypes[static_cast<std::size_t>(slot)];
        if (typeId == 0)
            break;
        // The overflow count comes from the template's own member count, so a formation of 25
        // shows "(+6 units)". Flights use the same wording.
        if (rows == kMaxMemberRows) {
            const int members = formation ? formation->unitCount : flight->aircraftCount;
            w.drawText(w.font, platform::format("(+%1 units)", members - kMaxMemberRows), box.x1, y);
            break;
        }
        // The hovered row is shaded and its type id kept for the preview. Because rows are
        // half-open in y, at most one row matches.
        if (w.mouseX >= box.x1 && w.mouseX <= box.x2 && w.mouseY >= y && w.mouseY < y + box.rowHeight) {
            gc.fillRect(rectOf(box.x1 - 1, y, box.x2 - 2, y + 14), kHoverFill);
            (formation ? hoveredUnit : hoveredAircraft) = typeId;
        }
        if (formation) {
            const UnitType* type = unitTypeAt(w, typeId);
            drawFittedLine(w, w.font, type ? type->getName() : std::string(), box.x1, y, kRadioColumn - 4, kWhite);
            if (formation->hasRadio[static_cast<std::size_t>(slot)])
                w.drawText(w.font, "R", box.x1 + kRadioColumn, y);
            w.drawText(w.font, platform::format("%1", type ? type->cost : 0), box.x1 + kCostColumn, y);
        } else {
            const AircraftType* type = aircraftTypeAt(w, typeId);
            // Flight rows have no radio mark, so the cost sits at the value column instead.
            drawFittedLine(w, w.font, type ? type->getName() : std::string(), box.x1, y, kValueColumn - 4, kWhite);
            w.drawText(w.font, platform::format("%1", type ? type->cost : 0), box.x1 + kValueColumn, y);
        }
        y += box.rowHeight;
        ++rows;
    }
    // The preview box appears only while a member row is under the pointer.
    if (hoveredUnit != 0 || hoveredAircraft != 0)
        drawPreviewBox(gc, hoveredUnit, hoveredAircraft);
}

void MenuPurchase::drawPreviewBox(platform::GraphicContext& gc, int unitTypeId, int aircraftTypeId)
{
    World& w = *world;
    const int cx = w.windowWidth / 2;
    const int cy = w.windowHeight / 2;
    const platform::Rectf area = rectOf(cx + kPreviewLeft, cy + kPreviewTop, cx + kPreviewRight, cy + kPreviewBottom);
    const UnitType* unit = unitTypeAt(w, unitTypeId);
    const AircraftType* aircraft = aircraftTypeAt(w, aircraftTypeId);

    // Without photos, the box lists statistics: speed, then men or armour, then one line per
    // weapon text.
    if (!showPhotos) {
        gc.fillRect(area, kBlack);
        w.drawRectOutlineInt(cx + kPreviewLeft, cy + kPreviewTop, cx + kPreviewRight, cy + kPreviewBottom, kOutline);
        std::vector<std::string> lines;
        if (unit) {
            // A speed of 0 reads as "-". Otherwise maxSpeed is scaled by 3.601 and truncated, so
            // 10 gives 36.01, shown as 36 Kph.
            lines.push_back(unit->maxSpeed != 0.0f
                                ? platform::format("Max Speed: %1 Kph", static_cast<int>(unit->maxSpeed * 3.601f))
                                : std::string("Max Speed: -"));
            // Units with men show their head count; units without men show their armour text
            // instead.
            lines.push_back(unit->menMax > 0 ? platform::format("Men: %1", unit->menMax) : unit->armourText());
            for (std::string& text : unit->weaponTexts(w))
                lines.push_back(std::move(text));
        } else if (aircraft) {
            lines.push_back(aircraft->armourText());
            for (std::string& text : aircraft->weaponTexts(w))
                lines.push_back(std::move(text));
        }
        // The lines start 5 pixels inside the box, sit 15 pixels apart, and are each fitted to the
        // box width less 5 pixels on each side.
        int y = cy + kPreviewTop + 5;
        for (const std::string& line : lines) {
            drawTextFitted(w, line, cx + kPreviewLeft + 5, y, kPreviewRight - kPreviewLeft - 10, kWhite);
            y += 15;
        }
        return;
    }

    gc.fillGradient(area, {kGradientTop, kGradientTop, kBlack, kBlack});
    w.drawRectOutlineInt(cx + kPreviewLeft, cy + kPreviewTop, cx + kPreviewRight, cy + kPreviewBottom, kOutline);
    const int typeId = unit ? unitTypeId : aircraftTypeId;
    // Sprites reload only when the hovered type id differs from previewTypeId. Moving the pointer
    // within one row reuses the loaded sprites.
    if (typeId != previewTypeId) {
        previewTypeId = typeId;
        loadPreviewSprites(unitTypeId, aircraftTypeId);
    }
    // The sprites are centred in the preview box: (-165 + 150) / 2 = -7.5 across and (110 + 240) /
    // 2 = 175 down.
    const float x = static_cast<float>(cx) - 7.5f;
    const float y = static_cast<float>(cy + 175);
    if (!previewPhoto.isNull()) {
        // The photo is scaled uniformly to fit 313 by 128 pixels, using the tighter ratio. For
        // example, a 626 by 200 photo gets min(0.64, 0.5) = 0.5. Taking the max with 1 keeps a
        // zero size from dividing by zero.
        const float scale = std::min(128.0f / static_cast<float>(std::max(previewPhoto.getHeight(), 1)),
                                     313.0f / static_cast<float>(std::max(previewPhoto.getWidth(), 1)));
        previewPhoto.setScale(scale, scale);
        previewPhoto.draw(x, y);
        return;
    }
    // Units are drawn at double size, aircraft at their own size.
    const float scale = unit ? 2.0f : 1.0f;
    previewBody.setScale(scale, scale);
    previewBody.draw(x, y);
    float topX = x;
    float topY = y;
    // The turret is moved 8 pixels per unit of turretOffsetDistance, along the top sprite's angle
    // plus turretOffsetBearing. At 90° with bearing 0, sin is 1 and cos is 0, so the turret moves
    // straight right. Aircraft rotors are never offset.
    if (unit && unit->turretOffsetDistance != 0.0f) {
        const float degrees = std::fmod(previewTop.getAngle() + unit->turretOffsetBearing, 360.0f);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        topX += 8.0f * unit->turretOffsetDistance * std::sin(radians);
        topY -= 8.0f * unit->turretOffsetDistance * std::cos(radians);
    }
    previewTop.setScale(scale, scale);
    previewTop.draw(topX, topY);
}

// The photo when the type has one (that the resources hold), else its body and turret (or rotor) in the sprites of
// the scenario's season, turned to face right.
void MenuPurchase::loadPreviewSprites(int unitTypeId, int aircraftTypeId)
{
    freePreview();
    World& w = *world;
    // Any season other than winter or desert takes the summer sprites.
    const bool winter = w.terrain == SEASON_WINTER;
    const bool desert = w.terrain == SEASON_DESERT;
    // Body and top are turned 90 degrees to face right; photos keep angle 0.
    constexpr float kSideways = 90.0f;
    if (const UnitType* unit = unitTypeAt(w, unitTypeId)) {
        // Once a photo is found, loading ends and no body or top is loaded.
        previewPhoto = previewSprite(w, unit->getPhotoSprite(), 0.0f);
        if (!previewPhoto.isNull())
            return;
        if (unit->vehicle) {
            const std::string hull = winter ? unit->getHullSpriteWinter(false)
                                            : (desert ? unit->getHullSpriteDesert(false) : unit->getHullSpriteSummer(false));
            previewBody = previewSprite(w, hull, kSideways);
            if (unit->turret) {
                const std::string turret = winter ? unit->getTurretSpriteWinter()
                                                  : (desert ? unit->getTurretSpriteDesert() : unit->getTurretSpriteSummer());
                previewTop = previewSprite(w, turret, kSideways);
            }
        } else {
            // The troop sprite is chosen by the unit's maximum number of men.
            const std::string troop = winter ? unit->getTroopSpriteWinter(unit->menMax)
                                             : (desert ? unit->getTroopSpriteDesert(unit->menMax)
                                                       : unit->getTroopSpriteSummer(unit->menMax));
            previewBody = previewSprite(w, troop, kSideways);
        }
    } else if (const AircraftType* aircraft = aircraftTypeAt(w, aircraftTypeId)) {
        previewPhoto = previewSprite(w, aircraft->getPhotoSprite(), 0.0f);
        if (!previewPhoto.isNull())
            return;
        const std::string body = winter ? aircraft->getSpriteWinter()
                                        : (desert ? aircraft->getSpriteDesert() : aircraft->getSpriteSummer());
        previewBody = previewSprite(w, body, kSideways);
        // Of the aircraft, only helicopters get a top sprite, their rotor.
        if (aircraft->isHelicopter)
            previewTop = previewSprite(w, aircraft->getSpriteRotor(), kSideways);
    }
}
