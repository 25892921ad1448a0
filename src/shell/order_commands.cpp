// The texts of the order commands: each one's caption, help line, notice and label.
#include "shell/order_commands.h"

#include "formations/order_command_rows.h"
#include "shell/world.h"

#include <array>

namespace {

// One row of texts for one order command. The five header rows (SOP, PATH, IF, FORM, ORDERS) leave
// description and label empty. "Del Last" and "Del All" leave only the label empty.
struct OrderCommandTexts {
    // The shortest text, at most ten characters in the table, e.g. "E.Range(S)"; two rows reuse
    // another row's caption, such as "Unload".
    const char* caption;
    // A sentence-case line, often naming its group, e.g. "IF: Fire for effect"; empty on the
    // header rows.
    const char* description;
    // The upper-case text, set on every row, sometimes longer than the label, e.g. "ADVANCE TO A
    // WAYPOINT" beside "ADVANCE".
    const char* notice;
    // The upper-case short form; empty on the header rows and on the two waypoint deletions.
    const char* label;
};

// One row per ORDER_COMMAND_*, in that order; the rows named *_HEADER open the command
// menu's groups. "Place" holds the texts of ORDER_PLACE, the placing of a unit or formation
// anew inside its deployment zone that the map click carries out; no key or button arms
// that order, so the row has neither a button nor a help line.
constexpr std::array<OrderCommandTexts, ORDER_COMMAND_COUNT> ORDER_COMMAND_TEXTS = {{
    {"SOP", "", "STANDARD OPERATING PROCEDURE", ""},
    {"Unload", "Unload on contact", "UNLOAD ON CONTACT", "UNLOAD ON CONTACT"},
    {"No Unload", "No unload on contact", "DO NOT UNLOAD ON CONTACT", "DO NOT UNLOAD ON CONTACT"},
    {"Range(S)", "Range (soft targets)", "ENGAGEMENT RANGE VS SOFT TARGETS", "ENGAGEMENT RANGE VS SOFT TARGETS"},
    {"Range(H)", "Range (hard targets)", "ENGAGEMENT RANGE VS HARD TARGETS", "ENGAGEMENT RANGE VS HARD TARGETS"},
    {"E.Range(S)", "Effective range (soft targets)", "USE THE EFFECTIVE RANGE VS SOFT TARGETS",
     "USE THE EFFECTIVE RANGE VS SOFT TARGETS"},
    {"E.Range(H)", "Effective range (hard targets)", "USE THE EFFECTIVE RANGE VS HARD TARGETS",
     "USE THE EFFECTIVE RANGE VS HARD TARGETS"},
    {"Clear", "Clear range settings", "CLEAR RANGE SETTINGS", "CLEAR RANGE SETTINGS"},
    {"ROF: Fast", "ROF: Fast", "RATE OF FIRE: FAST", "RATE OF FIRE: FAST"},
    {"ROF: Slow", "ROF: Slow", "RATE OF FIRE: SLOW", "RATE OF FIRE: SLOW"},
    {"PATH", "", "PATHFINDING", ""},
    {"Shortest", "Shortest path", "USE THE SHORTEST PATH", "USE THE SHORTEST PATH"},
    {"Quickest", "Quickest path", "USE THE QUICKEST PATH", "USE THE QUICKEST PATH"},
    {"Covered", "Covered path", "USE THE COVERED PATH", "USE THE COVERED PATH"},
    {"IF", "", "INDIRECT FIRE", ""},
    {"HE", "IF: HE", "SET TARGET (HE)", "SET TARGET (HE)"},
    {"Smoke", "IF: Smoke", "SET TARGET (SMOKE)", "SET TARGET (SMOKE)"},
    {"Illum", "IF: Illumination", "SET TARGET (ILLUMINATION)", "SET TARGET (ILLUMINATION)"},
    {"1 Round", "IF: 1 Round", "FIRE 1 ROUND", "FIRE 1 ROUND"},
    {"FFE", "IF: Fire for effect", "FIRE FOR EFFECT", "FIRE FOR EFFECT"},
    {"Hold", "IF: Hold fire", "HOLD FIRE", "HOLD FIRE"},
    {"Cancel", "IF: Cancel", "CANCEL", "CANCEL"},
    {"Advance", "Advance", "ADVANCE TO A WAYPOINT", "ADVANCE"},
    {"Place", "Place", "PLACE TO A NEW LOCATION", "PLACE"},
    {"Contact", "Contact (advance)", "ADVANCE TO CONTACT", "CONTACT"},
    {"Defend", "Defend/Battle position", "TRY TO FIND BATTLE POSITIONS OVERWATCHING THE WAYPOINT", "DEFEND"},
    {"Fast", "Fast (advance)", "ADVANCE FAST TO A WAYPOINT", "FAST"},
    {"Scout", "Scout", "ADVANCE CAUTIOUSLY TO CONTACT", "SCOUT"},
    {"Rotate", "Rotate", "ROTATE TO A WAYPOINT", "ROTATE"},
    {"Reverse", "Reverse", "REVERSE TO A WAYPOINT", "REVERSE"},
    {"Unload", "Unload", "UNLOAD AT A WAYPOINT", "UNLOAD"},
    {"Del Last", "Delete the last WP", "DELETE THE LAST WAYPOINT", ""},
    {"Del All", "Delete all WPs", "DELETE ALL WAYPOINTS", ""},
    {"FORM", "", "FORMATION TYPE/SPACING", ""},
    {"Wedge", "Formation: form wedge", "FORM WEDGE", "FORM WEDGE"},
    {"E.Line", "Formation: form echeloned line", "FORM ECHELONED LINE", "FORM ECHELONED LINE"},
    {"E.Left", "Formation: form echelon left", "FORM ECHELON LEFT", "FORM ECHELON LEFT"},
    {"E.Right", "Formation: form echelon right", "FORM ECHELON RIGHT", "FORM ECHELON RIGHT"},
    {"Vee", "Formation: form vee", "FORM VEE", "FORM VEE"},
    {"Column", "Formation: form column", "FORM COLUMN", "FORM COLUMN"},
    {"Line", "Formation: form line", "FORM LINE", "FORM LINE"},
    {"March", "Formation: march", "ROAD MARCH", "ROAD MARCH"},
    {"Free", "Formation: free", "FREE FORMATION", "FREE FORMATION"},
    {"Spacing -", "Formation: narrower", "NARROWER UNIT SPACING", "NARROWER SPACING"},
    {"Spacing +", "Formation: wider", "WIDER UNIT SPACING", "WIDER SPACING"},
    {"Regroup", "Formation: regroup", "REGROUP FORMATION", "REGROUP FORMATION"},
    {"ORDERS", "", "ORDERS", ""},
    {"Load", "Load", "LOAD PASSENGERS", "LOAD PASSENGERS"},
    {"Unload", "Unload", "UNLOAD PASSENGERS", "UNLOAD PASSENGERS"},
    {"Smoke Off", "Smoke generator off", "SMOKE GENERATOR OFF", "SMOKE GENERATOR OFF"},
    {"Smoke On", "Smoke generator on", "SMOKE GENERATOR ON", "SMOKE GENERATOR ON"},
    {"Pop Smoke", "Create a smoke screen", "CREATE A SMOKE SCREEN", "CREATE A SMOKE SCREEN"},
}};

}  // namespace

// Row i of the table goes to slot i, so the table's order must follow the ORDER_COMMAND_* values.
// The texts are string literals, which last for the whole run.
void fillOrderCommands(World& world)
{
    // The table's std::array is sized ORDER_COMMAND_COUNT, and the compiler refuses more
    // initialisers than that, so every index here names a row.
    for (int i = 0; i < ORDER_COMMAND_COUNT; ++i) {
        const OrderCommandTexts& texts = ORDER_COMMAND_TEXTS[i];
        // The texts go over in the row's order: caption, description, notice, label. With i = 0,
        // slot 0 gets the "SOP" header row.
        world.orderCommands[i] = OrderCommand{texts.caption, texts.description, texts.notice, texts.label};
    }
}
