// The automatic purchase of a side's force: fortifications and artillery by their shares of the budget, then formations and flights tab by tab under the composition rules, and what is left on more artillery.

#include "menus/auto_selection.h"

#include "database/army.h"
#include "database/database_words.h"
#include "database/formation_template.h"
#include "menus/battle_generator.h"
#include "menus/force_purchase.h"
#include "platform/random.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/obstacle.h"

#include <algorithm>

namespace {

// A sweep offers every tab one pick. After ten sweeps in a row with no pick, the first run of
// failures relaxes the rules and the second ends the purchase. The countdown goes from 10 to 0,
// and only the sweep that brings it to 0 acts.
constexpr int kSweepsWithoutPick = 10;

// The three parts of the Support tab's target.
enum SupportPart : int { SUPPORT_AA, SUPPORT_AT, SUPPORT_FIRE, SUPPORT_PARTS };

// The Support-tab part a group type counts toward, or -1 for any other type. With -1, countPick
// skips the support bookkeeping, and the Support tab refuses the formation while any part's target
// is still open.
int supportPartOf(int groupType)
{
    switch (groupType) {
    case GROUPTYPE_AA_STATIC:
    case GROUPTYPE_AA_MOBILE: return SUPPORT_AA;
    case GROUPTYPE_AT_STATIC:
    case GROUPTYPE_AT_MOBILE: return SUPPORT_AT;
    case GROUPTYPE_SUPPORT:
    case GROUPTYPE_MORTAR_STATIC:
    case GROUPTYPE_MORTAR_INF:
    case GROUPTYPE_MORTAR_MOBILE: return SUPPORT_FIRE;
    default: return -1;
    }
}

// What the side's role and force type allow: the infantry mortars, the mobile mortars,
// and (before relaxing) foot infantry and mechanised recon.
struct ForceTypeRules {
    bool mortarInfantry = true;
    bool mortarMobile = true;
    bool footInfantry = true;
    bool reconMechanised = true;
};

// A dynamic force allows everything. An attacker with an infantry force gets infantry mortars and
// foot infantry but neither mobile mortars nor mechanised recon; any other attacking force gets
// the reverse. A defender keeps both mortars and only swaps foot infantry for mechanised recon.
ForceTypeRules rulesFor(bool attacker, int forceType)
{
    if (forceType == FORCETYPE_DYNAMIC)
        return {};
    const bool infantry = forceType == FORCETYPE_INFANTRY;
    if (attacker)
        return infantry ? ForceTypeRules{true, false, true, false} : ForceTypeRules{false, true, false, true};
    return infantry ? ForceTypeRules{true, true, true, false} : ForceTypeRules{true, true, false, true};
}

class AutoSelection {
public:
    // Side A attacks in an advance or a meeting, side B in a meeting or a defence, so both sides
    // attack in a meeting. Anti-aircraft is wanted unless no side has air superiority or this side
    // holds it. Without an army the package price stays 0, and no artillery is bought.
    explicit AutoSelection(MenuPurchase& purchase)
        : purchase_(purchase), world_(*purchase.world), sideA_(purchase.side == PURCHASE_SIDE_A)
    {
        const int mission = world_.mission;
        attacker_ = sideA_ ? (mission == MISSION_ADVANCE || mission == MISSION_MEETING)
                           : (mission == MISSION_MEETING || mission == MISSION_DEFEND);
        rules_ = rulesFor(attacker_, sideA_ ? world_.forceTypeA : world_.forceTypeB);
        const int air = world_.battleGenerator ? world_.battleGenerator->airSuperiority : AIRSUP_BALANCED;
        wantsAntiAir_ = air != AIRSUP_NONE && air != (sideA_ ? AIRSUP_SIDE_A : AIRSUP_SIDE_B);
        if (const Army* army = purchase.army()) {
            packageTubes_ = army->artyTubeNumAt(world_.year, world_.month);
            packagePrice_ = packageTubes_ * army->artyCostPerTubeAt(world_.year, world_.month);
        }
    }

    void run()
    {
        readCategoryBudgets();
        // Example: category budgets summing to 6000, fort budget 1000 and artillery budget 3000
        // give a total of 10000, so the shares are 0.1 and 0.3. A budget of 5000 then gives 500 to
        // fortifications and 1500 to artillery. A zero total gives both shares 0.
        const float total = static_cast<float>(sumOf(categoryBudget_)) + static_cast<float>(purchase_.fortBudget()) +
                            static_cast<float>(purchase_.artyBudget());
        const float fortShare = total != 0.0f ? static_cast<float>(purchase_.fortBudget()) / total : 0.0f;
        const float artyShare = total != 0.0f ? static_cast<float>(purchase_.artyBudget()) / total : 0.0f;
        const float budget = static_cast<float>(purchase_.budget());
        buyFortifications(budget * fortShare);
        buyArtilleryPart(budget * artyShare);
        // Targets are set only after fortifications and artillery have spent, because they divide
        // what those purchases left.
        setTargets();
        sweep();
        // The rest of the budget buys whole artillery packages.
        buyArtillery(packagePrice_ > 0 ? (purchase_.budget() - purchase_.spent()) / packagePrice_ : 0);
    }

private:
    static int sumOf(const std::array<int, FORCE_CATEGORY_COUNT>& values)
    {
        int sum = 0;
        for (const int value : values)
            sum += value;
        return sum;
    }

    // Each tab is selected in turn. A tab with nothing available gets budget 0, so it gets no
    // share of the targets and never buys. The last tab stays selected afterward.
    void readCategoryBudgets()
    {
        for (int tab = 0; tab < FORCE_CATEGORY_COUNT; ++tab) {
            purchase_.selectTab(tab);
            categoryBudget_[static_cast<std::size_t>(tab)] =
                purchase_.available.empty() ? 0 : purchase_.categoryBudget()[static_cast<std::size_t>(tab)];
        }
    }

    // Obstacles in the proportions 1 : 1.5 : 3 of a quarter of the part, and as many MG
    // pillboxes as that quarter and the unit limit allow.
    void buyFortifications(float part)
    {
        // Example: a part of 400 gives n = 100, so mines 33, anti-tank 50 and wire 100, costing 99
        // + 100 + 100. Each obstacle kind and the pillboxes spend at most n, so the total never
        // exceeds 4n, which is at most the part.
        const int n = static_cast<int>(part * 0.25f);
        int& mines = purchase_.obstacleStock(OBSTACLE_MINES);
        int& antitank = purchase_.obstacleStock(OBSTACLE_AT);
        int& wire = purchase_.obstacleStock(OBSTACLE_WIRE);
        mines = n / 3;
        antitank = n / 2;
        wire = n;
        const int cost = purchase_.pillboxCost();
        int pillboxes = 0;
        // A pillbox cost of 0 buys none; without the cost check, the loop would be bounded only by
        // the unit limit.
        while (cost > 0 && purchase_.unitsFit(pillboxes + 1) && (pillboxes + 1) * cost <= n)
            ++pillboxes;
        purchase_.pillboxes() = pillboxes;
        const int spent = 3 * mines + 2 * antitank + wire + cost * pillboxes;
        purchase_.fortSpent() += spent;
        purchase_.spent() += spent;
    }

    void buyArtilleryPart(float part)
    {
        const int packages = packagePrice_ > 0 ? static_cast<int>(part / static_cast<float>(packagePrice_)) : 0;
        // This assigns rather than adds, so it replaces the tube count, while buyArtillery later
        // adds to it. updateArtilleryAmmo follows each change to the tube count.
        purchase_.freeTubes() = packages * packageTubes_;
        world_.updateArtilleryAmmo(sideA_);
        purchase_.artySpent() += packages * packagePrice_;
        purchase_.spent() += packages * packagePrice_;
    }

    void buyArtillery(int packages)
    {
        purchase_.freeTubes() += packages * packageTubes_;
        world_.updateArtilleryAmmo(sideA_);
        purchase_.artySpent() += packages * packagePrice_;
        purchase_.spent() += packages * packagePrice_;
    }

    void setTargets()
    {
        // The rest is shared out in proportion to the tab budgets. Example: a rest of 3000 over
        // tab budgets of 1000 and 2000 gives targets of 1000 and 2000. Support is then split
        // 40/40/20 across anti-aircraft, anti-tank and fire support when anti-aircraft is wanted,
        // else 0/65/35, which leaves anti-aircraft closed from the start.
        const float rest = static_cast<float>(purchase_.budget() - purchase_.artySpent() - purchase_.fortSpent());
        const int sum = sumOf(categoryBudget_);
        for (std::size_t i = 0; i < target_.size(); ++i)
            target_[i] = sum != 0 ? rest * static_cast<float>(categoryBudget_[i]) / static_cast<float>(sum) : 0.0f;
        const float support = target_[FORCE_CATEGORY_SUPPORT];
        if (wantsAntiAir_)
            supportTarget_ = {0.4f * support, 0.4f * support, 0.2f * support};
        else
            supportTarget_ = {0.0f, 0.65f * support, 0.35f * support};
    }

    void sweep()
    {
        int countdown = kSweepsWithoutPick;
        for (;;) {
            bool picked = false;
            for (int tab = 0; tab < FORCE_CATEGORY_COUNT; ++tab)
                picked = sweepTab(tab) || picked;
            if (picked) {
                countdown = kSweepsWithoutPick;
                continue;
            }
            if (--countdown > 0)
                continue;
            if (relaxed_)
                return;
            relaxed_ = true;
            countdown = kSweepsWithoutPick;
            // Relaxing lifts the tab targets, the foot-infantry and mechanised-recon rules and the
            // order of support parts. It keeps the budgets, the company and static-type bans, the
            // HQ rule, the mortar rules and the anti-aircraft rule.
            supportTarget_ = {0.0f, 0.0f, 0.0f};
        }
    }

    bool sweepTab(int tab)
    {
        purchase_.selectTab(tab);
        const bool flights = purchase_.listKind == PURCHASE_LIST_FLIGHTS;
        std::vector<int>& candidates = purchase_.candidates;
        candidates.clear();
        for (const int entry : purchase_.available) {
            if (flights ? flightPasses(entry) : formationPasses(entry, tab))
                candidates.push_back(entry);
        }
        // If any HQ qualifies, only HQs stay, so an HQ is bought as soon as its formations have
        // earned it.
        if (!flights && std::any_of(candidates.begin(), candidates.end(), [this](int e) { return isHq(e); }))
            std::erase_if(candidates, [this](int e) { return !isHq(e); });
        if (candidates.empty()) {
            // When nothing fits the Support tab, the first open part is closed, letting the next
            // part take its turn. Example: no anti-aircraft fits, so its target goes to 0 and
            // anti-tank leads from the next sweep.
            if (tab == FORCE_CATEGORY_SUPPORT) {
                const auto open = std::find_if(supportTarget_.begin(), supportTarget_.end(), [](float t) { return t != 0.0f; });
                if (open != supportTarget_.end())
                    *open = 0.0f;
            }
            return false;
        }
        const int entry = candidates[static_cast<std::size_t>(platform::rand()) % candidates.size()];
        const int value = purchase_.entryValue(entry, flights);
        purchase_.takeEntry(entry, flights);
        if (!flights)
            countPick(*purchase_.formationTemplateOf(entry), value);
        return true;
    }

    bool isHq(int entry) const
    {
        const FormationTemplate* formation = purchase_.formationTemplateOf(entry);
        return formation && (formation->isInfantryHQ || formation->isVehicleHQ);
    }

    void countPick(const FormationTemplate& formation, int value)
    {
        // A company weighs 3 and a platoon 1. Each HQ takes 3 back, with a floor of 0. Example:
        // three foot platoons, or one foot company, allow one infantry HQ, after which the count
        // is back at 0.
        const int weight = formation.isCompany ? 3 : 1;
        switch (formation.type) {
        case GROUPTYPE_INF_FOOT: infantry_ += weight; break;
        case GROUPTYPE_INF_MECH: mechanised_ += weight; break;
        case GROUPTYPE_TANK: tanks_ += weight; break;
        case GROUPTYPE_HQ_INF: infantry_ = std::max(infantry_ - 3, 0); break;
        case GROUPTYPE_HQ_MECH: mechanised_ = std::max(mechanised_ - 3, 0); break;
        case GROUPTYPE_HQ_TANK: tanks_ = std::max(tanks_ - 3, 0); break;
        default: break;
        }
        const int part = supportPartOf(formation.type);
        // Spending counts only while the part is open. Once it reaches the target, the part closes
        // and the next one leads the Support tab.
        if (part < 0 || supportTarget_[static_cast<std::size_t>(part)] == 0.0f)
            return;
        float& spent = supportSpent_[static_cast<std::size_t>(part)];
        spent += static_cast<float>(value);
        if (spent >= supportTarget_[static_cast<std::size_t>(part)])
            supportTarget_[static_cast<std::size_t>(part)] = 0.0f;
    }

    // Within the tab's and the whole budget, and (until relaxed) the tab's target.
    bool withinBudgets(int tab, int value) const
    {
        const std::size_t i = static_cast<std::size_t>(tab);
        const int spentInTab = purchase_.categorySpent()[i];
        // Three checks apply: the tab's budget, the whole budget, and, until relaxed, the tab's
        // target.
        return spentInTab + value <= categoryBudget_[i] && purchase_.spent() + value <= purchase_.budget() &&
               (relaxed_ || static_cast<float>(spentInTab + value) <= target_[i]);
    }

    bool flightPasses(int entry) const
    {
        return purchase_.canAddFlight() && withinBudgets(FORCE_CATEGORY_AIR, purchase_.entryValue(entry, true));
    }

    bool formationPasses(int entry, int tab) const
    {
        const FormationTemplate* formation = purchase_.formationTemplateOf(entry);
        if (!formation || !purchase_.unitsFit(formation->unitCount) || !purchase_.canAddFormation())
            return false;
        const int value = purchase_.entryValue(entry, false);
        if (!withinBudgets(tab, value))
            return false;
        const int type = formation->type;
        // Defenders never buy companies. Attackers never buy static anti-tank, support or static
        // mortar groups.
        if (!attacker_ && formation->isCompany)
            return false;
        if (attacker_ &&
            (type == GROUPTYPE_AT_STATIC || type == GROUPTYPE_SUPPORT || type == GROUPTYPE_MORTAR_STATIC))
            return false;
        if ((type == GROUPTYPE_HQ_INF && infantry_ < 3) || (type == GROUPTYPE_HQ_MECH && mechanised_ < 3) ||
            (type == GROUPTYPE_HQ_TANK && tanks_ < 3))
            return false;
        if ((type == GROUPTYPE_MORTAR_INF && !rules_.mortarInfantry) ||
            (type == GROUPTYPE_MORTAR_MOBILE && !rules_.mortarMobile))
            return false;
        const int part = supportPartOf(type);
        if (part == SUPPORT_AA && !wantsAntiAir_)
            return false;
        if (relaxed_)
            return true;
        if ((type == GROUPTYPE_INF_FOOT && !rules_.footInfantry) ||
            (type == GROUPTYPE_RECON_MECH && !rules_.reconMechanised))
            return false;
        if (tab != FORCE_CATEGORY_SUPPORT)
            return true;
        // The Support tab fills anti-aircraft, then anti-tank, then fire support.
        for (int p = 0; p < SUPPORT_PARTS; ++p) {
            const float target = supportTarget_[static_cast<std::size_t>(p)];
            if (target != 0.0f)
                return part == p && static_cast<float>(value) + supportSpent_[static_cast<std::size_t>(p)] <= target;
        }
        return true;
    }

    MenuPurchase& purchase_;
    World& world_;
    bool sideA_;
    bool attacker_ = false;
    bool wantsAntiAir_ = true;
    bool relaxed_ = false;
    ForceTypeRules rules_;
    int packageTubes_ = 0;
    int packagePrice_ = 0;
    std::array<int, FORCE_CATEGORY_COUNT> categoryBudget_{};
    std::array<float, FORCE_CATEGORY_COUNT> target_{};
    // A target of 0 marks the part as closed. The targets are only ever lowered to 0, by
    // countPick, by an empty Support sweep, or by relaxing.
    std::array<float, SUPPORT_PARTS> supportTarget_{};
    std::array<float, SUPPORT_PARTS> supportSpent_{};
    // Weight earned toward the HQ of each kind. Three points are needed before that HQ may be
    // bought.
    int infantry_ = 0;
    int mechanised_ = 0;
    int tanks_ = 0;
};

}  // namespace

void autoSelectForces(MenuPurchase& purchase)
{
    // Without a world nothing is bought.
    if (!purchase.world)
        return;
    AutoSelection(purchase).run();
}
