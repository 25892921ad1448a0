// The push button widget: caption, toggle state and click callback.
#pragma once

#include "platform/gui_component.h"

#include <functional>
#include <string>
#include <utility>

namespace platform {

// A push button with a caption in the theme's "button" style (and its CSS class). A
// left click (press and release on it) runs the click callback; a toggle button first
// flips its pushed state. The widget never takes the keyboard: keys always reach the
// window's own handlers.
class PushButton : public Component {
public:
    PushButton() = default;
    explicit PushButton(std::string text) : text_(std::move(text)) {}

    void setText(std::string text) { text_ = std::move(text); }
    const std::string& getText() const { return text_; }

    void setToggle(bool toggle) { toggle_ = toggle; }
    bool isToggle() const { return toggle_; }

    // Pushed: a toggle button that is on, or any button set pushed, or a button held down
    // by the mouse with the pointer on it (screens poll this to repeat held buttons).
    void setPushed(bool pushed) { pushed_ = pushed; }
    bool isPushed() const;
    // True once after each left press: a screen that polls its held buttons once a frame
    // also sees a click whose press and release both came between two polls.
    bool takePress()
    {
        const bool pressed = pressPending_;
        pressPending_ = false;
        return pressed;
    }

    void setClickHandler(std::function<void()> handler) { clicked_ = std::move(handler); }

    std::string_view typeName() const override { return "button"; }
    void render(GraphicContext& gc) override;
    void onMouseDown(const InputEvent& event) override;
    void onMouseUp(const InputEvent& event, bool inside) override;
    void onCaptureLost() override { held_ = false; }

protected:
    bool looksPressed() const override { return isPushed(); }

private:
    std::string text_;
    bool toggle_ = false;
    bool pushed_ = false;
    bool held_ = false;
    bool pressPending_ = false;
    std::function<void()> clicked_;
};

}  // namespace platform
