// The GUI manager: the theme and its fonts, the widget tree's drawing and the mouse routing between the widgets and the game.
#include "platform/gui_manager.h"

#include "platform/combo_box.h"
#include "platform/exception.h"
#include "platform/file_steps.h"
#include "platform/gui_component.h"
#include "platform/input.h"
#include "platform/paths.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {

namespace {

// What is said of a theme folder without a sheet, before why.
constexpr const char* kNoTheme = "Not themes found";

// The deepest visible component under the point that takes the mouse; the last child
// made lies on top.
Component* deepestAt(Component& component, Point point)
{
    const auto& children = component.getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->isVisible() && (*child)->getWindowGeometry().contains(point)) {
            if (Component* hit = deepestAt(**child, point))
                return hit;
        }
    }
    return component.takesMouse() && component.getWindowGeometry().contains(point) ? &component : nullptr;
}

}  // namespace

std::string readThemeSheet(const std::string& themeFolder)
{
    const std::string path = themeFolder + "/theme.css";
    const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(path);
    if (bytes)
        return std::string(bytes->begin(), bytes->end());
    // A folder, a device or a pipe in the sheet's place is no theme, as a missing sheet; a
    // sheet that is there but cannot be read is told by the read alone.
    if (fileExists(path))
        throw Exception(lastFileStepFailure());
    throw Exception(std::string(kNoTheme) + ": " + lastFileStepFailure());
}

GuiManager::GuiManager(DisplayWindow& window, const std::string& themeFolder)
    : window_(window), theme_(Theme::parse(readThemeSheet(themeFolder), themeFolder + "/theme.css"))
{
    window_.setMouseFilter(this);
}

GuiManager::~GuiManager()
{
    window_.setMouseFilter(nullptr);
    for (Component* component : topLevel_)
        component->setManager(nullptr);
}

const Font& GuiManager::captionFont(const Style& style, std::string_view caption, int insideWidth)
{
    constexpr int kSmallestCaption = 9;
    const Font* font = &getFont(style.fontFamily, style.fontSize);
    for (int size = style.fontSize - 1; size >= kSmallestCaption && font->getTextSize(caption).width > insideWidth;
         --size)
        font = &getFont(style.fontFamily, size);
    return *font;
}

const Font& GuiManager::getFont(const std::string& family, int height)
{
    const auto key = std::make_pair(family, height);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        Font font;
        try {
            font = Font(window_.getGC(), family, height);
        } catch (const Exception&) {
            // A family the system does not have falls back to the default face.
            font = Font(window_.getGC(), "Taloma", height);
        }
        found = fonts_.emplace(key, std::move(font)).first;
    }
    return found->second;
}

void GuiManager::addTopLevel(Component& component) { topLevel_.push_back(&component); }

void GuiManager::forget(const Component& component)
{
    std::erase(topLevel_, &component);
    if (captured_ == &component)
        captured_ = nullptr;
    if (hovered_ == &component)
        hovered_ = nullptr;
    if (popup_ == &component)
        popup_ = nullptr;
}

Component* GuiManager::componentAt(Point windowPoint) const
{
    for (auto top = topLevel_.rbegin(); top != topLevel_.rend(); ++top) {
        if ((*top)->isVisible()) {
            if (Component* hit = deepestAt(**top, windowPoint))
                return hit;
        }
    }
    return nullptr;
}

void GuiManager::openPopup(ComboBox& owner) { popup_ = &owner; }
void GuiManager::closePopup() { popup_ = nullptr; }

void GuiManager::updateHover() { hovered_ = popup_ != nullptr ? nullptr : componentAt(pointer_); }

bool GuiManager::filterMouse(Action action, const InputEvent& event)
{
    pointer_ = event.position;
    switch (action) {
    case Action::Move:
        updateHover();
        return false;
    case Action::Down:
        if (popup_ != nullptr) {
            // An open menu takes the press wherever it lands: an item is chosen, anywhere
            // else closes the menu.
            ComboBox* owner = popup_;
            const int item = owner->popupItemAt(event.position);
            const bool onMenu = owner->popupGeometry().contains(event.position);
            captured_ = nullptr;
            capturedButton_ = event.id;
            if (item >= 0 || !onMenu)
                closePopup();
            if (item >= 0)
                owner->choosePopupItem(item);  // may run game code: nothing touched after
            return true;
        }
        // No widget scrolls: a wheel notch over one still zooms the view.
        if (event.id == MOUSE_WHEEL_UP || event.id == MOUSE_WHEEL_DOWN)
            return false;
        if (Component* target = componentAt(event.position)) {
            captured_ = target;
            capturedButton_ = event.id;
            target->onMouseDown(event);
            return true;
        }
        return false;
    case Action::Up:
        if (event.id == capturedButton_) {
            Component* target = captured_;
            captured_ = nullptr;
            capturedButton_ = -1;
            if (target != nullptr) {
                const bool inside = target->isVisibleInTree() && target->getWindowGeometry().contains(event.position);
                target->onMouseUp(event, inside);  // may run game code: nothing touched after
            }
            return true;
        }
        // The press went to the game, so its release does too, wherever it lands: a drag
        // let go over a button still ends.
        return false;
    }
    return false;
}

void GuiManager::processMessages()
{
    if (popup_ != nullptr && !popup_->isVisibleInTree())
        closePopup();
    if (captured_ != nullptr && !captured_->isVisibleInTree()) {
        captured_->onCaptureLost();
        captured_ = nullptr;  // its release is still the GUI's
    }
    updateHover();
}

void GuiManager::renderTree(Component& component)
{
    component.render(window_.getGC());
    for (const auto& child : component.getChildren()) {
        if (child->isVisible())
            renderTree(*child);
    }
}

void GuiManager::render()
{
    GraphicContext& gc = window_.getGC();
    const BlendMode blend = gc.getBlendMode();
    gc.setBlendMode(BlendMode::Normal);
    for (Component* top : topLevel_) {
        if (top->isVisible())
            renderTree(*top);
    }
    if (popup_ != nullptr)
        popup_->renderPopup(gc, pointer_);
    gc.setBlendMode(blend);
}

}  // namespace platform
