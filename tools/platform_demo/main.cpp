// Opens a window with each thing the platform layer draws: fills, gradient, outline,
// triangle, a darkened shadow, line sprites, a turned and tinted sprite, text at the
// game's three heights, and themed GUI widgets. Esc or the close button ends it.

#include "platform/clock.h"
#include "platform/combo_box.h"
#include "platform/display_window.h"
#include "platform/exception.h"
#include "platform/font.h"
#include "platform/gui_component.h"
#include "platform/gui_manager.h"
#include "platform/headless.h"
#include "platform/push_button.h"
#include "platform/resource_document.h"
#include "platform/sprite.h"
#include "platform/text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace platform;

namespace {

// The demo's pictures, drawn off screen and saved: a line strip and an arrow.
std::string writeDemoResources()
{
    // The pictures and their list are written under the system temp folder, to the same folder on
    // every run.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvanth-platform-demo";
    std::filesystem::create_directories(folder);
    const bool headless = isHeadless();
    // Headless mode is switched on for the off-screen drawing. The caller's setting is restored
    // afterwards.
    setHeadless(true);
    {
        // A 3 x 32 white strip. drawLine stretches it along its height and tints it.
        DisplayWindow line({"line", {3, 32}});
        line.getGC().clear(Colorf::white());
        line.getGC().savePng((folder / "line.png").string());
    }
    {
        // An arrow on a transparent ground: a white head and a grey shaft.
        DisplayWindow arrow({"arrow", {32, 32}});
        GraphicContext& gc = arrow.getGC();
        gc.clear(Colorf::transparent());
        gc.fillTriangle({16, 0}, {30, 20}, {2, 20}, Colorf::white());
        gc.fillRect(Rectf(11, 20, 21, 32), Colorf(0.8f, 0.8f, 0.8f));
        gc.savePng((folder / "arrow.png").string());
    }
    setHeadless(headless);
    // The sprite names here must match those the Demo members load.
    std::ofstream(folder / "resources.xml") << R"(<resources>
  <sprite name="waypointline3" file="line.png" origin="bottom_center" hotspot="bottom_center"/>
  <sprite name="arrow" file="arrow.png" origin="center" hotspot="center"/>
</resources>)";
    return (folder / "resources.xml").string();
}

// A plain Component that serves as the parent of every widget.
class RootWindow : public Component {
public:
    RootWindow(GuiManager& manager, const Rect& geometry) : Component(manager, geometry) {}
};

// Members are initialised in declaration order, and that order is needed: gui needs window, root
// needs gui, and the sprites need the window's graphic context and resources. Reordering the
// declarations would break construction.
struct Demo {
    Demo(const std::string& resourcesFile, bool fullscreen)
        : window({"Korvanth platform demo", {800, 600}, fullscreen, !fullscreen}),
          gui(window, "data/gui/GUITheme"),
          root(gui, Rect(0, 0, 800, 600)),
          resources(resourcesFile),
          line(window.getGC(), "waypointline3", resources),
          arrow(window.getGC(), "arrow", resources),
          fontLarge(window.getGC(), "Taloma", 20),
          font(window.getGC(), "Taloma", 15),
          fontSmall(window.getGC(), "Taloma", 12)
    {
        // The handlers capture this, so a Demo must stay at one address while the connections held
        // in its members exist.
        closing = window.sigClose().connect([this] { done = true; });
        keys = window.sigKeyDown().connect([this](const InputEvent& event) {
            // The |= keeps done set once the close button has set it.
            done |= event.id == KEY_ESCAPE;
            lastInput = format("key %1 \"%2\"", event.id, event.text);
        });
        mouse = window.sigMouseDown().connect(
            [this](const InputEvent& e) { lastInput = format("mouse %1 at %2, %3 (game)", e.id, e.position.x, e.position.y); });
        buildGui();
    }

    void buildGui()
    {
        PushButton& fullscreen = root.add<PushButton>("Fullscreen");
        fullscreen.setGeometry(Rect(600, 80, 690, 110));
        fullscreen.setClickHandler([this] { lastInput = "clicked Fullscreen"; });
        PushButton& windowed = root.add<PushButton>("Windowed");
        windowed.setGeometry(Rect(600, 20, 690, 50));
        windowed.setClickHandler([this] { lastInput = "clicked Windowed"; });

        modes = &root.add<ComboBox>();
        modes->setGeometry(Rect(450, 20, 550, 41));
        PopupMenu menu;
        // Item 0 is 800 x 600. The handlers only report the choice in lastInput.
        for (Size size : {Size{800, 600}, Size{1024, 768}, Size{1280, 720}, Size{1920, 1080}})
            menu.insertItem(format("%1 x %2", size.width, size.height));
        modes->setPopupMenu(menu);
        modes->setSelectedItem(0);
        modes->setSelectionHandler([this](int index) { lastInput = format("chose mode %1", index); });

        Frame& panel = root.add<Frame>();
        panel.setGeometry(Rect(440, 140, 790, 420));
        Label& title = panel.add<Label>("Panel buttons (button1 .. button6)");
        title.setGeometry(Rect(10, 8, 340, 28));
        for (int i = 0; i < 6; ++i) {
            PushButton& button = panel.add<PushButton>(format("button%1", i + 1));
            button.setClassName(format("button%1", i + 1));
            // Lays the buttons out in two columns 170 pixels apart and rows 40 pixels apart:
            // button1 at (10, 40, 170, 70), button2 at (180, 40, 340, 70), button3 at (10, 80,
            // 170, 110).
            button.setGeometry(Rect(10 + (i % 2) * 170, 40 + (i / 2) * 40, 170 + (i % 2) * 170, 70 + (i / 2) * 40));
            button.setClickHandler([this, i] { lastInput = format("clicked button%1", i + 1); });
        }
        PushButton& toggle = panel.add<PushButton>("Toggle");
        toggle.setToggle(true);
        toggle.setGeometry(Rect(10, 170, 110, 200));
        PushButton& disabled = panel.add<PushButton>("Disabled");
        disabled.setEnabled(false);
        disabled.setGeometry(Rect(120, 170, 220, 200));
    }

    // Redraws everything after a clear each frame; the GUI is rendered afterwards by the loop.
    void drawScene(float seconds)
    {
        GraphicContext& gc = window.getGC();
        gc.clear(Colorf(0.12f, 0.16f, 0.10f));
        // The first two colours are a half-transparent grey and the last two a half-transparent
        // black.
        gc.fillGradient(Rectf(20, 20, 420, 105), {Colorf(0.663f, 0.663f, 0.663f, 0.588f), Colorf(0.663f, 0.663f, 0.663f, 0.588f),
                                                 Colorf(0, 0, 0, 0.588f), Colorf(0, 0, 0, 0.588f)});
        gc.drawBox(Rectf(20, 20, 420, 105), Colorf::white());
        fontLarge.drawText(30, 50, "Korvanth", Colorf(1, 1, 0));
        font.drawText(30, 72, "The standard font, 15 pixels", Colorf::white());
        fontSmall.drawText(30, 92, "The small font, 12 pixels: 0123456789 Zurich", Colorf(0.8f, 0.8f, 0.7f));

        gc.fillRect(Rectf(20, 120, 120, 200), Colorf(1, 0, 0));
        // The half-transparent blue overlaps the red to show blending.
        gc.fillRect(Rectf(70, 150, 170, 230), Colorf(0, 0, 1, 0.5f));
        gc.fillTriangle({200, 230}, {260, 120}, {320, 230}, Colorf(0, 0.56f, 0.88f));
        // The Darken mode applies only to the next fill; Normal is restored so that later drawing
        // is unaffected.
        gc.setBlendMode(BlendMode::Darken);
        gc.fillRect(Rectf(240, 180, 400, 260), Colorf(1, 1, 1, 0.5f));
        gc.setBlendMode(BlendMode::Normal);
        font.drawText(250, 250, "darkened", Colorf::white());

        // A 36-chord circle and a star of lines, each one stretched line sprite.
        const float cx = 130, cy = 400, radius = 90;
        // Chords join points every 10 degrees. Angles run clockwise from straight up, hence sin
        // for x and -cos for y, since y grows downward.
        for (int i = 0; i < 36; ++i) {
            const float a = float(i) * 10.0f * 3.14159265f / 180.0f;
            const float b = float(i + 1) * 10.0f * 3.14159265f / 180.0f;
            drawLine(cx + radius * std::sin(a), cy - radius * std::cos(a), cx + radius * std::sin(b),
                     cy - radius * std::cos(b), Colorf(0, 1, 0));
        }
        for (int i = 0; i < 12; ++i) {
            // Twelve spokes 30 degrees apart turn at 20 degrees per second.
            const float a = (float(i) * 30.0f + seconds * 20.0f) * 3.14159265f / 180.0f;
            drawLine(cx, cy, cx + 80 * std::sin(a), cy - 80 * std::cos(a), Colorf(1, 0.5f + 0.04f * float(i), 0));
        }

        // A turned, tinted, scaled sprite with its darkened shadow.
        arrow.setAngle(seconds * 45.0f);
        arrow.setScale(1.5f, 1.5f);
        // The shadow is drawn 6 pixels down and to the right in Darken mode with alpha 0.5, and
        // the yellow arrow over it at the true position.
        gc.setBlendMode(BlendMode::Darken);
        arrow.setColor(Colorf::white());
        arrow.setAlpha(0.5f);
        arrow.draw(336, 406);
        gc.setBlendMode(BlendMode::Normal);
        arrow.setColor(Colorf(1, 0.97f, 0));
        arrow.draw(330, 400);

        // Shows the latest input or click, or a prompt before there is any.
        font.drawText(20, 580, lastInput.empty() ? "Click, press keys, or pick a display mode." : lastInput);
    }

    // The game's line routine: the strip turned to the bearing and stretched to the length.
    void drawLine(float x1, float y1, float x2, float y2, Colorf colour)
    {
        const float dx = x2 - x1, dy = y2 - y1;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Gives degrees clockwise from straight up, wrapped into 0 to 360. A line straight up (dx
        // 0, dy -10) gives 0, and one to the right (dx 10, dy 0) gives 90.
        float bearing = std::atan2(dx, -dy) * 180.0f / 3.14159265f;
        if (bearing < 0)
            bearing += 360.0f;
        // Stretches only the height: a 64-pixel line drawn with a 32-pixel strip scales it by 2.
        line.setScale(1.0f, length / float(line.getHeight()));
        line.setAngle(bearing);
        line.setColor(colour);
        // The strip's origin is its bottom centre, so it starts at the first point and reaches
        // toward the second.
        line.draw(x1, y1);
    }

    DisplayWindow window;
    GuiManager gui;
    RootWindow root;
    ResourceDocument resources;
    Sprite line;
    Sprite arrow;
    Font fontLarge;
    Font font;
    Font fontSmall;
    ComboBox* modes = nullptr;
    Connection closing, keys, mouse;
    std::string lastInput;
    bool done = false;
};

}  // namespace

int main(int argc, char** argv)
{
    // At -1 the loop runs until Escape or close, because the frame count never equals it.
    int frames = -1;
    std::string screenshot;
    bool openList = false;
    bool fullscreen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = textToInt(argv[++i]);
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--open-list") == 0)
            openList = true;
        else if (std::strcmp(argv[i], "--fullscreen") == 0)
            fullscreen = true;
    }
    try {
        Demo demo(writeDemoResources(), fullscreen);
        if (openList) {
            // Clicks inside the mode combo box, then moves the pointer to just below it.
            demo.window.injectClick({500, 30});
            demo.window.injectPointerMove({480, 75});
        }
        const std::uint64_t start = getTimeMs();
        for (int frame = 0; !demo.done && frame != frames; ++frame) {
            platform::keepAlive(0);
            demo.gui.processMessages();
            demo.drawScene(float(getTimeMs() - start) / 1000.0f);
            demo.gui.render();
            // The screenshot is saved on the last requested frame, before flip.
            if (!screenshot.empty() && frame + 1 == frames)
                demo.window.getGC().savePng(screenshot);
            demo.window.flip(1);
            // Waits 10 ms between frames.
            sleepMs(10);
        }
        return 0;
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
