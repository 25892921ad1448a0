// GUI components: the widget tree, its geometry and visibility, and the theme's boxes and captions.
#include "platform/gui_component.h"

#include "platform/font.h"
#include "platform/graphic_context.h"
#include "platform/gui_manager.h"

namespace platform {

// Registers itself with the manager as a top-level component.
Component::Component(GuiManager& manager, const Rect& geometry) : manager_(&manager), geometry_(geometry)
{
    manager.addTopLevel(*this);
}

Component::~Component()
{
    // Children are destroyed first, so each one calls forget on the manager while the manager
    // pointers still hold, clearing any capture or hover that points at it.
    children_.clear();
    if (manager_ != nullptr)
        manager_->forget(*this);
}

void Component::adopt(std::unique_ptr<Component> child)
{
    child->parent_ = this;
    // The child's style cache is reset, and its whole subtree moves to this manager.
    child->setManager(manager_);
    children_.push_back(std::move(child));
}

void Component::setManager(GuiManager* manager)
{
    manager_ = manager;
    // Cached styles come from the manager's theme, so they are dropped whenever the manager
    // changes.
    styles_ = {};
    for (const auto& child : children_)
        child->setManager(manager);
}

Rect Component::getWindowGeometry() const
{
    if (parent_ == nullptr)
        return geometry_;
    // The offsets are summed up the tree: a parent at (10, 20) puts a child at (5, 5, 15, 15) at
    // (15, 25, 25, 35).
    const Point origin = parent_->getWindowGeometry().topLeft();
    return geometry_.translated(origin.x, origin.y);
}

bool Component::isVisibleInTree() const
{
    for (const Component* component = this; component != nullptr; component = component->parent_) {
        if (!component->visible_)
            return false;
    }
    return true;
}

void Component::setClassName(std::string className)
{
    className_ = std::move(className);
    // The class name selects theme rules, so each state's cached style is rebuilt.
    styles_ = {};
}

bool Component::hitTest(Point windowPoint) const
{
    if (!isVisibleInTree())
        return false;
    const Rect area = getWindowGeometry();
    // Compares with <=, so the right and bottom edges count, unlike Rect::contains.
    return windowPoint.x >= area.left && windowPoint.x <= area.right && windowPoint.y >= area.top &&
           windowPoint.y <= area.bottom;
}

WidgetState Component::state() const
{
    if (!enabled_)
        return WidgetState::Disabled;
    if (looksPressed())
        return WidgetState::Pressed;
    if (manager_ != nullptr && manager_->getHovered() == this)
        return WidgetState::Hover;
    return WidgetState::Normal;
}

const Style& Component::style() const
{
    static const Style plain;
    if (manager_ == nullptr)
        return plain;
    const WidgetState current = state();
    // One cache slot for each WidgetState, filled on the first draw in that state.
    std::optional<Style>& cached = styles_[std::size_t(current)];
    if (!cached)
        cached = manager_->getTheme().style(typeName(), className_, current);
    return *cached;
}

void Component::render(GraphicContext& gc) { drawBox(gc, getWindowGeometry(), style()); }

void Component::drawBox(GraphicContext& gc, const Rect& area, const Style& style) const
{
    // A bottom colour makes a vertical gradient, with the background at the top; otherwise a fully
    // transparent background is skipped.
    if (style.backgroundBottom) {
        const Colorf top = style.background;
        const Colorf bottom = *style.backgroundBottom;
        gc.fillGradient(area, {top, top, bottom, bottom});
    } else if (style.background.a > 0.0f) {
        gc.fillRect(area, style.background);
    }
    if (style.borderColor.a > 0.0f) {
        // Nested one-pixel rings inward: a border width of 2 draws at insets 0 and 1.
        for (int i = 0; i < style.borderWidth; ++i)
            gc.drawBox(Rect(area.left + i, area.top + i, area.right - i, area.bottom - i), style.borderColor);
    }
}

void Component::drawCaption(const Rect& area, std::string_view caption, const Style& style) const
{
    if (manager_ == nullptr || caption.empty())
        return;
    // The caption keeps padding plus border from the edges; the font shrinks to fit the width left
    // inside.
    const int inset = style.padding + style.borderWidth;
    const Font& font = manager_->captionFont(style, caption, area.width() - 2 * inset);
    const int width = font.getTextSize(caption).width;
    int x = area.left + inset;
    if (style.textAlign == Style::Align::Center)
        x = area.left + (area.width() - width) / 2;
    else if (style.textAlign == Style::Align::Right)
        x = area.right - inset - width;
    // Centres the font's height vertically: top 0, height 30, font height 20 and ascent 15 give a
    // baseline at 5 + 15 = 20.
    const int baseline = area.top + (area.height() - font.getHeight()) / 2 + font.getAscent();
    font.drawText(float(x), float(baseline), caption, style.color);
}

void Label::render(GraphicContext& gc)
{
    const Rect area = getWindowGeometry();
    // The box is drawn first so the text lands on top of it.
    drawBox(gc, area, style());
    drawCaption(area, text_, style());
}

}  // namespace platform
