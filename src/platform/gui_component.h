// GUI components: the widget tree, geometry and visibility, frames and labels in the theme's styles.
#pragma once

#include "platform/geometry.h"
#include "platform/gui_theme.h"
#include "platform/input.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class GraphicContext;
class GuiManager;

// A GUI component: a rectangle with children placed relative to it, a CSS class, and
// visible and enabled flags. A top-level component (a root window) is made over a GUI
// manager; the others are made by their parent (add<T>()), which owns them. Game code
// derives its root window from Component and builds every screen's widgets under it.
//
// The mouse: a press or release on a visible widget belongs to the GUI. A top-level
// component itself is transparent: where none of its children is, the mouse reaches the
// window's own signals.
class Component {
public:
    // A top-level component over the manager, at a rectangle of the window.
    Component(GuiManager& manager, const Rect& geometry);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Makes a child of this component and returns it; the parent owns it.
    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& made = *child;
        adopt(std::move(child));
        return made;
    }

    Component* getParent() const { return parent_; }
    const std::vector<std::unique_ptr<Component>>& getChildren() const { return children_; }
    GuiManager* getManager() const { return manager_; }

    // Relative to the parent (to the window for a top-level component).
    void setGeometry(const Rect& geometry) { geometry_ = geometry; }
    const Rect& getGeometry() const { return geometry_; }
    Rect getWindowGeometry() const;

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible, and so is every parent.
    bool isVisibleInTree() const;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void setClassName(std::string className);
    const std::string& getClassName() const { return className_; }

    // True when the component and all its parents are visible and the window point lies
    // inside its geometry, all four edges included.
    bool hitTest(Point windowPoint) const;

    // ---- For widgets ----
    // The widget's CSS element name.
    virtual std::string_view typeName() const { return "component"; }
    // Draws the component (not its children) at its window geometry.
    virtual void render(GraphicContext& gc);
    // Whether a press or release on the component itself belongs to the GUI.
    virtual bool takesMouse() const { return parent_ != nullptr; }
    virtual void onMouseDown(const InputEvent&) {}
    // The release of a press that began on this component, wherever it lands.
    virtual void onMouseUp(const InputEvent&, bool /*inside*/) {}
    // The press will get no release: the component was hidden meanwhile.
    virtual void onCaptureLost() {}

protected:
    Component() = default;  // made by a parent through add<T>()

    // The style of the component's current state.
    const Style& style() const;
    virtual bool looksPressed() const { return false; }
    // Background, border and, when given, a caption placed by the style (in a smaller size
    // when it is wider than the inside).
    void drawBox(GraphicContext& gc, const Rect& area, const Style& style) const;
    void drawCaption(const Rect& area, std::string_view caption, const Style& style) const;

private:
    void adopt(std::unique_ptr<Component> child);
    void setManager(GuiManager* manager);
    WidgetState state() const;
    friend class GuiManager;

    GuiManager* manager_ = nullptr;
    Component* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> children_;
    Rect geometry_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string className_;
    mutable std::array<std::optional<Style>, 4> styles_;  // by WidgetState, made when first drawn
};

// A panel: a box in the theme's "frame" style holding other widgets.
class Frame : public Component {
public:
    std::string_view typeName() const override { return "frame"; }
};

// A line of text in the theme's "label" style.
class Label : public Component {
public:
    Label() = default;
    explicit Label(std::string text) : text_(std::move(text)) {}
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& getText() const { return text_; }

    std::string_view typeName() const override { return "label"; }
    void render(GraphicContext& gc) override;

private:
    std::string text_;
};

}  // namespace platform
