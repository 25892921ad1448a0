// The two help pages of the battle screen: keys and mouse actions.
#include "screen/help_pages.h"

#include "screen/hud_colours.h"
#include "screen/text_fitting.h"
#include "shell/world.h"

#include <span>

namespace {

// A line of a page half: its key and either a text of its own or, so that the help reads
// like the command menu's tooltips, the description of an order command. A heading has
// neither text nor command.
struct HelpLine {
    int y;
    const char* key;
    const char* text;
    int command;  // index of World::orderCommands; -1 for the line's own text
};

constexpr int kNone = -1;
// The pale khaki of the side panel does not read on the help's pale plate.
constexpr platform::Colorf kHelpInk = kHudBlack;
constexpr int kLeftKeyX = 70;
constexpr int kLeftTextX = 170;
constexpr int kRightKeyX = 350;
constexpr int kRightTextX = 450;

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
    {220, "Delete", "", 31},
    {235, "Backspace", "", 32},
    {250, "A", "", 22},
    {265, "C", "", 24},
    {280, "D", "", 25},
    {295, "F", "", 26},
    {310, "R", "", 29},
    {325, "S", "", 27},
    {340, "W", "", 28},
    {355, "Z", "", 30},
    {385, "--- ORDERS ---", "", kNone},
    {415, "Q", "", 50},
    {430, "Shift+Q", "", 49},
    {445, "Ctrl+W", "", 51},
    {460, "Shift+Z", "", 48},
    {475, "Ctrl+Z", "", 47},
};

constexpr HelpLine kSecondPageLeft[] = {
    {40, "--- SOP ---", "", kNone},
    {70, "E", "", 9},
    {85, "Shift+E", "", 8},
    {100, "M", "", 5},
    {115, "Shift+M", "", 6},
    {130, "N", "", 1},
    {145, "Shift+N", "", 2},
    {160, "X", "", 3},
    {175, "Shift+X", "", 4},
    {190, "Ctrl+X", "", 7},
    {220, "--- FORMATION ---", "", kNone},
    {250, "F3", "", 43},
    {265, "F4", "", 44},
    {280, "F5", "", 39},
    {295, "F6", "", 40},
    {310, "F7", "", 34},
    {325, "F8", "", 38},
    {340, "F9", "", 35},
    {355, "Shift+F5", "", 36},
    {370, "Shift+F6", "", 37},
    {385, "Shift+F7", "", 41},
    {400, "Shift+F8", "", 45},
    {415, "Shift+F9", "", 42},
};

constexpr HelpLine kSecondPageRight[] = {
    {40, "--- INDIRECT FIRE ---", "", kNone},
    {70, "T", "", 15},
    {85, "Y", "", 16},
    {100, "U", "", 17},
    {115, "I", "", 18},
    {130, "Shift+I", "", 19},
    {145, "O", "", 20},
    {160, "Shift+O", "", 21},
    {190, "--- PATHFINDING ---", "", kNone},
    {220, "Ctrl+C", "", 13},
    {235, "Ctrl+Q", "", 12},
    {250, "Ctrl+S", "", 11},
};

// The room from a column to the next one, or to the plate's right rim.
constexpr int kColumnGap = 5;
constexpr int kPageRight = 590;

std::string lineText(const World& world, const HelpLine& line)
{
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
        return (text.empty() ? rightEdge : textX) - keyX - kColumnGap;
    };
    const int textRoom = rightEdge - textX - kColumnGap;
    bool small = false;
    for (const HelpLine& line : lines) {
        const std::string text = lineText(world, line);
        small = small || world.font.getTextSize(line.key).width > keyRoom(text) ||
                world.font.getTextSize(text).width > textRoom;
    }
    const platform::Font& font = small && !world.fontSmall.isNull() ? world.fontSmall : world.font;
    const int lower = (world.font.getHeight() - font.getHeight()) / 2;
    for (const HelpLine& line : lines) {
        const std::string text = lineText(world, line);
        texts.push_back({fitTextToWidth(font, line.key, keyRoom(text)), keyX, line.y + lower, kHelpInk, &font});
        if (!text.empty())
            texts.push_back({fitTextToWidth(font, text, textRoom), textX, line.y + lower, kHelpInk, &font});
    }
}

}  // namespace

std::vector<PanelText> helpPageTexts(const World& world, int page)
{
    std::vector<PanelText> texts;
    const bool first = page == 1;
    addHalf(world, first ? std::span<const HelpLine>(kFirstPageLeft) : std::span<const HelpLine>(kSecondPageLeft),
            kLeftKeyX, kLeftTextX, kRightKeyX, texts);
    addHalf(world, first ? std::span<const HelpLine>(kFirstPageRight) : std::span<const HelpLine>(kSecondPageRight),
            kRightKeyX, kRightTextX, kPageRight + kColumnGap, texts);
    return texts;
}

void drawHelpPage(World& world)
{
    if (world.helpPage == 0)
        return;
    world.supportFrameImage.draw(platform::Rectf(50.0f, 20.0f, 600.0f, 580.0f));
    for (const PanelText& text : helpPageTexts(world, world.helpPage))
        world.drawTextColored(text.font ? *text.font : world.font, text.text, text.x, text.y, text.colour);
}
