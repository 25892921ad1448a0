// The force purchase screen's operations: tabs, budgets and limits, entries taken and dropped, paging, and both sides' forces committed.
#include "menus/force_purchase.h"

#include "database/army.h"
#include "database/database_words.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "formations/roster_formation.h"
#include "menus/auto_selection.h"
#include "menus/battle_generator.h"
#include "menus/force_mix.h"
#include "menus/menu_drawing.h"
#include "platform/input.h"
#include "screen/gui_helpers.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <algorithm>
#include <functional>

namespace {

// The category is both the force category the tab selects and the tab's index in tabButtons, so
// the array order here matters only for placement, not for lookup.
struct TabButton {
    const char* caption;
    int left;
    int category;
};

// Left to right above the lists; each 120 x 30.
constexpr std::array<TabButton, FORCE_CATEGORY_COUNT> kTabs{{
    {"Recon", -370, FORCE_CATEGORY_RECON},
    {"Infantry", -250, FORCE_CATEGORY_INFANTRY},
    {"Mech", -130, FORCE_CATEGORY_MECH},
    {"Armor", -10, FORCE_CATEGORY_ARMOR},
    {"Support", 110, FORCE_CATEGORY_SUPPORT},
    {"Air", 230, FORCE_CATEGORY_AIR},
}};

// Non-empty unit slots up to the first empty one.
int memberCount(const FormationTemplate& formationTemplate)
{
    // Counting stops at the first empty slot, so slots {12, 7, 0, 9} give 2; a filled slot after
    // an empty one is never counted.
    const auto end = std::find(formationTemplate.unitTypes.begin(), formationTemplate.unitTypes.end(), 0);
    return static_cast<int>(end - formationTemplate.unitTypes.begin());
}

// Moves the list's first row to its last page.
void pageToEnd(PurchaseListBox& box, int size)
{
    // Advances by whole pages, so a list that starts at row 0 stays page-aligned. With 10 visible
    // rows and 23 entries, firstRow goes 0, 10, 20 and stops, since 30 is not below 23; rows 20 to
    // 22 then show.
    while (box.firstRow + box.visibleRows < size)
        box.firstRow += box.visibleRows;
}

}  // namespace

// The HQ group types fall into the category of the arm they lead. Every other group type gives -1:
// canTakeEntry refuses it and selectTab lists it under no formation tab.
int forceCategoryOfGroupType(int groupType)
{
    switch (groupType) {
    case GROUPTYPE_RECON_MECH:
    case GROUPTYPE_RECON_INF: return FORCE_CATEGORY_RECON;
    case GROUPTYPE_INF_FOOT:
    case GROUPTYPE_HQ_INF: return FORCE_CATEGORY_INFANTRY;
    case GROUPTYPE_INF_MECH:
    case GROUPTYPE_HQ_MECH: return FORCE_CATEGORY_MECH;
    case GROUPTYPE_TANK:
    case GROUPTYPE_HQ_TANK: return FORCE_CATEGORY_ARMOR;
    case GROUPTYPE_AA_STATIC:
    case GROUPTYPE_AA_MOBILE:
    case GROUPTYPE_AT_STATIC:
    case GROUPTYPE_AT_MOBILE:
    case GROUPTYPE_SUPPORT:
    case GROUPTYPE_MORTAR_STATIC:
    case GROUPTYPE_MORTAR_INF:
    case GROUPTYPE_MORTAR_MOBILE: return FORCE_CATEGORY_SUPPORT;
    default: return -1;
    }
}

// Every position here is an offset from the window's centre, so the layout follows the window size
// given to World at construction.
MenuPurchase::MenuPurchase(World& owner) : world(&owner), gui(owner.gui.get())
{
    const int cx = owner.windowWidth / 2;
    const int cy = owner.windowHeight / 2;
    mainMenuPos = {cx - 135, cy + 250};
    donePos = {cx + 15, cy + 250};
    const auto listBox = [](int x1, int y1, int x2, int y2) {
        PurchaseListBox box{x1, y1, x2, y2};
        // Rows that do not fit whole are dropped by the integer division. All three boxes are 300
        // tall, so a row height of 20 would give 15 visible rows.
        box.visibleRows = (y2 - y1) / box.rowHeight;
        return box;
    };
    availableBox = listBox(cx - 365, cy - 200, cx - 165, cy + 100);
    infoBox = listBox(cx - 115, cy - 200, cx + 100, cy + 100);
    selectedBox = listBox(cx + 150, cy - 200, cx + 350, cy + 100);
    categoryColors = {menuColour(200, 150, 200, 255), menuColour(200, 150, 255, 255), menuColour(200, 200, 150, 255),
                      menuColour(150, 200, 200, 255), menuColour(150, 255, 255, 255), menuColour(150, 255, 150, 255)};
    // Each side's units, including its pillboxes and fortifications, must fit within this cap (see
    // unitCount); for example, 450 path slots give a cap of 200.
    unitCap = (owner.pathSlotCount - 50) / 2;
    // buildButtons reads world and gui through the helpers, so it must run after the initialiser
    // list has set them; hide() then leaves every button hidden until open().
    buildButtons();
    repeatTimer = 0.5f;
    hide();
}

void MenuPurchase::buildButtons()
{
    World& owner = *world;
    const int cx = owner.windowWidth / 2;
    const int cy = owner.windowHeight / 2;
    // The rect is relative to the window's centre and is shifted to screen coordinates before the
    // button is created; each handler captures this, so the buttons must not outlive the object.
    const auto button = [&owner, cx, cy](platform::Rect r, const char* caption, const char* cssClass,
                                         std::function<void()> handler) {
        platform::PushButton* made =
            createPushButton(owner, {cx + r.left, cy + r.top, cx + r.right, cy + r.bottom}, caption);
        setCssClass(*made, cssClass);
        made->setClickHandler(std::move(handler));
        return made;
    };
    mainMenuButton = button({-135, 250, -15, 280}, "Main Menu", "button7", [this] { onMainMenu(); });
    doneButton = button({15, 250, 135, 280}, "Done", "button7", [this] { onDone(); });
    // Tabs are stored by their category, not by their position in kTabs, so
    // tabButtons[FORCE_CATEGORY_AIR] is always the air tab.
    for (const TabButton& tab : kTabs) {
        tabButtons[static_cast<std::size_t>(tab.category)] =
            button({tab.left, -250, tab.left + 120, -220}, tab.caption, "button7",
                   [this, category = tab.category] { selectTab(category); });
    }
    buildSupportButtons();
    selectedUpButton = button({105, 30, 145, 60}, "Up", "button9", [this] { onSelectedUp(); });
    selectedDownButton = button({105, 60, 145, 90}, "Down", "button9", [this] { onSelectedDown(); });
    availableUpButton = button({-163, 30, -123, 60}, "Up", "button9", [this] { onAvailableUp(); });
    availableDownButton = button({-163, 60, -123, 90}, "Down", "button9", [this] { onAvailableDown(); });
}

// Resets the whole screen for a new purchase, side A first. The budgets are stored before
// splitBudget, which derives every sub-budget from them. side and listKind are set before
// selectTab, which lists the current side's army.
void MenuPurchase::open(int newSelectionA, int newSelectionB, int newBudgetA, int newBudgetB)
{
    // The committed lists are cleared too, so forces committed on an earlier visit never carry
    // into this one.
    for (std::vector<int>* list : {&available, &selected, &candidates, &committedFormationsA, &committedFlightsA,
                                   &committedFormationsB, &committedFlightsB})
        list->clear();
    selectedIsFlight.clear();
    availableBox.firstRow = 0;
    infoBox.firstRow = 0;
    selectedBox.firstRow = 0;
    updateScrollButtons();
    listKind = PURCHASE_LIST_FORMATIONS;
    side = PURCHASE_SIDE_A;
    selectionA = newSelectionA;
    selectionB = newSelectionB;
    spentA = 0;
    spentB = 0;
    // Both fortification budgets are zeroed because splitBudget sets at most one of them; without
    // this, a budget from a previous visit would survive.
    fortSpentA = 0;
    fortBudgetA = 0;
    fortSpentB = 0;
    fortBudgetB = 0;
    artySpentA = 0;
    artySpentB = 0;
    budgetA = newBudgetA;
    budgetB = newBudgetB;
    splitBudget();
    setShown(mainMenuButton, true);
    setShown(doneButton, true);
    for (platform::PushButton* tab : tabButtons)
        setShown(tab, true);
    // Side A gets fortification buttons only when it defends a fortified position; onDone makes
    // the same choice for side B when the mission is an advance.
    showFortificationButtons(world->defence == DEFENCE_FORTIFIED && world->mission == MISSION_DEFEND);
    for (platform::PushButton* button : artilleryButtons) {
        setShown(button, true);
        button->takePress();  // a press left over from the last visit is forgotten
    }
    selectTab(FORCE_CATEGORY_RECON);
    showPhotos = 0;
    previewTypeId = -1;
    repeatTimer = 0.5f;
}

void MenuPurchase::hide()
{
    for (platform::PushButton* button : {mainMenuButton, doneButton, selectedUpButton, selectedDownButton,
                                         availableUpButton, availableDownButton})
        setShown(button, false);
    for (platform::PushButton* button : tabButtons)
        setShown(button, false);
    for (platform::PushButton* button : fortificationButtons)
        setShown(button, false);
    for (platform::PushButton* button : artilleryButtons)
        setShown(button, false);
    freePreview();
}

// Assigning default sprites releases the preview images; hide() calls this, so leaving the screen
// frees them.
void MenuPurchase::freePreview()
{
    previewPhoto = platform::Sprite();
    previewBody = platform::Sprite();
    previewTop = platform::Sprite();
}

// Derives each side's sub-budgets from budgetA and budgetB. The defending side gets a tenth for
// fortifications, and each side gets half for artillery. Each category budget is that side's share
// times its budget, truncated: a share of 0.25 of 20000 gives 5000. Category spending restarts at
// zero, but spentA and spentB are left as they are.
void MenuPurchase::splitBudget()
{
    const World& w = *world;
    if (w.defence == DEFENCE_FORTIFIED) {
        if (w.mission == MISSION_DEFEND)
            fortBudgetA = budgetA / 10;
        else if (w.mission == MISSION_ADVANCE)
            fortBudgetB = budgetB / 10;
    }
    artyBudgetA = budgetA / 2;
    artyBudgetB = budgetB / 2;
    categorySpentA.fill(0);
    categorySpentB.fill(0);
    const MenuDifficulty& mix = *w.menuDifficulty;
    for (std::size_t i = 0; i < categoryBudgetA.size(); ++i) {
        categoryBudgetA[i] = static_cast<int>(mix.sharesA[i] * static_cast<float>(budgetA));
        categoryBudgetB[i] = static_cast<int>(mix.sharesB[i] * static_cast<float>(budgetB));
    }
    // Air superiority to side B, or to neither side, zeroes side A's air budget, and the mirror
    // case zeroes side B's. Any other value leaves both air budgets as computed.
    const int airSuperiority = w.battleGenerator->airSuperiority;
    if (airSuperiority == AIRSUP_SIDE_B || airSuperiority == AIRSUP_NONE)
        categoryBudgetA[FORCE_CATEGORY_AIR] = 0;
    if (airSuperiority == AIRSUP_SIDE_A || airSuperiority == AIRSUP_NONE)
        categoryBudgetB[FORCE_CATEGORY_AIR] = 0;
}

// Picks the army of the side now being bought for; this can be null, and every caller checks for
// that.
const Army* MenuPurchase::army() const
{
    return armyNumbered(*world, side == PURCHASE_SIDE_A ? world->armyA : world->armyB);
}

// Returns null for a missing army or an index outside 0..kArmyForceEntries-1, so callers need only
// one null check.
const ArmyForceEntry* MenuPurchase::armyEntry(int entry, bool isFlight) const
{
    const Army* own = army();
    if (own == nullptr || entry < 0 || entry >= kArmyForceEntries)
        return nullptr;
    return &(isFlight ? own->flights : own->formations)[static_cast<std::size_t>(entry)];
}

// A templateId of 0 or one past the end of the template table yields null; an id of 0 also marks
// the end of the army's entries in selectTab.
const FormationTemplate* MenuPurchase::formationTemplateOf(int entry) const
{
    const ArmyForceEntry* record = armyEntry(entry, false);
    if (record == nullptr || record->templateId <= 0 ||
        record->templateId >= static_cast<int>(world->formationTemplates.size()))
        return nullptr;
    return world->formationTemplates[static_cast<std::size_t>(record->templateId)].get();
}

const FlightTemplate* MenuPurchase::flightTemplateOf(int entry) const
{
    const ArmyForceEntry* record = armyEntry(entry, true);
    if (record == nullptr || record->templateId <= 0 ||
        record->templateId >= static_cast<int>(world->flightTemplates.size()))
        return nullptr;
    return world->flightTemplates[static_cast<std::size_t>(record->templateId)].get();
}

// The value depends on the army's morale and training at the world's current year and month.
// dropSelected recomputes it instead of storing it, so the refund matches what takeEntry charged
// as long as the side and the date are unchanged. A missing army or template gives 0.
int MenuPurchase::entryValue(int entry, bool isFlight) const
{
    const Army* own = army();
    if (own == nullptr)
        return 0;
    const float morale = own->moraleAt(world->year, world->month);
    const float training = own->trainingAt(world->year, world->month);
    if (isFlight) {
        const FlightTemplate* flight = flightTemplateOf(entry);
        return flight ? flight->valueWith(morale, training) : 0;
    }
    const FormationTemplate* formation = formationTemplateOf(entry);
    return formation ? formation->valueWith(morale, training) : 0;
}

int MenuPurchase::entryCategory(int entry, bool isFlight) const
{
    if (isFlight)
        return FORCE_CATEGORY_AIR;
    const FormationTemplate* formation = formationTemplateOf(entry);
    return formation ? forceCategoryOfGroupType(formation->type) : -1;
}

// Rebuilds the available list for the tab from the current side's army and clears any highlight.
// Entries stop at the first templateId of 0, and entries not available at the current date are
// skipped. The air tab lists every flight with a valid template; the other tabs list formations
// whose group type maps to the tab.
void MenuPurchase::selectTab(int category)
{
    highlightIndex = -1;
    highlightInSelected = 0;
    available.clear();
    availableBox.firstRow = 0;
    infoBox.firstRow = 0;
    updateScrollButtons();
    currentTab = category;
    for (std::size_t tab = 0; tab < tabButtons.size(); ++tab)
        setPushed(tabButtons[tab], static_cast<int>(tab) == category);
    const Army* own = army();
    if (own == nullptr)
        return;
    const bool flights = category == FORCE_CATEGORY_AIR;
    listKind = flights ? PURCHASE_LIST_FLIGHTS : PURCHASE_LIST_FORMATIONS;
    const auto& entries = flights ? own->flights : own->formations;
    for (int i = 0; i < kArmyForceEntries; ++i) {
        const ArmyForceEntry& entry = entries[static_cast<std::size_t>(i)];
        if (entry.templateId == 0)
            break;
        if (!entry.isAvailableAt(world->year, world->month))
            continue;
        const bool inTab = flights ? flightTemplateOf(i) != nullptr : entryCategory(i, false) == category;
        if (inTab)
            available.push_back(i);
    }
    updateScrollButtons();
}

// selectedIsFlight runs parallel to selected, one flag per entry, so the flight count is the
// number of true flags.
int MenuPurchase::selectedFlightCount() const
{
    return static_cast<int>(std::count(selectedIsFlight.begin(), selectedIsFlight.end(), true));
}

int MenuPurchase::selectedFormationCount() const
{
    return static_cast<int>(selected.size()) - selectedFlightCount();
}

bool MenuPurchase::canAddFormation() const { return selectedFormationCount() < PURCHASE_MAX_FORMATIONS; }

bool MenuPurchase::canAddFlight() const { return selectedFlightCount() < PURCHASE_MAX_FLIGHTS; }

// Starts from the side's pillboxes and fortifications and adds the member count of each selected
// formation; flights add no units.
int MenuPurchase::unitCount() const
{
    const World& w = *world;
    int count = side == PURCHASE_SIDE_A ? w.pillboxCountA + w.fortificationCountA : w.pillboxCountB + w.fortificationCountB;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (selectedIsFlight[i])
            continue;
        if (const FormationTemplate* formation = formationTemplateOf(selected[i]))
            count += memberCount(*formation);
    }
    return count;
}

bool MenuPurchase::unitsFit(int n) const { return unitCount() + n <= unitCap; }

// Checks, in order: a known category, the flight or formation cap, whether the units fit, then
// both the category budget and the overall budget. With 4200 of a 5000 category budget spent, an
// entry worth 900 is refused even if the overall budget would allow it.
bool MenuPurchase::canTakeEntry(int entry, bool isFlight) const
{
    const int category = entryCategory(entry, isFlight);
    if (category < 0)
        return false;
    if (isFlight) {
        if (!canAddFlight())
            return false;
    } else {
        const FormationTemplate* formation = formationTemplateOf(entry);
        if (formation == nullptr || !unitsFit(formation->unitCount) || !canAddFormation())
            return false;
    }
    const int value = entryValue(entry, isFlight);
    return categorySpent()[static_cast<std::size_t>(category)] + value <=
               categoryBudget()[static_cast<std::size_t>(category)] &&
           spent() + value <= budget();
}

// On success, selected pages to its end so the new entry is on screen.
bool MenuPurchase::takeEntry(int entry, bool isFlight)
{
    if (!canTakeEntry(entry, isFlight))
        return false;
    const int value = entryValue(entry, isFlight);
    selected.push_back(entry);
    selectedIsFlight.push_back(isFlight);
    spent() += value;
    categorySpent()[static_cast<std::size_t>(entryCategory(entry, isFlight))] += value;
    pageToEnd(selectedBox, static_cast<int>(selected.size()));
    updateScrollButtons();
    return true;
}

// Refunds the entry to both the overall and the category spending, then removes it from both
// parallel vectors. The highlight is clamped to the new last entry, and the box pages until it is
// visible. With 10 visible rows and 11 entries, dropping entry 10 leaves highlight 9, and firstRow
// moves from 10 back to 0.
void MenuPurchase::dropSelected(int position)
{
    if (position < 0 || position >= static_cast<int>(selected.size()))
        return;
    const std::size_t at = static_cast<std::size_t>(position);
    const int entry = selected[at];
    const bool isFlight = selectedIsFlight[at];
    const int value = entryValue(entry, isFlight);
    const int category = entryCategory(entry, isFlight);
    spent() -= value;
    if (category >= 0)
        categorySpent()[static_cast<std::size_t>(category)] -= value;
    selected.erase(selected.begin() + position);
    selectedIsFlight.erase(selectedIsFlight.begin() + position);
    const int size = static_cast<int>(selected.size());
    if (highlightIndex >= size)
        highlightIndex = size - 1;
    if (highlightIndex >= 0) {
        while (selectedBox.firstRow + selectedBox.visibleRows < highlightIndex + 1)
            selectedBox.firstRow += selectedBox.visibleRows;
        while (selectedBox.firstRow >= highlightIndex + 1)
            selectedBox.firstRow = std::max(selectedBox.firstRow - selectedBox.visibleRows, 0);
    }
    updateScrollButtons();
}

// A left release on an entry that is not highlighted only highlights it; a right release,
// or a left one on the highlighted entry, takes it (sells it in the selected list).
void MenuPurchase::takeOrHighlight(PurchaseListBox& box, bool inSelected, int button)
{
    const std::vector<int>& entries = inSelected ? selected : available;
    // Rows are counted from 1 within the box, so row 1 of a box whose firstRow is 10 is entry 10.
    const int row = box.rowAt(world->mouseY);
    if (row > box.visibleRows)
        return;
    const int index = box.firstRow + row - 1;
    if (index >= static_cast<int>(entries.size()))
        return;
    // A highlight counts only in the same list: the same index in the other list is treated as a
    // fresh highlight.
    const bool wasHighlighted = highlightIndex == index && (highlightInSelected != 0) == inSelected;
    highlightIndex = index;
    highlightInSelected = inSelected ? 1 : 0;
    if (!wasHighlighted && button == platform::MOUSE_LEFT)
        return;
    if (inSelected)
        dropSelected(index);
    else
        takeEntry(available[static_cast<std::size_t>(index)], listKind == PURCHASE_LIST_FLIGHTS);
}

// Only left and right releases act, and any release clears the preview type. A click on a row of
// the info box toggles the photos, but only while an entry is highlighted.
void MenuPurchase::onMouseUp(const platform::InputEvent& event)
{
    if (event.id != platform::MOUSE_LEFT && event.id != platform::MOUSE_RIGHT)
        return;
    previewTypeId = -1;
    const int x = world->mouseX;
    const int y = world->mouseY;
    if (availableBox.contains(x, y)) {
        takeOrHighlight(availableBox, false, event.id);
    } else if (selectedBox.contains(x, y)) {
        takeOrHighlight(selectedBox, true, event.id);
    } else if (infoBox.contains(x, y) && highlightIndex >= 0) {
        if (infoBox.rowAt(y) <= infoBox.visibleRows)
            showPhotos = showPhotos ? 0 : 1;
    }
}

void MenuPurchase::onAvailableUp()
{
    // Moves back one page, but never above the first row.
    availableBox.firstRow = std::max(availableBox.firstRow - availableBox.visibleRows, 0);
    updateScrollButtons();
}

void MenuPurchase::onAvailableDown()
{
    // Moves forward one page only while entries remain below the current page.
    if (availableBox.firstRow + availableBox.visibleRows < static_cast<int>(available.size()))
        availableBox.firstRow += availableBox.visibleRows;
    updateScrollButtons();
}

void MenuPurchase::onSelectedUp()
{
    selectedBox.firstRow = std::max(selectedBox.firstRow - selectedBox.visibleRows, 0);
    updateScrollButtons();
}

void MenuPurchase::onSelectedDown()
{
    if (selectedBox.firstRow + selectedBox.visibleRows < static_cast<int>(selected.size()))
        selectedBox.firstRow += selectedBox.visibleRows;
    updateScrollButtons();
}

// Hides all four scroll buttons, then shows only those that can move their list, so an empty or
// single-page list shows none.
void MenuPurchase::updateScrollButtons()
{
    for (platform::PushButton* button : {selectedUpButton, selectedDownButton, availableUpButton, availableDownButton})
        setShown(button, false);
    if (availableBox.firstRow + availableBox.visibleRows < static_cast<int>(available.size()))
        setShown(availableDownButton, true);
    if (availableBox.firstRow > 0)
        setShown(availableUpButton, true);
    if (selectedBox.firstRow + selectedBox.visibleRows < static_cast<int>(selected.size()))
        setShown(selectedDownButton, true);
    if (selectedBox.firstRow > 0)
        setShown(selectedUpButton, true);
}

bool MenuPurchase::hasSelectedFormation() const { return selectedFormationCount() > 0; }

// The selected entries go to the side's committed lists; the lists start empty again.
void MenuPurchase::finishSide()
{
    // Writes to the committed lists of the current side, so it must run before onDone switches the
    // side.
    std::vector<int>& formations = side == PURCHASE_SIDE_A ? committedFormationsA : committedFormationsB;
    std::vector<int>& flights = side == PURCHASE_SIDE_A ? committedFlightsA : committedFlightsB;
    for (std::size_t i = 0; i < selected.size(); ++i)
        (selectedIsFlight[i] ? flights : formations).push_back(selected[i]);
    available.clear();
    selected.clear();
    selectedIsFlight.clear();
    candidates.clear();
    availableBox.firstRow = 0;
    infoBox.firstRow = 0;
    selectedBox.firstRow = 0;
    updateScrollButtons();
}

// Does nothing until at least one formation is selected. Side A's pick is committed first. Side B
// is then bought by the player when its selection is manual; otherwise it is filled by
// autoSelectForces and committed at once. A press on side B commits both sides.
void MenuPurchase::onDone()
{
    if (!hasSelectedFormation())
        return;
    if (side == PURCHASE_SIDE_A) {
        finishSide();
        side = PURCHASE_SIDE_B;
        World& w = *world;
        // For a dynamic side A, the budget becomes exactly what it spent, so commitForces records
        // a share of 1.0 for side A. Side B's budget is then derived from that spending and the
        // modifier, and all sub-budgets are split again.
        if (w.forceTypeA == FORCETYPE_DYNAMIC) {
            budgetA = spentA;
            budgetB = opponentBudgetFor(w, spentA, w.menuDifficulty->aiForceModifier);
            splitBudget();
        }
        showFortificationButtons(w.defence == DEFENCE_FORTIFIED && w.mission == MISSION_ADVANCE);
        selectTab(FORCE_CATEGORY_RECON);
        if (selectionB == SELECTION_MANUAL)
            return;
        w.showProgressText("Selecting forces (Opponent)...");
        autoSelectForces(*this);
        // A budget that admits no formation leaves side B to the player.
        if (!hasSelectedFormation())
            return;
    }
    finishSide();
    commitForces(*this);
}

// hide() runs first, so the preview sprites are freed before the main menu takes over.
void MenuPurchase::onMainMenu()
{
    hide();
    world->nextScreen = SCREEN_MAIN_MENU;
    world->showMainMenu();
}

namespace {

// A roster without a free entry takes no further formation.
void fillRoster(World& world, const Army* army, const std::vector<int>& entries, int side, Roster& roster)
{
    // Entries are formation indices into the army; filling stops at the first formation the roster
    // refuses, and later entries are dropped.
    if (army == nullptr)
        return;
    for (const int entry : entries) {
        const int templateId = army->formations[static_cast<std::size_t>(entry)].templateId;
        if (!addToRoster(roster, std::make_unique<RosterFormation>(world, templateId, side)))
            return;
    }
}

// Each flight takes the first zero slot, so sorties already in the array are kept; once all 50
// slots are filled, the remaining flights are dropped.
void fillAirSorties(const Army* army, const std::vector<int>& entries, std::array<int, 50>& sorties)
{
    if (army == nullptr)
        return;
    for (const int entry : entries) {
        const auto slot = std::find(sorties.begin(), sorties.end(), 0);
        if (slot == sorties.end())
            return;
        *slot = army->flights[static_cast<std::size_t>(entry)].templateId;
    }
}

// Spending 15000 of a 20000 budget gives 0.75; a zero budget counts as fully used, 1.0, rather
// than dividing by zero.
float shareOf(int spent, int budget)
{
    return budget != 0 ? static_cast<float>(spent) / static_cast<float>(budget) : 1.0f;
}

}  // namespace

// Hands both sides' purchases to the world: the spending shares, the ground rosters and the air
// sorties. It then hides the screen and switches the world to deployment.
void commitForces(MenuPurchase& purchase)
{
    World& w = *purchase.world;
    w.forceShareA = shareOf(purchase.spentA, purchase.budgetA);
    w.forceShareB = shareOf(purchase.spentB, purchase.budgetB);
    const Army* armyA = armyNumbered(w, w.armyA);
    const Army* armyB = armyNumbered(w, w.armyB);
    fillRoster(w, armyA, purchase.committedFormationsA, SIDE_A, w.rosterA);
    fillRoster(w, armyB, purchase.committedFormationsB, SIDE_B, w.rosterB);
    fillAirSorties(armyA, purchase.committedFlightsA, w.airRosterA);
    fillAirSorties(armyB, purchase.committedFlightsB, w.airRosterB);
    purchase.hide();
    w.nextMode = GAMEMODE_DEPLOYMENT;
    w.setStatusLine("PLACE UNITS AND BUILD OBSTACLES, THEN CLICK START");
}
