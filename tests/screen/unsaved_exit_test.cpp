// Tests of the box that says why an Exit could not save the battle: its rows whole, apart and inside it, clear of the notice bar, at each window size.
#include "screen/hud_panels.h"
#include "screen/unsaved_exit.h"
#include "shell/game_modes.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<PanelText>& rows, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t k = from; k < to; ++k)
        text += (text.empty() ? "" : " ") + rows[k].text;
    return text;
}

// The reason is shown whole while it takes up to four rows, and cut short with "..." past
// them; the box holds every row on a line of its own inside its frame, and stands inside
// the map's view above the notice bar. Nothing is shown until a save fails.
TEST(UnsavedExitBox, ShowsWhyTheSaveFailedOnRowsOfItsOwnInsideTheMapsView)
{
    const std::string folder = "data/saved/battle.map.tmp cannot be written: Is a directory";
    const std::string refusal =
        "battle.sav: the unit with id 17 (M113A1 APC) has its path cell 5 cells from its own cell, where one cell "
        "next to it is the farthest a unit drives between two searches, so the battle cannot be resumed as it stands";
    const std::string endless(60, 'x');
    struct Case {
        int width;
        int height;
        std::string reason;
        bool whole;
    };
    const Case cases[] = {
        {800, 600, folder, true},
        {800, 600, refusal, true},
        {800, 600, refusal + ". " + refusal, false},
        {1024, 768, refusal, true},
        {1600, 1200, endless + " " + endless + " " + endless + " " + endless + " " + endless, false},
    };
    for (const Case& c : cases) {
        HeadlessWorld headless(c.width, c.height);
        World& world = *headless.world;
        world.mode = GAMEMODE_BATTLE;
        EXPECT_TRUE(unsavedExitBoxTexts(world).empty());

        world.offerLeavingUnsaved(c.reason);
        const std::vector<PanelText> rows = unsavedExitBoxTexts(world);
        const platform::Rect frame = unsavedExitBoxFrame(world);
        const std::string where = std::to_string(c.width) + " x " + std::to_string(c.height) + ": " + c.reason;
        ASSERT_GE(rows.size(), 4u) << where;
        EXPECT_EQ(rows.front().text, "THE BATTLE COULD NOT BE SAVED") << where;
        // The heading, the reason's rows, then what "Ok" and "Cancel" do.
        const auto ok = std::find_if(rows.begin() + 1, rows.end(),
                                     [](const PanelText& row) { return row.text.starts_with("Ok: leave, saved if"); });
        ASSERT_NE(ok, rows.end()) << where;
        const std::size_t okRow = static_cast<std::size_t>(ok - rows.begin());
        const std::string reason = joined(rows, 1, okRow);
        if (c.whole)
            EXPECT_EQ(reason, c.reason) << where;
        else
            EXPECT_TRUE(reason.ends_with("...")) << where << ": " << reason;
        EXPECT_LE(rows.size() - okRow, 3u) << where << ": what \"Ok\" does in at most two rows";
        EXPECT_TRUE(rows.back().text.starts_with("Cancel: stay in the battle")) << where;

        const int rowHeight = world.font.getHeight();
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const PanelText& row = rows[k];
            EXPECT_GE(row.x, frame.left + 4) << where << ", row " << k;
            EXPECT_LE(row.x + world.font.getTextSize(row.text).width, frame.right - 4) << where << ", row " << k;
            EXPECT_GE(row.y, frame.top + 4) << where << ", row " << k;
            EXPECT_LE(row.y + rowHeight, frame.bottom - 4) << where << ", row " << k;
            if (k > 0) {
                EXPECT_GE(row.y, rows[k - 1].y + rowHeight) << where << ", row " << k;
            }
        }
        EXPECT_GE(frame.left, 0) << where;
        EXPECT_LE(frame.right, world.viewportWidth) << where;
        EXPECT_GE(frame.top, 0) << where;
        EXPECT_LT(frame.bottom, noticeBarArea(world).top) << where;

        world.onConfirmCancel();
        EXPECT_TRUE(unsavedExitBoxTexts(world).empty()) << where;
    }
}

}  // namespace
