// The display window over SDL: opening it (or its off-screen twin), its input signals and the event pump.
#include "platform/display_window.h"

#include "platform/exception.h"
#include "platform/headless.h"
#include "platform/render_target.h"
#include "platform/sdl_input.h"
#include "platform/text.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <vector>

namespace platform {

namespace {

// Opens display windows over SDL and turns SDL events and program-injected input into each
// window's signals. A window is either a real OS window with an accelerated or software renderer,
// or, when headless, a software renderer over an off-screen ARGB surface. Each window's Impl joins
// a process-wide list when built and leaves it when destroyed, and the pump finds windows in that
// list again before every delivery, so a handler that destroys a window stops further events to
// it. keepAlive first answers a pending quit request, then drains SDL's queue, then delivers the
// injected events queued before that pass. Every delivery goes through Impl::deliver, which
// records the pointer and lets a mouse filter take presses and releases before the signals fire.
enum class EventKind { KeyDown, KeyUp, MouseDown, MouseUp, PointerMove, Close };

// An injected event waiting in a window's queue; the kind says which signal gets it, since the
// InputEvent alone does not.
struct QueuedEvent {
    EventKind kind;
    InputEvent event;
};

}  // namespace

struct DisplayWindow::Impl {
    // Unique for the whole process and never reused, so a lookup by serial after handlers have run
    // can only find this same window.
    std::uint64_t serial = 0;
    SDL_Window* window = nullptr;  // null when headless
    // SDL's window id, left 0 when headless; windowById also checks window for null, so headless
    // windows never receive SDL events.
    Uint32 windowId = 0;
    Size size;
    std::shared_ptr<detail::RenderTarget> target;
    GraphicContext gc;
    // -1 matches no real interval, so the first flip on a real window always sets vsync.
    int swapInterval = -1;

    Signal<> close;
    Signal<const InputEvent&> keyDown;
    Signal<const InputEvent&> keyUp;
    Signal<const InputEvent&> mouseDown;
    Signal<const InputEvent&> mouseUp;
    Signal<const InputEvent&> pointerMove;
    // Not owned; set and cleared by setMouseFilter.
    MouseFilter* filter = nullptr;

    // Injected input, delivered in order by deliverInjected inside keepAlive.
    std::deque<QueuedEvent> injected;
    // The last mouse position seen; key and wheel events carry none of their own and are given
    // this one.
    Point pointer;
    bool shiftHeld = false;  // modifiers of injected input
    bool ctrlHeld = false;
    bool altHeld = false;

    void deliver(EventKind kind, const InputEvent& event);
    void queue(EventKind kind, InputEvent event);
};

namespace {

// Open windows, for the event pump. A window closed by an event handler is looked up
// again before each further event, so it is never touched once gone.
std::vector<DisplayWindow::Impl*>& openWindows()
{
    // A function-local static, so the list exists before any window registers and lasts for the
    // process.
    static std::vector<DisplayWindow::Impl*> windows;
    return windows;
}

DisplayWindow::Impl* windowBySerial(std::uint64_t serial)
{
    for (DisplayWindow::Impl* window : openWindows()) {
        if (window->serial == serial)
            return window;
    }
    return nullptr;
}

DisplayWindow::Impl* windowById(Uint32 id)
{
    for (DisplayWindow::Impl* window : openWindows()) {
        if (window->window != nullptr && window->windowId == id)
            return window;
    }
    return nullptr;
}

// Video is started once and never stopped here; desktopSize and every non-headless window share
// it.
bool videoStarted = false;
bool quitRequested = false;  // a quit request waiting for the next pump

void startVideo()
{
    if (videoStarted)
        return;
    // Closing the last window is the window's own close, not also a quit request.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Failing to start throws, and videoStarted stays false so a later call tries again.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Exception(format("Cannot open a window: %1", SDL_GetError()));
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver that draws nowhere visible is refused, and the subsystem is shut down again so no
    // half-started state stays behind.
    if (!videoDriverShowsWindows(driver != nullptr ? driver : "")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Exception(format("Cannot open a window: no display to show it on (video driver \"%1\")",
                               driver != nullptr ? driver : ""));
    }
    videoStarted = true;
}

InputEvent modifiersFromSdl(InputEvent event, Uint16 mod)
{
    event.shift = (mod & KMOD_SHIFT) != 0;
    event.ctrl = (mod & KMOD_CTRL) != 0;
    event.alt = (mod & KMOD_ALT) != 0;
    return event;
}

// The text a key-down types arrives as the next event, when it types any.
std::string takeKeyText()
{
    SDL_Event next;
    // Peeking leaves the next event queued; only a text-input event is taken off and used as this
    // key's text.
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT) {
        SDL_PollEvent(&next);
        return next.text.text;
    }
    return {};
}

void dispatchKey(const SDL_Event& sdl)
{
    DisplayWindow::Impl* window = windowById(sdl.key.windowID);
    const int key = detail::virtualKeyOf(sdl.key.keysym);
    const bool down = sdl.type == SDL_KEYDOWN;
    // The text is taken before the window and key checks, so the text of a dropped key is consumed
    // along with it.
    std::string text = down ? takeKeyText() : std::string();
    if (window == nullptr || key == 0)
        return;
    InputEvent event = modifiersFromSdl({}, sdl.key.keysym.mod);
    event.id = key;
    event.text = std::move(text);
    event.repeat = sdl.key.repeat != 0;
    event.position = window->pointer;
    window->deliver(down ? EventKind::KeyDown : EventKind::KeyUp, event);
}

void dispatchButton(const SDL_Event& sdl)
{
    DisplayWindow::Impl* window = windowById(sdl.button.windowID);
    const int button = detail::mouseButtonOf(sdl.button.button);
    if (window == nullptr || button < 0)
        return;
    // Button events carry no modifier flags, so the keyboard's current state is read instead.
    InputEvent event = modifiersFromSdl({}, Uint16(SDL_GetModState()));
    event.id = button;
    event.position = {sdl.button.x, sdl.button.y};
    window->deliver(sdl.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp, event);
}

void dispatchWheel(const SDL_Event& sdl)
{
    // A flipped wheel reports the opposite sign; after negating, positive always means up.
    // Example: y = -2 flipped gives 2, so two wheel-up press and release pairs.
    int notches = sdl.wheel.y;
    if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    const int button = notches > 0 ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN;
    for (int i = 0; i < std::abs(notches); ++i) {
        for (EventKind kind : {EventKind::MouseDown, EventKind::MouseUp}) {
            // Looked up again before each event, since a handler of the previous one may have
            // closed the window.
            DisplayWindow::Impl* window = windowById(sdl.wheel.windowID);
            if (window == nullptr)
                return;
            InputEvent event = modifiersFromSdl({}, Uint16(SDL_GetModState()));
            event.id = button;
            event.position = window->pointer;
            window->deliver(kind, event);
        }
    }
}

// A quit request (the terminal's Ctrl+C, the desktop session ending) closes every open
// window, as the player closing it would.
void deliverQuitRequest()
{
    // Cleared first, so a handler that calls requestQuit again gets a fresh delivery on the next
    // pump.
    quitRequested = false;
    // Serials are copied first because close handlers may destroy windows and change the list
    // being walked.
    std::vector<std::uint64_t> serials;
    for (const DisplayWindow::Impl* window : openWindows())
        serials.push_back(window->serial);
    for (std::uint64_t serial : serials) {
        if (DisplayWindow::Impl* window = windowBySerial(serial))
            window->deliver(EventKind::Close, {});
    }
}

void dispatch(const SDL_Event& sdl)
{
    switch (sdl.type) {
    case SDL_QUIT:
        deliverQuitRequest();
        break;
    case SDL_WINDOWEVENT:
        if (sdl.window.event == SDL_WINDOWEVENT_CLOSE) {
            if (DisplayWindow::Impl* window = windowById(sdl.window.windowID))
                window->deliver(EventKind::Close, {});
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        dispatchKey(sdl);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        dispatchButton(sdl);
        break;
    case SDL_MOUSEWHEEL:
        dispatchWheel(sdl);
        break;
    case SDL_MOUSEMOTION:
        if (DisplayWindow::Impl* window = windowById(sdl.motion.windowID)) {
            InputEvent event = modifiersFromSdl({}, Uint16(SDL_GetModState()));
            event.position = {sdl.motion.x, sdl.motion.y};
            window->deliver(EventKind::PointerMove, event);
        }
        break;
    default:
        break;
    }
}

void deliverInjected()
{
    std::vector<std::uint64_t> serials;
    for (const DisplayWindow::Impl* window : openWindows())
        serials.push_back(window->serial);
    for (std::uint64_t serial : serials) {
        DisplayWindow::Impl* window = windowBySerial(serial);
        // Events that handlers inject now wait for the next pump.
        std::size_t pending = window ? window->injected.size() : 0;
        while (pending-- > 0 && (window = windowBySerial(serial)) != nullptr && !window->injected.empty()) {
            // Taken off the queue before delivery, since the handler may push more events onto it.
            const QueuedEvent queued = std::move(window->injected.front());
            window->injected.pop_front();
            window->deliver(queued.kind, queued.event);
        }
    }
}

}  // namespace

void DisplayWindow::Impl::deliver(EventKind kind, const InputEvent& event)
{
    switch (kind) {
    case EventKind::Close:
        close.emit();
        break;
    case EventKind::KeyDown:
        keyDown.emit(event);
        break;
    case EventKind::KeyUp:
        keyUp.emit(event);
        break;
    case EventKind::MouseDown:
        // The pointer is updated before the filter runs, so a click the filter takes still moves
        // it.
        pointer = event.position;
        if (filter == nullptr || !filter->filterMouse(MouseFilter::Action::Down, event))
            mouseDown.emit(event);
        break;
    case EventKind::MouseUp:
        pointer = event.position;
        if (filter == nullptr || !filter->filterMouse(MouseFilter::Action::Up, event))
            mouseUp.emit(event);
        break;
    case EventKind::PointerMove:
        pointer = event.position;
        // For moves the filter's answer is ignored: the pointer signal always fires.
        if (filter != nullptr)
            filter->filterMouse(MouseFilter::Action::Move, event);
        pointerMove.emit(event);
        break;
    }
}

void DisplayWindow::Impl::queue(EventKind kind, InputEvent event)
{
    // Injected events take their modifiers from the injected Shift, Ctrl and Alt state, never from
    // the real keyboard.
    event.shift = shiftHeld;
    event.ctrl = ctrlHeld;
    event.alt = altHeld;
    injected.push_back({kind, std::move(event)});
}

DisplayWindow::DisplayWindow(const DisplayWindowDescription& description) : impl_(std::make_unique<Impl>())
{
    static std::uint64_t nextSerial = 1;
    impl_->serial = nextSerial++;
    // Each side is clamped to at least 1 pixel; the clamped size is used for both the surface and
    // the window.
    impl_->size = {std::max(1, description.size.width), std::max(1, description.size.height)};
    const Size size = impl_->size;

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    if (platform::isHeadless()) {
        // Headless: a software renderer draws into a surface of the window's size, and no video
        // subsystem is needed.
        surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer == nullptr) {
            if (surface != nullptr)
                SDL_FreeSurface(surface);
            throw Exception(format("Cannot make the off-screen surface: %1", SDL_GetError()));
        }
    } else {
        startVideo();
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (description.fullscreen)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (!description.decorations)
            flags |= SDL_WINDOW_BORDERLESS;
        impl_->window = SDL_CreateWindow(description.title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                         SDL_WINDOWPOS_CENTERED_DISPLAY(0), size.width, size.height, flags);
        if (impl_->window == nullptr)
            throw Exception(format("Cannot open a window: %1", SDL_GetError()));
        // Accelerated rendering first, then software; only when both fail is the window destroyed
        // and an error thrown.
        renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr)
            renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr) {
            SDL_DestroyWindow(impl_->window);
            throw Exception(format("Cannot draw on the window: %1", SDL_GetError()));
        }
        // The game draws in the size it asked for; a full screen of another size scales it.
        SDL_RenderSetLogicalSize(renderer, size.width, size.height);
        impl_->windowId = SDL_GetWindowID(impl_->window);
    }
    impl_->target = std::make_shared<detail::RenderTarget>(renderer, surface, size);
    impl_->gc = GraphicContext(impl_->target);
    // Registered last, so a constructor that throws never leaves the window in the pump's list.
    openWindows().push_back(impl_.get());
}

DisplayWindow::~DisplayWindow()
{
    // Leaves the pump's list first, so no event reaches the window while it is being torn down.
    std::erase(openWindows(), impl_.get());
    impl_->target->release();
    if (impl_->window != nullptr)
        SDL_DestroyWindow(impl_->window);
}

std::optional<Size> desktopSize()
{
    // Headless runs never start video and always see the same fixed size.
    if (platform::isHeadless())
        return kHeadlessDesktop;
    startVideo();
    SDL_DisplayMode mode;
    // A failed query or a non-positive size both count as a size the display cannot tell.
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
        return std::nullopt;
    return Size{mode.w, mode.h};
}

GraphicContext& DisplayWindow::getGC() { return impl_->gc; }
Size DisplayWindow::getSize() const { return impl_->size; }
bool DisplayWindow::isHeadless() const { return impl_->window == nullptr; }

void DisplayWindow::flip(int swapInterval)
{
    SDL_Renderer* renderer = impl_->target->renderer();
    // Without a renderer, flip does nothing.
    if (renderer == nullptr)
        return;
    // Vsync changes only on a real window and only when the interval differs from the last one
    // set; any positive interval means on.
    if (impl_->window != nullptr && swapInterval != impl_->swapInterval) {
        SDL_RenderSetVSync(renderer, swapInterval > 0 ? 1 : 0);
        impl_->swapInterval = swapInterval;
    }
    SDL_RenderPresent(renderer);
}

Signal<>& DisplayWindow::sigClose() { return impl_->close; }
Signal<const InputEvent&>& DisplayWindow::sigKeyDown() { return impl_->keyDown; }
Signal<const InputEvent&>& DisplayWindow::sigKeyUp() { return impl_->keyUp; }
Signal<const InputEvent&>& DisplayWindow::sigMouseDown() { return impl_->mouseDown; }
Signal<const InputEvent&>& DisplayWindow::sigMouseUp() { return impl_->mouseUp; }
Signal<const InputEvent&>& DisplayWindow::sigPointerMove() { return impl_->pointerMove; }

void DisplayWindow::injectKeyDown(int key, const std::string& text, bool repeat)
{
    InputEvent event;
    event.id = key;
    event.text = text;
    event.repeat = repeat;
    // Each flag is set only by its own key, and pressing any other key leaves all three as they
    // are.
    impl_->shiftHeld |= key == KEY_SHIFT;
    impl_->ctrlHeld |= key == KEY_CONTROL;
    impl_->altHeld |= key == KEY_ALT;
    impl_->queue(EventKind::KeyDown, std::move(event));
}

void DisplayWindow::injectKeyUp(int key)
{
    // Releasing a modifier clears only its own flag; releasing another key leaves them all set.
    impl_->shiftHeld &= key != KEY_SHIFT;
    impl_->ctrlHeld &= key != KEY_CONTROL;
    impl_->altHeld &= key != KEY_ALT;
    InputEvent event;
    event.id = key;
    impl_->queue(EventKind::KeyUp, std::move(event));
}

void DisplayWindow::injectMouseDown(int button, Point position)
{
    InputEvent event;
    event.id = button;
    event.position = position;
    impl_->queue(EventKind::MouseDown, std::move(event));
}

void DisplayWindow::injectMouseUp(int button, Point position)
{
    InputEvent event;
    event.id = button;
    event.position = position;
    impl_->queue(EventKind::MouseUp, std::move(event));
}

void DisplayWindow::injectClick(Point position, int button)
{
    // Queued as a press and then a release at the same point, so both arrive in one pump, in that
    // order.
    injectMouseDown(button, position);
    injectMouseUp(button, position);
}

void DisplayWindow::injectPointerMove(Point position)
{
    InputEvent event;
    event.position = position;
    impl_->queue(EventKind::PointerMove, std::move(event));
}

void DisplayWindow::injectClose() { impl_->queue(EventKind::Close, {}); }

void DisplayWindow::setMouseFilter(MouseFilter* filter) { impl_->filter = filter; }

bool videoDriverShowsWindows(const std::string& driver)
{
    // An empty name, as passed when SDL reports no driver, counts as showing nothing.
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
}

void requestQuit() { quitRequested = true; }

void keepAlive(int timeoutMs)
{
    // A pending quit is answered before any new events, so windows close before more input reaches
    // them.
    if (quitRequested)
        deliverQuitRequest();
    if (videoStarted) {
        // With injected events waiting, the pump does not wait; otherwise a test's queued input
        // would be held back by the timeout.
        bool injectedPending = false;
        for (const DisplayWindow::Impl* window : openWindows())
            injectedPending |= !window->injected.empty();
        if (timeoutMs > 0 && !injectedPending)
            SDL_WaitEventTimeout(nullptr, timeoutMs);
        SDL_Event event;
        while (SDL_PollEvent(&event))
            dispatch(event);
    }
    // Injected input is delivered even when video was never started, which is the only input
    // headless windows get.
    deliverInjected();
}

}  // namespace platform
