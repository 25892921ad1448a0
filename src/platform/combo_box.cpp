// The combo box: its caption and drop-down arrow, and its pop-up menu's geometry, drawing and choice.
#include "platform/combo_box.h"

#include "platform/graphic_context.h"
#include "platform/gui_manager.h"

#include <algorithm>

namespace platform {

void ComboBox::setPopupMenu(PopupMenu menu)
{
    // Re-checking the kept index against the new menu turns a selection that no longer exists into
    // -1.
    menu_ = std::move(menu);
    setSelectedItem(selected_);
}

// Any index outside 0..count−1, including -1, means no selection, and getText then returns an
// empty text.
void ComboBox::setSelectedItem(int index) { selected_ = index >= 0 && index < menu_.getItemCount() ? index : -1; }

std::string ComboBox::getText() const { return selected_ >= 0 ? menu_.getItemText(selected_) : std::string(); }

void ComboBox::render(GraphicContext& gc)
{
    const Rect area = getWindowGeometry();
    const Style& look = style();
    drawBox(gc, area, look);
    // The caption left of a drop-down arrow as wide as the box is high.
    const int arrowWidth = area.height();
    drawCaption(Rect(area.left, area.top, area.right - arrowWidth, area.bottom), getText(), look);
    const float centreX = float(area.right) - float(arrowWidth) / 2.0f;
    const float centreY = float(area.top + area.bottom) / 2.0f;
    const float half = float(arrowWidth) / 5.0f;
    gc.fillTriangle({centreX - half, centreY - half / 2}, {centreX + half, centreY - half / 2},
                    {centreX, centreY + half / 2}, look.color);
}

void ComboBox::onMouseDown(const InputEvent& event)
{
    // Only the left button acts. A click while this box's popup is open closes it, and a menu with
    // no items never opens.
    if (event.id != MOUSE_LEFT || !isEnabled() || getManager() == nullptr)
        return;
    if (getManager()->getOpenPopup() == this)
        getManager()->closePopup();
    else if (menu_.getItemCount() > 0)
        getManager()->openPopup(*this);
}

int ComboBox::itemHeight() const
{
    GuiManager* manager = getManager();
    const Style look = manager->getTheme().style("popupmenu", getClassName(), WidgetState::Normal);
    // Each row is the popup font's height plus the style's padding above and below.
    return manager->getFont(look.fontFamily, look.fontSize).getHeight() + 2 * look.padding;
}

Rect ComboBox::popupGeometry() const
{
    GuiManager* manager = getManager();
    if (manager == nullptr)
        return {};
    const Style look = manager->getTheme().style("popupmenu", getClassName(), WidgetState::Normal);
    const Font& font = manager->getFont(look.fontFamily, look.fontSize);
    const Rect box = getWindowGeometry();
    int width = box.width();
    for (int i = 0; i < menu_.getItemCount(); ++i)
        width = std::max(width, font.getTextSize(menu_.getItemText(i)).width + 2 * (look.padding + look.borderWidth));
    const int height = menu_.getItemCount() * itemHeight() + 2 * look.borderWidth;
    // Below the box, or above it when it would leave the window there and fits above.
    int top = box.bottom;
    // The popup moves above only when it would overflow the window's bottom and also fits above;
    // otherwise it stays below, even if it overflows.
    if (top + height > manager->getWindow().getHeight() && box.top - height >= 0)
        top = box.top - height;
    return {box.left, top, box.left + width, top + height};
}

int ComboBox::popupItemAt(Point windowPoint) const
{
    const Rect menu = popupGeometry();
    if (!menu.contains(windowPoint))
        return -1;
    const int border = getManager()->getTheme().style("popupmenu", getClassName(), WidgetState::Normal).borderWidth;
    // With menu top 200, border 1 and rows 20 high, y 245 gives (245 − 200 − 1) / 20 = 2. The y
    // test rejects the top border, which truncation would otherwise map to row 0, and the count
    // test rejects the bottom border.
    const int index = (windowPoint.y - menu.top - border) / itemHeight();
    return windowPoint.y >= menu.top + border && index < menu_.getItemCount() ? index : -1;
}

void ComboBox::renderPopup(GraphicContext& gc, Point pointer)
{
    const Theme& theme = getManager()->getTheme();
    const Style look = theme.style("popupmenu", getClassName(), WidgetState::Normal);
    const Style highlight = theme.style("popupmenu", getClassName(), WidgetState::Hover);
    const Rect menu = popupGeometry();
    drawBox(gc, menu, look);
    const int rowHeight = itemHeight();
    // Hover uses the same geometry as popupItemAt, so the highlighted row is the one a click would
    // choose.
    const int hovered = popupItemAt(pointer);
    for (int i = 0; i < menu_.getItemCount(); ++i) {
        const int top = menu.top + look.borderWidth + i * rowHeight;
        const Rect row(menu.left + look.borderWidth, top, menu.right - look.borderWidth, top + rowHeight);
        Style rowLook = i == hovered ? highlight : look;
        rowLook.borderWidth = 0;  // the menu's border is already around the rows
        // Only the hovered row gets a box of its own; the other rows show just their caption over
        // the menu's background.
        if (i == hovered)
            drawBox(gc, row, rowLook);
        drawCaption(row, menu_.getItemText(i), rowLook);
    }
}

void ComboBox::choosePopupItem(int index)
{
    setSelectedItem(index);
    if (selectionHandler_) {
        // A copy: the callback may destroy this combo box.
        const std::function<void(int)> handler = selectionHandler_;
        // The handler receives the validated selection, so an out-of-range index arrives as -1.
        handler(selected_);
    }
}

}  // namespace platform
