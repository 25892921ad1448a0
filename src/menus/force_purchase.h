// The force purchase screen: its lists, rows and limits, the purchase itself, and the hand-over of both sides' forces.
#pragma once

#include "menus/force_categories.h"
#include "platform/geometry.h"
#include "platform/sprite.h"

#include <array>
#include <cstdint>
#include <vector>

class Army;
class FlightTemplate;
class FormationTemplate;
class World;
struct ArmyForceEntry;

namespace platform {
class GraphicContext;
class GuiManager;
class PushButton;
struct InputEvent;
}  // namespace platform

// What the available list holds.
enum PurchaseListKind : int {
    PURCHASE_LIST_FORMATIONS = 1,
    PURCHASE_LIST_FLIGHTS = 2,
};

inline constexpr int PURCHASE_MAX_FORMATIONS = 100;
inline constexpr int PURCHASE_MAX_FLIGHTS = 50;
inline constexpr int PURCHASE_SIDE_A = 1;
inline constexpr int PURCHASE_SIDE_B = 2;

// The obstacle and pillbox rows of the fortification column, and the buttons of a row:
// "-" at 2 x row, "+" after it.
enum FortificationRow : int {
    FORT_ROW_MINEFIELDS,
    FORT_ROW_ANTITANK,
    FORT_ROW_WIRE,
    FORT_ROW_PILLBOXES,
};
// The artillery column: "-" and "+" of the guns, then of the scatterable mines.
enum ArtilleryRow : int {
    ARTY_ROW_GUNS,
    ARTY_ROW_MINES,
};

// A list rectangle of the purchase screen, in rows of rowHeight pixels from y1 down.
struct PurchaseListBox {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    std::int32_t rowHeight = 15;
    std::int32_t firstRow = 0;
    std::int32_t visibleRows = 0;

    // Edges included.
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    // The row under a point of the box, from 1.
    int rowAt(int y) const { return (y - y1) / rowHeight + 1; }
};

// The force purchase screen: side A buys its formations and flights from its army's list
// of the date, then side B (by hand, or the computer), each within its budget, its
// category budgets and the limits of 100 formations, 50 flights and 325 units; obstacles,
// pillboxes, artillery and scatterable mines are bought with the "-" and "+" columns.
// When both sides are done, commitForces makes the rosters and starts deployment. One
// object lives with the World from the front end's start on; it is built hidden.
class MenuPurchase {
public:
    explicit MenuPurchase(World& world);
    MenuPurchase(const MenuPurchase&) = delete;
    MenuPurchase& operator=(const MenuPurchase&) = delete;

    // Starts a purchase with side A, on the Recon tab.
    void open(int selectionA, int selectionB, int budgetA, int budgetB);
    void hide();
    void selectTab(int category);
    void onMouseUp(const platform::InputEvent& event);
    // Finishes the side being purchased when it has a formation: side A hands over to
    // side B (the computer buys it at once when side B is automatic), side B commits.
    void onDone();
    void onMainMenu();
    void onAvailableUp();
    void onAvailableDown();
    void onSelectedUp();
    void onSelectedDown();
    void updateScrollButtons();
    bool canAddFormation() const;
    bool canAddFlight() const;
    bool unitsFit(int n) const;
    void splitBudget();

    // The purchase rules of one entry of the army's list (formation or flight): the
    // limits, the category budget and the budget. takeEntry buys it when they allow.
    bool canTakeEntry(int entry, bool isFlight) const;
    bool takeEntry(int entry, bool isFlight);
    // Sells the entry at a position of the selected list.
    void dropSelected(int position);
    // The price of an entry at the side's morale and training of the date; 0 for an entry
    // that names no template.
    int entryValue(int entry, bool isFlight) const;
    int entryCategory(int entry, bool isFlight) const;
    // The side's units: pillboxes, bunkers and the members of the selected formations.
    int unitCount() const;
    int selectedFormationCount() const;
    int selectedFlightCount() const;

    // The side being purchased: its army (null when none) and accounts.
    const Army* army() const;
    const ArmyForceEntry* armyEntry(int entry, bool isFlight) const;
    const FormationTemplate* formationTemplateOf(int entry) const;
    const FlightTemplate* flightTemplateOf(int entry) const;
    int& spent() { return side == PURCHASE_SIDE_A ? spentA : spentB; }
    int spent() const { return side == PURCHASE_SIDE_A ? spentA : spentB; }
    int budget() const { return side == PURCHASE_SIDE_A ? budgetA : budgetB; }
    std::array<int, FORCE_CATEGORY_COUNT>& categorySpent() { return side == PURCHASE_SIDE_A ? categorySpentA : categorySpentB; }
    const std::array<int, FORCE_CATEGORY_COUNT>& categorySpent() const
    {
        return side == PURCHASE_SIDE_A ? categorySpentA : categorySpentB;
    }
    const std::array<int, FORCE_CATEGORY_COUNT>& categoryBudget() const
    {
        return side == PURCHASE_SIDE_A ? categoryBudgetA : categoryBudgetB;
    }
    int& fortSpent() { return side == PURCHASE_SIDE_A ? fortSpentA : fortSpentB; }
    int fortBudget() const { return side == PURCHASE_SIDE_A ? fortBudgetA : fortBudgetB; }
    int& artySpent() { return side == PURCHASE_SIDE_A ? artySpentA : artySpentB; }
    int artyBudget() const { return side == PURCHASE_SIDE_A ? artyBudgetA : artyBudgetB; }

    // ---- Fortifications and artillery ----
    // The held "-" and "+" buttons: a press acts at once, a held one repeats.
    void update(float seconds);
    void showFortificationButtons(bool show);
    void addMinefield();
    void removeMinefield();
    void addAntitankObstacle();
    void removeAntitankObstacle();
    void addWire();
    void removeWire();
    void addPillbox();
    void removePillbox();
    void addArtillery();
    void removeArtillery();
    void addScatterableMines();
    void removeScatterableMines();
    // The side's World stocks.
    int& obstacleStock(int obstacleType);
    int& pillboxes();
    // The price of the army's MG pillbox type at the date; 0 when it names none.
    int pillboxCost() const;
    int bunkers() const;
    int& freeTubes();
    std::array<int, 16>& artilleryAmmo();

    // ---- Drawing ----
    void draw(platform::GraphicContext& gc);

    int listKind = PURCHASE_LIST_FORMATIONS;
    World* world = nullptr;
    platform::GuiManager* gui = nullptr;
    float repeatTimer = 0.5f;
    int side = PURCHASE_SIDE_A;
    int selectionA = 0;
    int selectionB = 0;
    int spentA = 0;
    int spentB = 0;
    int budgetA = 0;
    int budgetB = 0;
    std::array<int, FORCE_CATEGORY_COUNT> categorySpentA{};
    std::array<int, FORCE_CATEGORY_COUNT> categorySpentB{};
    std::array<int, FORCE_CATEGORY_COUNT> categoryBudgetA{};
    std::array<int, FORCE_CATEGORY_COUNT> categoryBudgetB{};
    int fortSpentA = 0;
    int fortBudgetA = 0;
    int fortSpentB = 0;
    int fortBudgetB = 0;
    int artySpentA = 0;
    int artyBudgetA = 0;
    int artySpentB = 0;
    int artyBudgetB = 0;
    std::array<platform::Colorf, FORCE_CATEGORY_COUNT> categoryColors{};
    platform::Point mainMenuPos;
    platform::Point donePos;
    PurchaseListBox availableBox;
    PurchaseListBox infoBox;
    PurchaseListBox selectedBox;
    int highlightIndex = -1;
    std::uint8_t highlightInSelected = 0;
    int unitCap = 0;
    std::uint8_t showPhotos = 0;
    int previewTypeId = -1;
    int currentTab = FORCE_CATEGORY_RECON;  // shown pushed
    std::vector<int> available;
    std::vector<int> selected;
    std::vector<bool> selectedIsFlight;
    std::vector<int> candidates;
    std::vector<int> committedFormationsA;
    std::vector<int> committedFlightsA;
    std::vector<int> committedFormationsB;
    std::vector<int> committedFlightsB;
    platform::PushButton* mainMenuButton = nullptr;
    platform::PushButton* doneButton = nullptr;
    std::array<platform::PushButton*, FORCE_CATEGORY_COUNT> tabButtons{};  // by FORCE_CATEGORY_*
    std::array<platform::PushButton*, 8> fortificationButtons{};
    std::array<platform::PushButton*, 4> artilleryButtons{};
    platform::PushButton* selectedUpButton = nullptr;
    platform::PushButton* selectedDownButton = nullptr;
    platform::PushButton* availableUpButton = nullptr;
    platform::PushButton* availableDownButton = nullptr;
    platform::Sprite previewPhoto;
    platform::Sprite previewBody;
    platform::Sprite previewTop;

private:
    void buildButtons();
    void buildSupportButtons();
    void finishSide();
    bool hasSelectedFormation() const;
    void takeOrHighlight(PurchaseListBox& box, bool inSelected, int button);
    void freePreview();
    // The fortification buys: a stock, its price and the row's condition.
    void buyFortification(int& stock, int price, bool allowed);
    void sellFortification(int& stock, int price);
    void updateArtilleryStock();
    void drawHeader();
    void drawList(platform::GraphicContext& gc, const PurchaseListBox& box, const std::vector<int>& entries,
                  bool inSelected);
    void drawMembers(platform::GraphicContext& gc);
    void drawPreviewBox(platform::GraphicContext& gc, int unitTypeId, int aircraftTypeId);
    void loadPreviewSprites(int unitTypeId, int aircraftTypeId);
    void drawSupportPanel();
};


// Hands both sides' purchases to the World (rosters, air sorties, force shares) and
// requests deployment.
void commitForces(MenuPurchase& purchase);
