// Tests of the display window: its size, injected input in order, dropped connections, closing during the pump, quit requests and drivers.
#include "platform/display_fixtures.h"

#include "platform/display_window.h"
#include "platform/exception.h"
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using platform::InputEvent;

namespace {

// Records every signal of a window as one line of text.
struct Recorder {
    // Each signal gets its own handler, and each Connection is kept in connections so the handler
    // stays connected as long as the Recorder lives.
    explicit Recorder(platform::DisplayWindow& window)
    {
        // record(kind) makes a handler that writes kind, id, text, position and flags; for example
        // a shifted 'A' gives "keydown 65 A 0,0 shift", and an empty text leaves two spaces.
        const auto record = [this](const char* kind) {
            return [this, kind](const InputEvent& e) {
                lines.push_back(std::string(kind) + " " + std::to_string(e.id) + " " + e.text + " " +
                                std::to_string(e.position.x) + "," + std::to_string(e.position.y) +
                                (e.repeat ? " repeat" : "") + (e.shift ? " shift" : "") + (e.ctrl ? " ctrl" : ""));
            };
        };
        connections.push_back(window.sigKeyDown().connect(record("keydown")));
        connections.push_back(window.sigKeyUp().connect(record("keyup")));
        connections.push_back(window.sigMouseDown().connect(record("down")));
        connections.push_back(window.sigMouseUp().connect(record("up")));
        connections.push_back(window.sigPointerMove().connect(record("move")));
        // A close carries no event, so it is recorded as the bare word "close".
        connections.push_back(window.sigClose().connect([this] { lines.push_back("close"); }));
    }
    std::vector<std::string> lines;
    std::vector<platform::Connection> connections;
};

}  // namespace

TEST(DisplayWindow, OffscreenWindowHasTheDescribedSize)
{
    platform::DisplayWindowDescription description;
    description.title = "Korvanth";
    description.size = {320, 240};
    description.fullscreen = true;
    platform::DisplayWindow window(description);
    // Although fullscreen is asked for, the window in this test run is off-screen.
    EXPECT_TRUE(window.isHeadless());
    EXPECT_EQ(window.getSize(), (platform::Size{320, 240}));
    EXPECT_EQ(window.getGC().getSize(), (platform::Size{320, 240}));
    window.getGC().clear(platform::Colorf(0, 1, 0));
    // Reading the far corner (319, 239) after the flip shows that the clear covered the whole
    // area; green 1.0 reads back as 255.
    window.flip(1);
    EXPECT_TRUE(pixelNear(window.getGC().readPixel(319, 239), 0, 255, 0));
}

TEST(DisplayWindow, InjectedInputArrivesInThePumpInOrder)
{
    auto window = offscreenWindow(100, 100);
    Recorder recorder(*window);
    window->injectPointerMove({5, 6});
    window->injectKeyDown(platform::KEY_SHIFT);
    window->injectKeyDown('A', "A");
    window->injectKeyDown('A', "A", true);
    window->injectKeyUp('A');
    window->injectKeyUp(platform::KEY_SHIFT);
    window->injectMouseDown(platform::MOUSE_RIGHT, {10, 20});
    window->injectMouseUp(platform::MOUSE_RIGHT, {11, 21});
    window->injectClick({30, 40}, platform::MOUSE_WHEEL_DOWN);
    window->injectClose();
    // Injected input only queues; handlers run when keepAlive pumps.
    EXPECT_TRUE(recorder.lines.empty());  // nothing before the pump

    platform::keepAlive(0);
    // Shift stays held until its own keyup, so it marks every key event up to and including A's
    // keyup. Key events carry position 0,0 and the pointer move has id 0. A click with the wheel
    // gives a down and then an up at the same point.
    const std::vector<std::string> expected = {
        "move 0  5,6",         "keydown 16  0,0 shift",     "keydown 65 A 0,0 shift",
        "keydown 65 A 0,0 repeat shift", "keyup 65  0,0 shift", "keyup 16  0,0",
        "down 1  10,20",       "up 1  11,21",              "down 4  30,40",
        "up 4  30,40",         "close",
    };
    EXPECT_EQ(recorder.lines, expected);

    platform::keepAlive(0);
    // The second pump delivers nothing, because the first emptied the queue.
    EXPECT_EQ(recorder.lines.size(), expected.size());  // delivered once
}

TEST(DisplayWindow, DroppedConnectionsStopTheirCallbacks)
{
    auto window = offscreenWindow(10, 10);
    int first = 0, second = 0;
    platform::Connection a = window->sigKeyDown().connect([&](const InputEvent&) { ++first; });
    {
        platform::Connection b = window->sigKeyDown().connect([&](const InputEvent&) { ++second; });
        window->injectKeyDown(platform::KEY_ESCAPE);
        platform::keepAlive(0);
    }
    window->injectKeyDown(platform::KEY_ESCAPE);
    platform::keepAlive(0);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    a.disconnect();
    EXPECT_FALSE(a.connected());
}

TEST(DisplayWindow, AHandlerMayCloseItsWindowDuringThePump)
{
    auto window = offscreenWindow(10, 10);
    int closes = 0;
    platform::Connection connection = window->sigClose().connect([&] {
        ++closes;
        // The handler destroys its own window during the pump; the second queued close is never
        // delivered, so closes stays at 1.
        window.reset();
    });
    window->injectClose();
    window->injectClose();
    platform::keepAlive(0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(window, nullptr);
}

// A quit request from outside (SIGINT, SIGTERM) closes every open window at the next
// pump, once, as the close button would; a pump without one closes nothing.
TEST(DisplayWindow, AQuitRequestClosesEveryOpenWindowOnce)
{
    auto first = offscreenWindow(10, 10);
    auto second = offscreenWindow(20, 20);
    Recorder one(*first);
    Recorder two(*second);
    platform::requestQuit();
    platform::keepAlive(0);
    // The second pump closes nothing more: the quit request is spent by the first.
    platform::keepAlive(0);
    EXPECT_EQ(one.lines, std::vector<std::string>{"close"});
    EXPECT_EQ(two.lines, std::vector<std::string>{"close"});
}

// Only a video driver that shows its windows to someone will do for the game's window.
TEST(DisplayWindow, OnlyADriverThatShowsWindowsWillDo)
{
    // An empty driver name counts as one that shows no windows.
    const std::pair<const char*, bool> cases[] = {
        {"x11", true}, {"wayland", true}, {"kmsdrm", true}, {"offscreen", false}, {"dummy", false}, {"", false}};
    for (const auto& [driver, shows] : cases)
        EXPECT_EQ(platform::videoDriverShowsWindows(driver), shows) << driver;
}

// Outside headless mode a driver that draws nowhere (here the tests' "dummy") is refused
// with the reason; in headless mode the same environment opens the off-screen window.
TEST(DisplayWindow, AWindowNobodyCouldSeeIsRefusedOutsideHeadlessMode)
{
    // The test environment is expected to name the dummy driver; the assertion stops the test
    // otherwise.
    ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    platform::DisplayWindowDescription description;
    description.size = {32, 24};
    for (const bool headless : {false, true}) {
        // The loop leaves headless mode switched on after its last pass.
        platform::setHeadless(headless);
        try {
            platform::DisplayWindow window(description);
            EXPECT_TRUE(headless);
            EXPECT_TRUE(window.isHeadless());
        } catch (const platform::Exception& refused) {
            EXPECT_FALSE(headless);
            // An rfind starting at position 0 checks that the message begins with the prefix.
            EXPECT_EQ(std::string(refused.what()).rfind("Cannot open a window: ", 0), 0u) << refused.what();
            EXPECT_NE(std::string(refused.what()).find("dummy"), std::string::npos) << refused.what();
        }
    }
}
