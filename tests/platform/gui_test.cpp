// Tests of the GUI: themed buttons, clicks that reach widgets and not the game, hit tests, toggle and held buttons, combo boxes and lifetimes.
#include "platform/display_fixtures.h"

#include "platform/combo_box.h"
#include "platform/gui_component.h"
#include "platform/gui_manager.h"
#include "platform/push_button.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::PushButton;
using platform::Rect;

namespace {

// The game derives its root window from Component like this.
class RootWindow : public platform::Component {
public:
    RootWindow(platform::GuiManager& manager, const Rect& geometry) : Component(manager, geometry) {}
};

const char* const kTheme = R"(
button { background: #204080; color: #ffffff; border: 1px solid #ff0000; font-size: 15px; text-align: center; }
button:hover { background: #00ff00; }
button:pressed { background: #ffff00; }
.button1 { background: #800000; }
frame { background: #303030; }
combobox { background: #000040; color: #ffffff; padding: 2px; }
popupmenu { background: #101010; color: #ffffff; padding: 2px; }
popupmenu:hover { background: #0000ff; }
)";

// A window with a GUI and counters of what reaches the game's own mouse handlers.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theme.write("GUITheme/theme.css", kTheme);
        window = offscreenWindow(320, 240);
        gui = std::make_unique<platform::GuiManager>(*window, theme.file("GUITheme"));
        root = std::make_unique<RootWindow>(*gui, Rect(0, 0, 320, 240));
        connections.push_back(window->sigMouseDown().connect([this](const platform::InputEvent&) { ++gameDowns; }));
        connections.push_back(window->sigMouseUp().connect([this](const platform::InputEvent&) { ++gameUps; }));
    }

    void frame()
    {
        platform::keepAlive(0);
        gui->processMessages();
        window->getGC().clear(platform::Colorf::black());
        gui->render();
    }

    PushButton& button(const Rect& geometry, const std::string& caption, platform::Component* parent = nullptr)
    {
        PushButton& made = (parent ? *parent : *root).add<PushButton>(caption);
        made.setGeometry(geometry);
        made.setClickHandler([this] { ++clicks; });
        return made;
    }

    platform::Pixel pixel(int x, int y) { return window->getGC().readPixel(x, y); }

    TempDir theme;
    std::unique_ptr<platform::DisplayWindow> window;
    std::unique_ptr<platform::GuiManager> gui;
    std::unique_ptr<RootWindow> root;
    std::vector<platform::Connection> connections;
    int gameDowns = 0;
    int gameUps = 0;
    int clicks = 0;
};

}  // namespace

TEST_F(GuiTest, ThemedButtonDrawsItsClassStyle)
{
    PushButton& fire = button(Rect(20, 20, 120, 50), "Fire");
    fire.setClassName("button1");
    frame();
    EXPECT_TRUE(pixelNear(pixel(20, 20), 255, 0, 0));  // border
    EXPECT_TRUE(pixelNear(pixel(119, 49), 255, 0, 0));
    EXPECT_TRUE(pixelNear(pixel(22, 22), 128, 0, 0));  // the class's background
    EXPECT_TRUE(pixelNear(pixel(120, 50), 0, 0, 0));
    int white = 0;
    for (int y = 21; y < 49; ++y) {
        for (int x = 21; x < 119; ++x) {
            const platform::Pixel p = pixel(x, y);
            white += p.g > 200 && p.b > 200;
            if (x < 50 || x >= 90) {  // the caption is centred
                EXPECT_FALSE(p.g > 100) << x << "," << y;
            }
        }
    }
    EXPECT_GT(white, 20);

    window->injectPointerMove({60, 35});
    frame();
    EXPECT_TRUE(pixelNear(pixel(22, 22), 0, 255, 0));  // hover beats the plain class
    window->injectMouseDown(platform::MOUSE_LEFT, {60, 35});
    frame();
    EXPECT_TRUE(pixelNear(pixel(22, 22), 255, 255, 0));
}

TEST_F(GuiTest, ClicksOnWidgetsReachTheirCallbackAndNotTheGame)
{
    PushButton& fire = button(Rect(20, 20, 120, 50), "Fire");
    window->injectClick({60, 35});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameDowns + gameUps, 0);

    window->injectClick({200, 200});  // the root window's own area is the game's
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameDowns, 1);
    EXPECT_EQ(gameUps, 1);

    // The release of a press the game took is the game's, also over a button, so a drag
    // let go there ends; the button is not clicked.
    window->injectMouseDown(platform::MOUSE_LEFT, {200, 200});  // pressed on the map ...
    window->injectMouseUp(platform::MOUSE_LEFT, {60, 35});  // ... released on the button
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameDowns, 2);
    EXPECT_EQ(gameUps, 2);

    window->injectMouseDown(platform::MOUSE_LEFT, {60, 35});  // pressed on the button ...
    window->injectMouseUp(platform::MOUSE_LEFT, {200, 200});  // ... released off it
    window->injectClick({60, 35}, platform::MOUSE_RIGHT);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameDowns, 2);
    EXPECT_EQ(gameUps, 2);

    // No widget scrolls: a wheel notch over a button reaches the game (it zooms the view).
    window->injectClick({60, 35}, platform::MOUSE_WHEEL_UP);
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameDowns, 3);
    EXPECT_EQ(gameUps, 3);

    fire.setEnabled(false);
    window->injectClick({60, 35});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameDowns + gameUps, 6);
}

TEST_F(GuiTest, HitTestNeedsEveryParentVisible)
{
    auto& panel = root->add<platform::Frame>();
    panel.setGeometry(Rect(100, 100, 300, 200));
    PushButton& set = button(Rect(10, 10, 60, 30), "Set", &panel);
    EXPECT_EQ(set.getWindowGeometry(), Rect(110, 110, 160, 130));
    EXPECT_TRUE(set.hitTest({110, 110}));
    EXPECT_TRUE(set.hitTest({160, 130}));  // every edge included
    EXPECT_FALSE(set.hitTest({161, 120}));

    panel.setVisible(false);
    EXPECT_TRUE(set.isVisible());
    EXPECT_FALSE(set.hitTest({120, 120}));
    window->injectClick({120, 120});
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(gameDowns, 1);
    EXPECT_TRUE(pixelNear(pixel(120, 120), 0, 0, 0));  // not drawn either

    panel.setVisible(true);
    window->injectClick({120, 120});
    window->injectClick({250, 150});  // the frame itself is a widget too
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(gameDowns, 1);
    EXPECT_TRUE(pixelNear(pixel(250, 150), 48, 48, 48));
    EXPECT_EQ(gui->componentAt({120, 120}), &set);
    EXPECT_EQ(gui->componentAt({250, 150}), &panel);
    EXPECT_EQ(gui->componentAt({10, 10}), nullptr);
}

TEST_F(GuiTest, ToggleAndHeldButtons)
{
    PushButton& grid = button(Rect(0, 0, 40, 20), "Grid");
    grid.setToggle(true);
    window->injectClick({10, 10});
    frame();
    EXPECT_TRUE(grid.isPushed());
    window->injectClick({10, 10});
    frame();
    EXPECT_FALSE(grid.isPushed());
    EXPECT_EQ(clicks, 2);
    grid.setPushed(true);
    EXPECT_TRUE(grid.isPushed());

    // A held arrow: pushed while the mouse holds it down on the button.
    PushButton& arrow = button(Rect(100, 0, 120, 20), ">");
    window->injectMouseDown(platform::MOUSE_LEFT, {110, 10});
    frame();
    EXPECT_TRUE(arrow.isPushed());
    window->injectPointerMove({150, 10});
    frame();
    EXPECT_FALSE(arrow.isPushed());
    window->injectPointerMove({105, 5});
    frame();
    EXPECT_TRUE(arrow.isPushed());
    arrow.setVisible(false);  // hidden while held: let go
    frame();
    EXPECT_FALSE(arrow.isPushed());
    arrow.setVisible(true);
    window->injectMouseUp(platform::MOUSE_LEFT, {105, 5});
    frame();
    EXPECT_FALSE(arrow.isPushed());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(gameUps, 0);

    // A press is taken once, also when its release came before anyone looked.
    EXPECT_TRUE(arrow.takePress());
    EXPECT_FALSE(arrow.takePress());
    window->injectClick({110, 10});
    frame();
    EXPECT_FALSE(arrow.isPushed());
    EXPECT_TRUE(arrow.takePress());
    EXPECT_FALSE(arrow.takePress());
}

TEST_F(GuiTest, ComboBoxChangesSelection)
{
    auto& modes = root->add<platform::ComboBox>();
    modes.setGeometry(Rect(50, 20, 150, 41));
    platform::PopupMenu menu;
    for (const char* text : {"800 x 600", "1024 x 768", "1280 x 720"})
        menu.insertItem(text);
    modes.setPopupMenu(menu);
    modes.setSelectedItem(0);
    std::vector<int> chosen;
    modes.setSelectionHandler([&](int index) { chosen.push_back(index); });

    window->injectClick({100, 30});
    frame();
    ASSERT_EQ(gui->getOpenPopup(), &modes);
    const Rect list = modes.popupGeometry();
    EXPECT_EQ(list.top, 41);
    EXPECT_GE(list.width(), 100);
    const int rowHeight = list.height() / 3;
    const Point third{list.left + 10, list.top + 2 * rowHeight + rowHeight / 2};
    window->injectPointerMove(third);
    frame();
    EXPECT_TRUE(pixelNear(pixel(list.left + 2, third.y), 0, 0, 255));  // the row under the pointer
    EXPECT_TRUE(pixelNear(pixel(list.left + 2, list.top + rowHeight / 2), 16, 16, 16));

    window->injectClick(third);
    frame();
    EXPECT_EQ(modes.getSelectedItem(), 2);
    EXPECT_EQ(modes.getText(), "1280 x 720");
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(gui->getOpenPopup(), nullptr);

    window->injectClick({100, 30});
    window->injectClick({300, 200});  // elsewhere: closes the list, changes nothing
    frame();
    EXPECT_EQ(gui->getOpenPopup(), nullptr);
    EXPECT_EQ(modes.getSelectedItem(), 2);
    EXPECT_EQ(gameDowns + gameUps, 0);

    window->injectClick({100, 30});
    frame();
    modes.setVisible(false);
    frame();
    EXPECT_EQ(gui->getOpenPopup(), nullptr);

    modes.setSelectedItem(7);
    EXPECT_EQ(modes.getSelectedItem(), -1);
    EXPECT_EQ(modes.getText(), "");
}

TEST_F(GuiTest, ComponentsOutliveTheirManager)
{
    PushButton& fire = button(Rect(0, 0, 10, 10), "Fire");
    gui.reset();
    EXPECT_EQ(root->getManager(), nullptr);
    EXPECT_EQ(fire.getManager(), nullptr);
    window->injectClick({5, 5});
    platform::keepAlive(0);
    EXPECT_EQ(gameDowns, 1);  // no GUI any more: the game gets the click
}
