// The box over the map that says why an Exit could not save the battle, while the exit confirmation asks whether to leave it unsaved.
#include "screen/unsaved_exit.h"

#include "screen/hud_colours.h"
#include "screen/text_fitting.h"
#include "shell/world.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kBoxWidth = 480;
constexpr int kBoxPadding = 10;
// A reason names a file and what the disk or the read-back said: a few rows hold it.
constexpr int kReasonRows = 4;
constexpr int kChoiceRows = 2;

constexpr const char* kHeading = "THE BATTLE COULD NOT BE SAVED";
// "Ok" tries the save once more before it leaves (World::playBattle).
constexpr const char* kLeaveKeepingTheEarlierSave =
    "Ok: leave, saved if the save works now; if not, \"Resume Battle\" takes up the earlier save.";
constexpr const char* kLeaveWithNoEarlierSave =
    "Ok: leave, saved if the save works now; if not, there is no earlier save to resume.";
constexpr const char* kStay = "Cancel: stay in the battle; \"Exit\" tries the save again.";

struct BoxLayout {
    platform::Rect frame;
    std::vector<PanelText> texts;
};

// The rows first, then the box round them, centred on the map's view.
BoxLayout layOutBox(const World& world)
{
    BoxLayout box;
    if (!world.unsavedExitOffered)
        return box;
    const int width = std::min(kBoxWidth, world.viewportWidth - 2 * kWindowTextMargin);
    const int textWidth = width - 2 * kBoxPadding;
    const int rowHeight = world.font.getHeight();
    int y = 0;
    const auto addRows = [&](const std::string& text, int maxRows, platform::Colorf colour) {
        for (std::string& row : wrapTextToWidth(world.font, text, textWidth, maxRows)) {
            box.texts.push_back({std::move(row), 0, y, colour, &world.font});
            y += rowHeight;
        }
    };
    addRows(kHeading, 1, kHudRed);
    if (!world.saveFailure.empty())
        addRows(world.saveFailure, kReasonRows, kHudWhite);
    y += rowHeight / 2;
    addRows(world.earlierSaveKept ? kLeaveKeepingTheEarlierSave : kLeaveWithNoEarlierSave, kChoiceRows,
            HUD_TEXT_COLOUR);
    addRows(kStay, kChoiceRows, HUD_TEXT_COLOUR);
    const int height = y + 2 * kBoxPadding;
    const int left = (world.viewportWidth - width) / 2;
    const int top = std::max(0, (world.windowHeight - height) / 2);
    box.frame = {left, top, left + width, top + height};
    for (PanelText& text : box.texts) {
        text.x = left + kBoxPadding;
        text.y += top + kBoxPadding;
    }
    return box;
}

}  // namespace

platform::Rect unsavedExitBoxFrame(const World& world) { return layOutBox(world).frame; }

std::vector<PanelText> unsavedExitBoxTexts(const World& world) { return layOutBox(world).texts; }

// Opaque, as the hover box: nothing of the map shows through the reason.
void drawUnsavedExitBox(World& world)
{
    const BoxLayout box = layOutBox(world);
    if (box.texts.empty())
        return;
    const platform::Rectf background(box.frame);
    world.gc.fillRect(background, kHudBlack);
    world.gc.drawBox(background, kHudGrey);
    for (const PanelText& text : box.texts)
        world.drawTextColored(*text.font, text.text, text.x, text.y, text.colour);
}
