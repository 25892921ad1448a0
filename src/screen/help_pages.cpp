// The two help pages of the battle screen: keys and mouse actions.
#include "screen/help_pages.h"

#include "formations/order_command_rows.h"
#include "screen/hud_colours.h"
#include "screen/text_fitting.h"
#include "shell/world.h"

#include <span>

namespace {

// A line of a page half: its key and either a text of its own or, so that the help reads
// like the command menu's tooltips, the description of an order command. A heading has
// neither text nor command.
struct HelpLine {
    // Window y of the line. Lines of the two halves with the same y sit side by side.
    int y;
    const char* key;
    const char* text;
    int command;  // row of World::orderCommands (ORDER_COMMAND_*); -1 for the line's own text
};

constexpr int kNone = -1;
// The pale khaki of the side panel does not read on the help's pale plate.
constexpr platform::Colorf kHelpInk = kHudBlack;
// The right half's key column is the left half's right edge, so the left text column has 350 - 170
// - 5 = 175 px.
constexpr int kLeftKeyX = 70;
constexpr int kLeftTextX = 170;
constexpr int kRightKeyX = 350;
constexpr int kRightTextX = 450;

// Every line here carries its own text; no order command is read.
constexpr HelpLine kFirstPageLeft[] = {
    {40, "Drag & drop", "Place units/formations", kNone},
    {55, "Space", "Pause", kNone},
    {70, "Tab", "Fast time on/off", kNone},
    {85, "Shift+Tab", "Slow time on/off", kNone},
    {100, "Shift+C", "Custom fast compression", kNone},
    {115, "F1", "Help", kNone},
    {130, "F2", "Maximize/minimize messages", kNone},
    {145, "Shift+F2", "Order of battle", kNone},
    {160, "Shift/Ctrl+F10", "Adjust the map mode distance", kNone},
    {175, "Shift+F12", "Framerate on/off", kNone},
    {190, "Arrows/R.click", "Scroll", kNone},
    {205, "Enter", "Selected unit specs", kNone},
    {220, "B", "Toggle unit icons", kNone},
    {235, "Shift+B", "Adjust the unit icon scale", kNone},
    {250, "Ctrl+B", "Toggle target lines", kNone},
    {265, "Shift+F", "Toggle engagement ranges", kNone},
    {280, "G", "Grid on/off", kNone},
    {295, "Shift+G", "Map info on/off", kNone},
    {310, "H", "Elevation map on/off", kNone},
    {325, "Shift+H", "Elevation color mode", kNone},
    {340, "Ctrl+H", "Elevation color sensitivity", kNone},
    {355, "J", "Toggle spotting ranges", kNone},
    {370, "L", "Line-of-sight tool", kNone},
    {385, "Shift+S", "Toggle sound", kNone},
    {400, "V", "Call support", kNone},
    {415, "Shift+W", "Toggle waypoints", kNone},
    {430, "+ . > = WhlUp", "Zoom in", kNone},
    {445, "- , < _ WhlDwn", "Zoom out", kNone},
    {460, "Esc", "Cancel", kNone},
};

// A heading has an empty text and kNone. A line with an empty text and a command takes that
// command's description.
constexpr HelpLine kFirstPageRight[] = {
    {40, "--- SELECTING UNITS/FORMATIONS ---", "", kNone},
    {70, "L.click & hold", "Select multiple units", kNone},
    {85, "R.click", "Open the command menu", kNone},
    {100, "R.click on a unit", "Select one unit", kNone},
    {115, "Shift", "Keep selections", kNone},
    {130, "(Ctrl+) 1-9", "(Add to) group", kNone},
    {160, "--- WAYPOINTS ---", "", kNone},
    {190, "Ctrl+New WP", "Add a disabled WP", kNone},
    {205, "Ctrl+L.click WP", "Disable a WP", kNone},
    {220, "Delete", "", ORDER_COMMAND_DELETE_LAST_WAYPOINT},
    {235, "Backspace", "", ORDER_COMMAND_DELETE_ALL_WAYPOINTS},
    {250, "A", "", ORDER_COMMAND_ADVANCE},
    {265, "C", "", ORDER_COMMAND_CONTACT},
    {280, "D", "", ORDER_COMMAND_DEFEND},
    {295, "F", "", ORDER_COMMAND_FAST},
    {310, "R", "", ORDER_COMMAND_REVERSE},
    {325, "S", "", ORDER_COMMAND_SCOUT},
    {340, "W", "", ORDER_COMMAND_ROTATE},
    {355, "Z", "", ORDER_COMMAND_UNLOAD_AT_WAYPOINT},
    {385, "--- ORDERS ---", "", kNone},
    {415, "Q", "", ORDER_COMMAND_SMOKE_GENERATOR_ON},
    {430, "Shift+Q", "", ORDER_COMMAND_SMOKE_GENERATOR_OFF},
    {445, "Ctrl+W", "", ORDER_COMMAND_POP_SMOKE},
    {460, "Shift+Z", "", ORDER_COMMAND_UNLOAD_PASSENGERS},
    {475, "Ctrl+Z", "", ORDER_COMMAND_LOAD_PASSENGERS},
};

constexpr HelpLine kSecondPageLeft[] = {
    {40, "--- SOP ---", "", kNone},
    {70, "E", "", ORDER_COMMAND_FIRE_SLOW},
    {85, "Shift+E", "", ORDER_COMMAND_FIRE_FAST},
    {100, "M", "", ORDER_COMMAND_EFFECTIVE_RANGE_SOFT},
    {115, "Shift+M", "", ORDER_COMMAND_EFFECTIVE_RANGE_HARD},
    {130, "N", "", ORDER_COMMAND_UNLOAD_ON_CONTACT},
    {145, "Shift+N", "", ORDER_COMMAND_NO_UNLOAD_ON_CONTACT},
    {160, "X", "", ORDER_COMMAND_RANGE_SOFT},
    {175, "Shift+X", "", ORDER_COMMAND_RANGE_HARD},
    {190, "Ctrl+X", "", ORDER_COMMAND_CLEAR_RANGES},
    {220, "--- FORMATION ---", "", kNone},
    {250, "F3", "", ORDER_COMMAND_NARROWER_SPACING},
    {265, "F4", "", ORDER_COMMAND_WIDER_SPACING},
    {280, "F5", "", ORDER_COMMAND_FORM_COLUMN},
    {295, "F6", "", ORDER_COMMAND_FORM_LINE},
    {310, "F7", "", ORDER_COMMAND_FORM_WEDGE},
    {325, "F8", "", ORDER_COMMAND_FORM_VEE},
    {340, "F9", "", ORDER_COMMAND_FORM_ECHELONED_LINE},
    {355, "Shift+F5", "", ORDER_COMMAND_FORM_ECHELON_LEFT},
    {370, "Shift+F6", "", ORDER_COMMAND_FORM_ECHELON_RIGHT},
    {385, "Shift+F7", "", ORDER_COMMAND_FORM_MARCH},
    {400, "Shift+F8", "", ORDER_COMMAND_REGROUP},
    {415, "Shift+F9", "", ORDER_COMMAND_FORM_FREE},
};

constexpr HelpLine kSecondPageRight[] = {
    {40, "--- INDIRECT FIRE ---", "", kNone},
    {70, "T", "", ORDER_COMMAND_TARGET_HE},
    {85, "Y", "", ORDER_COMMAND_TARGET_SMOKE},
    {100, "U", "", ORDER_COMMAND_TARGET_ILLUMINATION},
    {115, "I", "", ORDER_COMMAND_FIRE_ONE_ROUND},
    {130, "Shift+I", "", ORDER_COMMAND_FIRE_FOR_EFFECT},
    {145, "O", "", ORDER_COMMAND_HOLD_FIRE},
    {160, "Shift+O", "", ORDER_COMMAND_CANCEL_FIRE},
    {190, "--- PATHFINDING ---", "", kNone},
    {220, "Ctrl+C", "", ORDER_COMMAND_PATH_COVERED},
    {235, "Ctrl+Q", "", ORDER_COMMAND_PATH_QUICKEST},
    {250, "Ctrl+S", "", ORDER_COMMAND_PATH_SHORTEST},
};

// The room from a column to the next one, or to the plate's right rim.
constexpr int kColumnGap = 5;
// The right half is given kPageRight + kColumnGap as its edge, so its text room is 595 - 450 - 5 =
// 140 px.
constexpr int kPageRight = 590;

std::string lineText(const World& world, const HelpLine& line)
{
    // The command indexes World::orderCommands directly.
    return line.command == kNone ? std::string(line.text)
                                 : world.orderCommands[static_cast<std::size_t>(line.command)].description;
}

// A half of a page in one font: the standard one, or the small one when a key or a text
// of the half would not fit its column. Whatever still does not fit is cut short.
void addHalf(const World& world, std::span<const HelpLine> lines, int keyX, int textX, int rightEdge,
             std::vector<PanelText>& texts)
{
    // A heading has the key column and the text column to itself.
    const auto keyRoom = [&](const std::string& text) {
        // A heading's key may run to the half's right edge. In the left half that is 350 - 70 - 5
        // = 275 px, against 95 px for an ordinary key.
        return (text.empty() ? rightEdge : textX) - keyX - kColumnGap;
    };
    const int textRoom = rightEdge - textX - kColumnGap;
    // A single line too wide for the standard font sends the whole half to the small font, so the
    // half keeps one font and one line height.
    bool small = false;
    for (const HelpLine& line : lines) {
        const std::string text = lineText(world, line);
        small = small || world.font.getTextSize(line.key).width > keyRoom(text) ||
                world.font.getTextSize(text).width > textRoom;
    }
    // If the small font is not loaded, the standard font stays, and fitTextToWidth cuts whatever
    // overflows.
    const platform::Font& font = small && !world.fontSmall.isNull() ? world.fontSmall : world.font;
    // Lowers a smaller font by half the height difference so it sits centred on the line. Heights
    // of 14 and 10 give 2 px.
    const int lower = (world.font.getHeight() - font.getHeight()) / 2;
    for (const HelpLine& line : lines) {
        const std::string text = lineText(world, line);
        // A heading adds only its key entry, since its empty text is skipped below.
        texts.push_back({fitTextToWidth(font, line.key, keyRoom(text)), keyX, line.y + lower, kHelpInk, &font});
        if (!text.empty())
            texts.push_back({fitTextToWidth(font, text, textRoom), textX, line.y + lower, kHelpInk, &font});
    }
}

}  // namespace

std::vector<PanelText> helpPageTexts(const World& world, int page)
{
    std::vector<PanelText> texts;
    // Page 1 is the first page; any other number gets the second.
    const bool first = page == 1;
    addHalf(world, first ? std::span<const HelpLine>(kFirstPageLeft) : std::span<const HelpLine>(kSecondPageLeft),
            kLeftKeyX, kLeftTextX, kRightKeyX, texts);
    addHalf(world, first ? std::span<const HelpLine>(kFirstPageRight) : std::span<const HelpLine>(kSecondPageRight),
            kRightKeyX, kRightTextX, kPageRight + kColumnGap, texts);
    return texts;
}

void drawHelpPage(World& world)
{
    // Help page 0 means the help is closed.
    if (world.helpPage == 0)
        return;
    world.supportFrameImage.draw(platform::Rectf(50.0f, 20.0f, 600.0f, 580.0f));
    // A text with no font set is drawn in the standard font.
    for (const PanelText& text : helpPageTexts(world, world.helpPage))
        world.drawTextColored(text.font ? *text.font : world.font, text.text, text.x, text.y, text.colour);
}
