// The fortification and artillery columns of the purchase screen: obstacles and MG pillboxes for a side that defends in a fortified scenario, artillery packages and scatterable mines for every side, and the army's artillery stock rule.

#include "database/army.h"
#include "database/unit_type.h"
#include "firesupport/fire_support_panel.h"
#include "menus/force_purchase.h"
#include "menus/menu_drawing.h"
#include "platform/push_button.h"
#include "platform/text.h"
#include "screen/gui_helpers.h"
#include "simulation/obstacle.h"
#include "shell/world.h"

#include <algorithm>

namespace {

// kRed marks the guns line when the side has only scatterable mines.
constexpr platform::Colorf kWhite = menuColour(255, 255, 255, 255);
constexpr platform::Colorf kRed = menuColour(255, 0, 0, 255);

// Obstacle prices are charged to both the fortification budget and the side's total budget.
constexpr int kMinefieldPrice = 3;
constexpr int kAntitankPrice = 2;
constexpr int kWirePrice = 1;
constexpr int kScatterableMinesPrice = 240;
constexpr int kScatterableMineRounds = 40;
// Indices into the 16-entry artillery ammo array: the TRP count, and the TRP count of the
// scatterable mines.
constexpr std::size_t kTrpEntry = 14;
constexpr std::size_t kMineTrpEntry = 15;
// Time a held button needs between repeats: 0.1 s for obstacles, 0.3 s for pillboxes and
// artillery. The idle value 0.5 is larger than both, so the first press after an idle frame acts
// at once.
constexpr float kObstacleRepeat = 0.1f;
constexpr float kOtherRepeat = 0.3f;
constexpr float kIdleRepeatTimer = 0.5f;

// Where a row's "-" and "+" sit from the window centre: top, and the left of "-" ("+"
// follows 25 pixels on).
struct SupportRow {
    int top;
    int left;
};
// The four rows are 15 pixels apart, on the same heights as the text lines that drawSupportPanel
// draws at cy + 140 to cy + 185.
constexpr std::array<SupportRow, 4> kFortificationRows{{{140, -220}, {155, -220}, {170, -220}, {185, -220}}};
// The rows are level with the "Guns" line (cy + 140) and the "Scatt minefields" line (cy + 245).
constexpr std::array<SupportRow, 2> kArtilleryRows{{{140, 300}, {245, 300}}};

// The army's values at the scenario date; 0 without an army.
struct ArtilleryPackage {
    int tubes = 0;
    int price = 0;
};

// The price is the package's tubes times the cost per tube: 6 tubes at 40 cost 240.
ArtilleryPackage packageOf(const Army* army, int year, int month)
{
    if (army == nullptr)
        return {};
    const int tubes = army->artyTubeNumAt(year, month);
    return {tubes, tubes * army->artyCostPerTubeAt(year, month)};
}

}  // namespace

// Row r gets its "-" at index 2r and its "+" at 2r + 1, both 25 x 15 pixels. update relies on this
// order: the pillbox row uses buttons 6 and 7.
void MenuPurchase::buildSupportButtons()
{
    World& owner = *world;
    const int cx = owner.windowWidth / 2;
    const int cy = owner.windowHeight / 2;
    const auto pair = [&owner, cx, cy](SupportRow row, platform::PushButton*& minus, platform::PushButton*& plus) {
        const int top = cy + row.top;
        minus = createPushButton(owner, {cx + row.left, top, cx + row.left + 25, top + 15}, "-");
        plus = createPushButton(owner, {cx + row.left + 25, top, cx + row.left + 50, top + 15}, "+");
        setCssClass(*minus, "button8");
        setCssClass(*plus, "button8");
    };
    for (std::size_t row = 0; row < kFortificationRows.size(); ++row)
        pair(kFortificationRows[row], fortificationButtons[row * 2], fortificationButtons[row * 2 + 1]);
    for (std::size_t row = 0; row < kArtilleryRows.size(); ++row)
        pair(kArtilleryRows[row], artilleryButtons[row * 2], artilleryButtons[row * 2 + 1]);
}

// Every button is dereferenced, so buildSupportButtons must run first. takePress is called on each
// button so that no press it holds is acted on by a later update.
void MenuPurchase::showFortificationButtons(bool show)
{
    for (platform::PushButton* button : fortificationButtons) {
        setShown(button, show);
        button->takePress();
    }
}

// The stock belongs to the World, in side A's or side B's table according to the side being
// purchased.
int& MenuPurchase::obstacleStock(int obstacleType)
{
    return obstacleStockOf(side == PURCHASE_SIDE_A ? world->obstacleStockA : world->obstacleStockB, obstacleType);
}

int& MenuPurchase::pillboxes() { return side == PURCHASE_SIDE_A ? world->pillboxCountA : world->pillboxCountB; }

int MenuPurchase::bunkers() const
{
    return side == PURCHASE_SIDE_A ? world->fortificationCountA : world->fortificationCountB;
}

int& MenuPurchase::freeTubes() { return side == PURCHASE_SIDE_A ? world->freeTubesA : world->freeTubesB; }

std::array<int, 16>& MenuPurchase::artilleryAmmo()
{
    return side == PURCHASE_SIDE_A ? world->artilleryAmmoA : world->artilleryAmmoB;
}

void MenuPurchase::update(float seconds)
{
    struct HeldButton {
        platform::PushButton* button;
        void (MenuPurchase::*operation)();
        float threshold;
    };
    // In each row the "+" comes before the "-". Only the first button in this order that is shown
    // and pressed or held is handled in a frame.
    const std::array<HeldButton, 12> order{{
        {fortificationButtons[1], &MenuPurchase::addMinefield, kObstacleRepeat},
        {fortificationButtons[0], &MenuPurchase::removeMinefield, kObstacleRepeat},
        {fortificationButtons[3], &MenuPurchase::addAntitankObstacle, kObstacleRepeat},
        {fortificationButtons[2], &MenuPurchase::removeAntitankObstacle, kObstacleRepeat},
        {fortificationButtons[5], &MenuPurchase::addWire, kObstacleRepeat},
        {fortificationButtons[4], &MenuPurchase::removeWire, kObstacleRepeat},
        {fortificationButtons[7], &MenuPurchase::addPillbox, kOtherRepeat},
        {fortificationButtons[6], &MenuPurchase::removePillbox, kOtherRepeat},
        {artilleryButtons[1], &MenuPurchase::addArtillery, kOtherRepeat},
        {artilleryButtons[0], &MenuPurchase::removeArtillery, kOtherRepeat},
        {artilleryButtons[3], &MenuPurchase::addScatterableMines, kOtherRepeat},
        {artilleryButtons[2], &MenuPurchase::removeScatterableMines, kOtherRepeat},
    }};
    // Example: after an idle frame the timer is 0.5, so a new press acts at once and resets the
    // timer to 0. A held obstacle button then acts again when the timer reaches 0.1.
    repeatTimer += seconds;
    for (const HeldButton& held : order) {
        // A click between two frames counts as a press seen in this one.
        if (held.button == nullptr || !isShown(held.button) || !(held.button->takePress() | held.button->isPushed()))
            continue;
        repeatTimer += seconds;
        if (repeatTimer >= held.threshold) {
            repeatTimer = 0.0f;
            (this->*held.operation)();
        }
        // The return skips the buttons after this one, so their presses are not taken in this
        // frame.
        return;
    }
    // With no button active, the timer is set back to 0.5, so the next press acts at once.
    repeatTimer = kIdleRepeatTimer;
}

// A buy needs the row's condition and room in both budgets. With fortSpent 9 of a fortBudget of
// 10, a minefield at 3 would reach 12, so it is refused.
void MenuPurchase::buyFortification(int& stock, int price, bool allowed)
{
    if (!allowed || fortSpent() + price > fortBudget() || spent() + price > budget())
        return;
    ++stock;
    fortSpent() += price;
    spent() += price;
}

// The stock never drops below 0. The refund is the price passed in; for pillboxes that is the
// current pillboxCost.
void MenuPurchase::sellFortification(int& stock, int price)
{
    if (stock < 1)
        return;
    --stock;
    fortSpent() -= price;
    spent() -= price;
}

void MenuPurchase::addMinefield() { buyFortification(obstacleStock(OBSTACLE_MINES), kMinefieldPrice, true); }
void MenuPurchase::removeMinefield() { sellFortification(obstacleStock(OBSTACLE_MINES), kMinefieldPrice); }
void MenuPurchase::addAntitankObstacle() { buyFortification(obstacleStock(OBSTACLE_AT), kAntitankPrice, true); }
void MenuPurchase::removeAntitankObstacle() { sellFortification(obstacleStock(OBSTACLE_AT), kAntitankPrice); }
void MenuPurchase::addWire() { buyFortification(obstacleStock(OBSTACLE_WIRE), kWirePrice, true); }
void MenuPurchase::removeWire() { sellFortification(obstacleStock(OBSTACLE_WIRE), kWirePrice); }

// The price of the army's MG pillbox type at the date; 0 when the army names none that
// the databases hold (no pillbox can be bought then).
int MenuPurchase::pillboxCost() const
{
    const Army* own = army();
    const int typeId = own ? own->MGPillboxUnitIDAt(world->year, world->month) : 0;
    // A type id of 0 or less, or one beyond the unit type table, gives 0.
    if (typeId <= 0 || typeId >= static_cast<int>(world->unitTypes.size()))
        return 0;
    const UnitType* type = world->unitTypes[static_cast<std::size_t>(typeId)].get();
    return type ? type->cost : 0;
}

void MenuPurchase::addPillbox()
{
    const int cost = pillboxCost();
    // A pillbox counts as one unit, so it also needs room under the unit limit. A cost of 0 blocks
    // the buy.
    buyFortification(pillboxes(), cost, cost > 0 && unitsFit(1));
}

void MenuPurchase::removePillbox() { sellFortification(pillboxes(), pillboxCost()); }

// The ammo is recomputed from the side's current free tubes.
void MenuPurchase::updateArtilleryStock() { world->updateArtilleryAmmo(side == PURCHASE_SIDE_A); }

void MenuPurchase::addArtillery()
{
    const ArtilleryPackage package = packageOf(army(), world->year, world->month);
    // Without an army, or with a zero-tube package, nothing is bought.
    if (package.tubes <= 0 || artySpent() + package.price > artyBudget() || spent() + package.price > budget())
        return;
    freeTubes() += package.tubes;
    updateArtilleryStock();
    artySpent() += package.price;
    spent() += package.price;
}

void MenuPurchase::removeArtillery()
{
    const ArtilleryPackage package = packageOf(army(), world->year, world->month);
    // A package is removed only when at least that many free tubes remain.
    if (package.tubes <= 0 || freeTubes() - package.tubes < 0)
        return;
    freeTubes() -= package.tubes;
    updateArtilleryStock();
    artySpent() -= package.price;
    spent() -= package.price;
}

// Each buy adds 40 mine rounds and one mine TRP for 240 points. It is allowed only when the army
// has mines at the date and both budgets have room.
void MenuPurchase::addScatterableMines()
{
    const Army* own = army();
    if (own == nullptr || !own->artyHasMinesAt(world->year, world->month) ||
        artySpent() + kScatterableMinesPrice > artyBudget() || spent() + kScatterableMinesPrice > budget())
        return;
    artilleryAmmo()[ARTY_AMMO_MINES] += kScatterableMineRounds;
    artilleryAmmo()[kMineTrpEntry] += 1;
    artySpent() += kScatterableMinesPrice;
    spent() += kScatterableMinesPrice;
}

void MenuPurchase::removeScatterableMines()
{
    const Army* own = army();
    if (own == nullptr || !own->artyHasMinesAt(world->year, world->month) ||
        artilleryAmmo()[ARTY_AMMO_MINES] - kScatterableMineRounds < 0)
        return;
    artilleryAmmo()[ARTY_AMMO_MINES] -= kScatterableMineRounds;
    artilleryAmmo()[kMineTrpEntry] -= 1;
    artySpent() -= kScatterableMinesPrice;
    spent() -= kScatterableMinesPrice;
}

// Only the HE, DPICM, smoke, illumination and TRP entries are rewritten here, so the scatterable
// mine rounds and their TRPs survive a recomputation.
void World::updateArtilleryAmmo(bool sideA)
{
    const Army* army = armyNumbered(*this, sideA ? armyA : armyB);
    if (army == nullptr)
        return;
    const int tubes = sideA ? freeTubesA : freeTubesB;
    std::array<int, 16>& ammo = sideA ? artilleryAmmoA : artilleryAmmoB;
    const int perTube = army->artyAmmoPerTubeAt(year, month);
    // Rounds are tubes x percent x per tube / 100 and never negative. For example, 12 tubes at 50%
    // and 30 rounds per tube give 180.
    const auto rounds = [&](int percent) { return std::max(tubes * percent * perTube / 100, 0); };
    ammo[ARTY_AMMO_HE] = rounds(army->artyHEPercentAt(year, month));
    ammo[ARTY_AMMO_DPICM] = rounds(army->artyDPICMPercentAt(year, month));
    ammo[ARTY_AMMO_SMOKE] = rounds(army->artySmokePercentAt(year, month));
    ammo[ARTY_AMMO_ILLUMINATION] = rounds(army->artyIlluminationPercentAt(year, month));
    const int packageTubes = army->artyTubeNumAt(year, month);
    // TRPs go by whole packages: 12 tubes in packages of 6, with 2 TRPs each, give 4. A zero-tube
    // package gives 0.
    ammo[kTrpEntry] = packageTubes != 0 ? tubes / packageTubes * army->artyTRPNumAt(year, month) : 0;
}

// The left column's lines share the heights of the fortification buttons; the right column's guns
// and mines lines share the heights of the artillery buttons.
void MenuPurchase::drawSupportPanel()
{
    World& w = *world;
    const int cx = w.windowWidth / 2;
    const int cy = w.windowHeight / 2;
    const auto line = [&w](const std::string& text, int x, int y) { w.drawText(w.font, text, x, y); };
    const int left = cx - 350;
    line(platform::format("%1: %2/%3", "Obstacles and forts", fortSpent(), fortBudget()), left, cy + 115);
    line(platform::format("%1: %2", "Minefields", obstacleStock(OBSTACLE_MINES)), left, cy + 140);
    line(platform::format("%1: %2", "Antitank", obstacleStock(OBSTACLE_AT)), left, cy + 155);
    line(platform::format("%1: %2", "Wire", obstacleStock(OBSTACLE_WIRE)), left, cy + 170);
    line(platform::format("%1: %2", "Pillboxes [MG]", pillboxes()), left, cy + 185);

    const Army* own = army();
    const int packageTubes = own ? own->artyTubeNumAt(w.year, w.month) : 0;
    const bool hasMines = own && own->artyHasMinesAt(w.year, w.month);
    std::array<int, 16>& ammo = artilleryAmmo();
    const int right = cx + 170;
    line(platform::format("%1: %2/%3", "Artillery", artySpent(), artyBudget()), right, cy + 115);
    const std::string guns = std::string("Guns") + platform::format(" (x%1)", packageTubes);
    const bool minesOnly = freeTubes() == 0 && ammo[ARTY_AMMO_MINES] > 0;
    // The number shown is the count of whole packages (free tubes / package tubes), or 0 when the
    // package has no tubes.
    w.drawTextColored(w.font, platform::format("%1: %2", guns, packageTubes != 0 ? freeTubes() / packageTubes : 0),
                      right, cy + 140, minesOnly ? kRed : kWhite);
    const std::array<int, 4> kinds{ARTY_AMMO_HE, ARTY_AMMO_DPICM, ARTY_AMMO_SMOKE, ARTY_AMMO_ILLUMINATION};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string name = artilleryAmmoShortName(kinds[i], w);
        line(platform::format("%1: %2", name, ammo[static_cast<std::size_t>(kinds[i])]), right,
             cy + 155 + 15 * static_cast<int>(i));
    }
    line(platform::format("%1: %2", "TRP", ammo[kTrpEntry]), right, cy + 215);
    // "NA" is shown when the army has no scatterable mines at the date.
    line(hasMines ? platform::format("%1: %2", "Scatt minefields", ammo[ARTY_AMMO_MINES])
                  : platform::format("%1: NA", "Scatt minefields"),
         right, cy + 245);
    line(platform::format("%1: %2", "TRP [M]", ammo[kMineTrpEntry]), right, cy + 260);
}
