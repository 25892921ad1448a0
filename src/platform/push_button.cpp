// The push button: its drawing in the theme's style, its pushed state, and the clicks that run its callback.
#include "platform/push_button.h"

#include "platform/gui_manager.h"

namespace platform {

bool PushButton::isPushed() const
{
    if (pushed_)
        return true;
    return held_ && getManager() != nullptr && getWindowGeometry().contains(getManager()->getPointer());
}

void PushButton::render(GraphicContext& gc)
{
    const Rect area = getWindowGeometry();
    drawBox(gc, area, style());
    drawCaption(area, text_, style());
}

void PushButton::onMouseDown(const InputEvent& event)
{
    if (event.id == MOUSE_LEFT && isEnabled()) {
        held_ = true;
        pressPending_ = true;
    }
}

void PushButton::onMouseUp(const InputEvent& event, bool inside)
{
    const bool wasHeld = held_;
    held_ = false;
    if (event.id != MOUSE_LEFT || !wasHeld || !inside || !isEnabled())
        return;
    if (toggle_)
        pushed_ = !pushed_;
    if (clicked_) {
        // A copy: the callback may destroy this button.
        const std::function<void()> handler = clicked_;
        handler();
    }
}

}  // namespace platform
