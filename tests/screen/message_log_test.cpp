// Tests of the message log, the map pings and the notice and status lines.
#include "platform/clock.h"
#include "screen/hud_colours.h"
#include "screen/map_ping.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> texts(const auto& log)
{
    std::vector<std::string> lines;
    for (const LogLine& line : log) {
        if (line.kind != 0)
            lines.push_back(line.text);
    }
    return lines;
}

// Runs World::update frames of the given real length on a clock of its own.
void runFrames(World& world, int frames, std::uint64_t frameMs)
{
    // The clock starts at the world's last frame time and adds frameMs on every read. So the first
    // update sees a real step of frameMs rather than a jump from zero.
    std::uint64_t now = world.lastFrameMs;
    platform::ScopedClockSource clock([&] { return now += frameMs; });
    for (int i = 0; i < frames; ++i)
        world.update();
}

}  // namespace

TEST(MessageLog, LinesAreStampedWithTheBattleClock)
{
    struct Case {
        float battleTime;
        const char* text;
        const char* line;
    };
    // Battle time in seconds is stamped as [mm:ss] under an hour and as [h:mm:ss] from an hour on.
    // For example, 3725 s is 1 h 2 min 5 s, giving [1:02:05]. A fraction is dropped, so 0.5 s
    // gives [00:00], and %1 passes through unformatted.
    const Case cases[] = {
        {65.0f, "Minefield emplaced", "[01:05] Minefield emplaced"},
        {3725.0f, "Minefield emplaced", "[1:02:05] Minefield emplaced"},
        {0.5f, "BATTLE STARTED", "[00:00] BATTLE STARTED"},
        {61.0f, "Enemy Lancer %1 destroyed", "[01:01] Enemy Lancer %1 destroyed"},  // a name is never formatted
    };
    for (const Case& c : cases) {
        World world;
        world.battleTime = c.battleTime;
        // The timer starts at 3 so the check below shows that a post sets it to 20 outright rather
        // than only raising or adding to it.
        world.messageDisplayTimer = 3.0f;
        world.postMessage(c.text, MESSAGE_COLOR_YELLOW, 4, 7);
        EXPECT_EQ(world.shortLog[0].text, c.line);
        EXPECT_EQ(world.longLog[0].text, c.line);
        EXPECT_EQ(world.shortLog[0].kind, MESSAGE_COLOR_YELLOW);
        EXPECT_EQ(world.shortLog[0].x, 4);
        EXPECT_EQ(world.shortLog[0].y, 7);
        EXPECT_EQ(world.messageDisplayTimer, 20.0f);
        EXPECT_TRUE(world.mapPings.empty()) << "a post makes no ping";
    }
}

TEST(MessageLog, AFullBufferDropsItsOldestLine)
{
    World world;
    // The short log keeps five lines, so after six posts post 1 has been pushed out and posts 2 to
    // 6 remain.
    for (int n = 1; n <= 6; ++n)
        world.postMessage("post " + std::to_string(n), MESSAGE_COLOR_WHITE, -1, -1);
    EXPECT_EQ(texts(world.shortLog), (std::vector<std::string>{"[00:00] post 2", "[00:00] post 3", "[00:00] post 4",
                                                               "[00:00] post 5", "[00:00] post 6"}));
    // The long log still holds all six posts, and slot 6 after them is empty.
    EXPECT_EQ(texts(world.longLog).size(), 6u);
    EXPECT_EQ(world.longLog[5].text, "[00:00] post 6");
    EXPECT_EQ(world.longLog[6].kind, 0);

    // Twenty more posts make 26 in all. The long log keeps the last 25 (posts 2 to 26), and the
    // short log keeps the last five (posts 22 to 26).
    for (int n = 7; n <= 26; ++n)
        world.postMessage("post " + std::to_string(n), MESSAGE_COLOR_RED, n, n);
    EXPECT_EQ(world.longLog.front().text, "[00:00] post 2");
    EXPECT_EQ(world.longLog.back().text, "[00:00] post 26");
    EXPECT_EQ(world.longLog.back().x, 26);
    EXPECT_EQ(world.shortLog.front().text, "[00:00] post 22");
}

TEST(MessageLog, EveryPostClicksQuietly)
{
    // A HeadlessWorld is used because the click needs a working sound system. A bare World would
    // have no channel to inspect.
    HeadlessWorld headless;
    World& world = *headless.world;
    world.postMessage("Aircraft ready", MESSAGE_COLOR_GREEN, -1, -1);
    ASSERT_TRUE(world.clickChannel);
    bool playing = false;
    bool paused = true;
    float volume = 0.0f;
    EXPECT_EQ(world.clickChannel.isPlaying(&playing), FMOD_OK);
    EXPECT_EQ(world.clickChannel.getPaused(&paused), FMOD_OK);
    EXPECT_EQ(world.clickChannel.getVolume(&volume), FMOD_OK);
    EXPECT_TRUE(playing);
    EXPECT_FALSE(paused);
    EXPECT_FLOAT_EQ(volume, 0.1f);
    EXPECT_EQ(world.fmodResult, FMOD_OK);

    // Without its sound the line is posted all the same.
    world.soundTable.fill(FMOD::Sound{});
    world.postMessage("Enemy spotted", MESSAGE_COLOR_YELLOW, 1, 1);
    EXPECT_NE(world.fmodResult, FMOD_OK);
    EXPECT_EQ(world.shortLog[1].text, "[00:00] Enemy spotted");
}

TEST(MessageLog, LineTextColoursByKind)
{
    EXPECT_EQ(messageTextColour(MESSAGE_COLOR_WHITE), platform::Colorf(1, 1, 1, 1));
    EXPECT_EQ(messageTextColour(MESSAGE_COLOR_YELLOW), platform::Colorf(1, 1, 0, 1));
    EXPECT_EQ(messageTextColour(MESSAGE_COLOR_GREEN), platform::Colorf(0, 1, 0, 1));
    EXPECT_EQ(messageTextColour(MESSAGE_COLOR_RED), kHudRed);
    // A kind outside the four known ones falls back to white.
    EXPECT_EQ(messageTextColour(7), platform::Colorf(1, 1, 1, 1));
}

TEST(MapPings, OnlyKindsTwoToFourMakeAPingOfTheirColour)
{
    struct Case {
        int kind;
        bool made;
        int red, green, blue;
    };
    // Kinds 2, 3 and 4 give yellow, green and red pings. Kinds 0, 1 and 5 give none. Each ping
    // starts at radius 1 and full alpha at the given map position.
    const Case cases[] = {
        {0, false, 0, 0, 0},     {1, false, 0, 0, 0},       {2, true, 255, 255, 0},
        {3, true, 0, 255, 0},    {4, true, 255, 0, 0},      {5, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        World world;
        world.addMapPing(c.kind, 3.0f, 4.5f);
        ASSERT_EQ(world.mapPings.size(), c.made ? 1u : 0u) << c.kind;
        if (!c.made)
            continue;
        const MapPing& ping = *world.mapPings.front();
        EXPECT_EQ(ping.red, c.red);
        EXPECT_EQ(ping.green, c.green);
        EXPECT_EQ(ping.blue, c.blue);
        EXPECT_EQ(ping.x, 3.0f);
        EXPECT_EQ(ping.y, 4.5f);
        EXPECT_EQ(ping.radius, 1.0f);
        EXPECT_EQ(ping.alpha, 1.0f);
    }
}

TEST(MapPings, GrowAndFadeForFourSeconds)
{
    MapPing ping(255, 0, 0, 1.0f, 1.0f);
    // The ping lives four seconds. Update returns true while it is alive and false once alpha
    // reaches 0. The radius grows 10 per second, so 1 + 4 × 10 = 41.
    for (int second = 1; second <= 3; ++second)
        EXPECT_TRUE(ping.update(1.0f)) << second;
    EXPECT_FALSE(ping.update(1.0f));
    EXPECT_EQ(ping.alpha, 0.0f);
    EXPECT_FLOAT_EQ(ping.radius, 41.0f);

    MapPing late(0, 255, 0, 1.0f, 1.0f);
    // A single step past the lifetime clamps alpha at 0 instead of going below it.
    EXPECT_FALSE(late.update(5.0f));
    EXPECT_EQ(late.alpha, 0.0f);  // never negative
}

// Pings age on real time, and only while the battle runs.
TEST(MapPings, AgeOnlyWhileTheBattleRuns)
{
    struct Case {
        int mode;
        bool paused;
        bool stopped;
        bool ages;
    };
    // Pings age only in battle mode, and only when neither paused nor stopped.
    const Case cases[] = {
        {GAMEMODE_BATTLE, false, false, true},       {GAMEMODE_BATTLE, true, false, false},
        {GAMEMODE_BATTLE, false, true, false},       {GAMEMODE_DEPLOYMENT, false, false, false},
        {GAMEMODE_SUMMARY, false, false, false},
    };
    for (const Case& c : cases) {
        World world;
        world.mode = c.mode;
        world.paused = c.paused ? 1 : 0;
        world.timeStopped = c.stopped ? 1 : 0;
        // With a time scale of 10, ageing on game time would end the ping within a fraction of a
        // second. Two 1000 ms frames leaving alpha at 0.5 therefore show that real time is used.
        world.timeScale = 10.0f;  // game time does not matter
        world.addMapPing(MESSAGE_COLOR_RED, 2.0f, 2.0f);
        runFrames(world, 2, 1000);
        EXPECT_EQ(world.mapPings.front()->alpha, c.ages ? 0.5f : 1.0f) << c.mode << c.paused << c.stopped;
        runFrames(world, 2, 1000);
        EXPECT_EQ(world.mapPings.empty(), c.ages);
    }
}

TEST(MapPings, DrawACrossAndARingOnTheSurface)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    world.loadBattleSprites();
    world.gc.clear(platform::Colorf::black());
    MapPing ping(255, 0, 0, 10.0f, 20.0f, 30.0f, 1.0f);
    // The map position is scaled by 4 and offset by the view: 10 × 4 + 100 = 140 and 20 × 4 + 50 =
    // 130. The cross arms are checked 3 pixels out, and the 30-pixel ring at (140, 100) and (170,
    // 130).
    ping.draw(world, 100.0f, 50.0f, 4.0f);  // at (140, 130)
    const auto red = [&](int x, int y) { return world.gc.readPixel(x, y).r > 128; };
    EXPECT_TRUE(red(137, 127));  // the cross's arms
    EXPECT_TRUE(red(143, 127));
    EXPECT_FALSE(red(140, 110));  // nothing between cross and ring
    EXPECT_TRUE(red(140, 100) || red(140, 101));  // the ring, 30 pixels round
    EXPECT_TRUE(red(170, 130) || red(169, 130));
}

TEST(Notice, HoldsFiveSecondsOfUnpausedRealTime)
{
    World world;
    world.mode = GAMEMODE_BATTLE;
    world.setStatusLine("BATTLE STARTED");
    world.setNotice("GRID ON");
    // A notice holds for 5 s. Four unpaused seconds leave 1 s. Three paused seconds leave it
    // unchanged, and one more unpaused second runs it out and restores the status line.
    EXPECT_EQ(world.noticeTimer, 5.0f);
    runFrames(world, 4, 1000);
    EXPECT_EQ(world.notice, "GRID ON");
    world.paused = 1;
    runFrames(world, 3, 1000);
    EXPECT_EQ(world.notice, "GRID ON");
    EXPECT_FLOAT_EQ(world.noticeTimer, 1.0f);
    world.paused = 0;
    runFrames(world, 1, 1000);
    EXPECT_EQ(world.notice, "BATTLE STARTED");
    EXPECT_EQ(world.noticeTimer, 0.0f);
}

TEST(Notice, TheStatusLineShowsAtOnceButKeepsTheNoticeTime)
{
    World world;
    world.mode = GAMEMODE_BATTLE;
    world.setNotice("SELECT TARGET AREA");
    runFrames(world, 2, 1000);
    // Setting the status line replaces the shown notice at once but leaves the timer running: 5 −
    // 2 = 3 s remain. A notice written directly in that time stays until those 3 s run out.
    world.setStatusLine("TIME: FAST");
    EXPECT_EQ(world.notice, "TIME: FAST");
    EXPECT_FLOAT_EQ(world.noticeTimer, 3.0f);
    world.notice = "something else";
    runFrames(world, 2, 1000);
    EXPECT_EQ(world.notice, "something else");
    runFrames(world, 1, 1000);
    EXPECT_EQ(world.notice, "TIME: FAST");
}

TEST(Notice, TheCommandUnderThePointerExplainsItself)
{
    World world;
    world.mode = GAMEMODE_BATTLE;
    world.orderCommands[3].notice = "ADVANCE TO A WAYPOINT";
    world.setStatusLine("BATTLE STARTED");
    world.dtReal = 0.1f;
    // updateNotice takes the index of the command under the pointer. A valid index shows that
    // command's own notice.
    world.updateNotice(3);
    EXPECT_EQ(world.notice, "ADVANCE TO A WAYPOINT");
    world.updateNotice(-1);
    EXPECT_EQ(world.notice, "BATTLE STARTED");
    // Both −1 and an index one past the end fall back to the status line.
    world.updateNotice(static_cast<int>(world.orderCommands.size()));
    EXPECT_EQ(world.notice, "BATTLE STARTED");
}

TEST(Notice, TheReportShowsTheStatusLineEveryFiveSeconds)
{
    World world;
    world.mode = GAMEMODE_SUMMARY;
    world.setStatusLine("------------ VICTORY ------------");
    world.setNotice("AAR");
    world.dtReal = 4.0f;
    // On the summary screen dtReal accumulates into the notice timer. At 4 s the notice still
    // shows. At 4 + 1 = 5 s the status line replaces it, and the timer restarts at 5 for the next
    // cycle.
    world.updateNotice(-1);
    EXPECT_EQ(world.notice, "AAR");
    world.dtReal = 1.0f;
    world.updateNotice(-1);
    EXPECT_EQ(world.notice, "------------ VICTORY ------------");
    EXPECT_EQ(world.noticeTimer, 5.0f);
}
