// The display window: its description, graphic context, input signals, injected input and the event pump.
#pragma once

#include "platform/geometry.h"
#include "platform/graphic_context.h"
#include "platform/input.h"
#include "platform/signal.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// How a display window is opened.
struct DisplayWindowDescription {
    std::string title;
    Size size{640, 480};  // the client area in pixels
    bool fullscreen = false;  // on monitor 0
    bool decorations = true;
};

// Gets the first look at mouse presses and releases of a window (the GUI). A press or
// release it takes does not reach the window's mouse signals; pointer moves always do.
class MouseFilter {
public:
    enum class Action { Down, Up, Move };
    virtual bool filterMouse(Action action, const InputEvent& event) = 0;

protected:
    ~MouseFilter() = default;
};

// A window with its graphic context and input signals. In headless mode (isHeadless())
// no OS window opens: drawing goes to an off-screen surface of the same size, and input
// comes only from the inject calls. Events reach the signals inside keepAlive().
class DisplayWindow {
public:
    // Throws platform::Exception when the window cannot be opened.
    explicit DisplayWindow(const DisplayWindowDescription& description);
    ~DisplayWindow();
    DisplayWindow(const DisplayWindow&) = delete;
    DisplayWindow& operator=(const DisplayWindow&) = delete;

    GraphicContext& getGC();
    Size getSize() const;
    int getWidth() const { return getSize().width; }
    int getHeight() const { return getSize().height; }
    bool isHeadless() const;

    // Shows the frame drawn since the last flip. A swap interval of 1 waits for the
    // display's refresh, 0 does not.
    void flip(int swapInterval = 1);

    // The window's close button (or an injected close, or a quit request).
    Signal<>& sigClose();
    Signal<const InputEvent&>& sigKeyDown();  // auto-repeats included
    Signal<const InputEvent&>& sigKeyUp();
    Signal<const InputEvent&>& sigMouseDown();
    Signal<const InputEvent&>& sigMouseUp();
    Signal<const InputEvent&>& sigPointerMove();

    // Input made by a program (tests, demos): queued and delivered by keepAlive() like
    // the player's own, GUI first. Shift (16), Ctrl (17) and Alt (18) set the modifier
    // flags of later events while they are held.
    void injectKeyDown(int key, const std::string& text = {}, bool repeat = false);
    void injectKeyUp(int key);
    void injectMouseDown(int button, Point position);
    void injectMouseUp(int button, Point position);
    void injectClick(Point position, int button = MOUSE_LEFT);  // a press and a release
    void injectPointerMove(Point position);
    void injectClose();

    // At most one filter; null removes it. The filter must outlive its registration.
    void setMouseFilter(MouseFilter* filter);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A quit request from outside the game (SIGINT, SIGTERM): the next pump closes every open
// window, as closing each by hand would. Tests use it as the signals would.
void requestQuit();

// The room a window has on monitor 0: the desktop's size in pixels, or nothing when the
// display cannot tell. Headless, a fixed 1280 x 1024 (kHeadlessDesktop), so tests see one
// screen. Throws platform::Exception when there is no display to ask.
inline constexpr Size kHeadlessDesktop{1280, 1024};
std::optional<Size> desktopSize();

// Whether SDL's video driver of that name shows windows to anyone ("offscreen" and
// "dummy" draw nowhere a player could see).
bool videoDriverShowsWindows(const std::string& driver);

// The event pump: delivers the pending window events, key, mouse and pointer events and
// the GUI's clicks of every open window. Waits up to timeoutMs for a first event of a
// real window when none is pending; 0 never waits.
void keepAlive(int timeoutMs = 0);

}  // namespace platform
