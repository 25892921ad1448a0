// The GUI manager: the theme, its fonts, the top-level components, mouse routing and drawing.
#pragma once

#include "platform/display_window.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/gui_theme.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Component;
class ComboBox;

// The theme sheet, "theme.css" of the theme folder. Without one (also with a folder, a
// device or a pipe in its place) it throws platform::Exception "Not themes found: " and
// the file read's reason; a sheet that is there but cannot be read, the read's reason.
std::string readThemeSheet(const std::string& themeFolder);

// The GUI over a display window: its theme, its top-level components, the routing of
// mouse presses and releases to widgets, and the drawing. Presses and releases come in
// through keepAlive(), which is also where click callbacks run; once a frame the owner
// calls processMessages() and, after its own drawing, render().
// It must not outlive its window; its components may outlive it (they stop drawing).
class GuiManager : private MouseFilter {
public:
    // Reads the theme sheet (readThemeSheet, which throws when there is none) and throws
    // platform::Exception naming the line of a malformed rule.
    GuiManager(DisplayWindow& window, const std::string& themeFolder);
    ~GuiManager();
    GuiManager(const GuiManager&) = delete;
    GuiManager& operator=(const GuiManager&) = delete;

    DisplayWindow& getWindow() { return window_; }
    const Theme& getTheme() const { return theme_; }
    // The manager's font of a family and height, made on first use.
    const Font& getFont(const std::string& family, int height);
    // The font a caption is drawn in: the style's, or a smaller size of its family (not
    // below 9 pixels) when the caption is wider than the widget's inside.
    const Font& captionFont(const Style& style, std::string_view caption, int insideWidth);

    // Once a frame: follows widgets that were moved, hidden or shown since the last frame
    // (hover, a held button, an open pop-up whose combo box was hidden).
    void processMessages();
    // Draws every visible top-level component and its visible children, then an open
    // pop-up menu over everything.
    void render();

    // The widget that a press at the window point would go to, or null.
    Component* componentAt(Point windowPoint) const;
    Component* getHovered() const { return hovered_; }
    Point getPointer() const { return pointer_; }

    // For ComboBox: the one pop-up open at a time.
    void openPopup(ComboBox& owner);
    void closePopup();
    ComboBox* getOpenPopup() const { return popup_; }

private:
    friend class Component;
    void addTopLevel(Component& component);
    void forget(const Component& component);
    bool filterMouse(Action action, const InputEvent& event) override;
    void renderTree(Component& component);
    void updateHover();

    DisplayWindow& window_;
    Theme theme_;
    std::map<std::pair<std::string, int>, Font> fonts_;
    std::vector<Component*> topLevel_;
    Component* captured_ = nullptr;  // a press began on it; it gets the release
    int capturedButton_ = -1;
    Component* hovered_ = nullptr;
    ComboBox* popup_ = nullptr;
    Point pointer_;
};

}  // namespace platform
