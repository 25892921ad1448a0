// A combo box widget and the pop-up menu of items it shows.
#pragma once

#include "platform/gui_component.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The list of a combo box.
class PopupMenu {
public:
    // Appends an item and returns its index.
    int insertItem(std::string text)
    {
        items_.push_back(std::move(text));
        return int(items_.size()) - 1;
    }
    int getItemCount() const { return int(items_.size()); }
    const std::string& getItemText(int index) const { return items_.at(std::size_t(index)); }

private:
    std::vector<std::string> items_;
};

// Shows the selected item of its pop-up menu; a click opens the menu below it (theme
// element "popupmenu", its ":hover" state for the item under the pointer), a click on an
// item selects it and runs the selection callback, a click elsewhere closes the menu.
class ComboBox : public Component {
public:
    void setPopupMenu(PopupMenu menu);
    const PopupMenu& getPopupMenu() const { return menu_; }

    // -1 for none; an index outside the menu selects none.
    void setSelectedItem(int index);
    int getSelectedItem() const { return selected_; }
    std::string getText() const;  // the selected item's text, "" for none

    // Runs when the player picks an item (not for setSelectedItem).
    void setSelectionHandler(std::function<void(int)> handler) { selectionHandler_ = std::move(handler); }

    std::string_view typeName() const override { return "combobox"; }
    void render(GraphicContext& gc) override;
    void onMouseDown(const InputEvent& event) override;

    // For the manager: where the open menu lies, its drawing and its clicks.
    Rect popupGeometry() const;
    int popupItemAt(Point windowPoint) const;
    void renderPopup(GraphicContext& gc, Point pointer);
    void choosePopupItem(int index);

private:
    int itemHeight() const;

    PopupMenu menu_;
    int selected_ = -1;
    std::function<void(int)> selectionHandler_;
};

}  // namespace platform
