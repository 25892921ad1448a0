// Interface pictures: the side panel, the panel background, the front-end logo and the
// stand-ins for the map images that the game writes during a battle.

#include "art_parts.h"
#include "noise.h"

#include <cmath>

namespace art {

namespace {

// Brushed dark steel with a bevelled rim; stretched over the 144-pixel side panel.
Canvas sidePanel()
{
    constexpr int w = 144, h = 768;
    Canvas c(w, h);
    c.paint([](int x, int y) {
        const float brush = unit(hash(uint32_t(y), 3)) * 0.04f + unit(hash(uint32_t(x / 3), uint32_t(y), 4)) * 0.02f;
        const float v = 0.16f + 0.05f * float(y) / h + brush;
        return Colour{v * 0.95f, v, v * 1.08f, 1};
    });
    c.fillRect(0, 0, 2, h, Colour::rgb(12, 14, 16));
    c.fillRect(2, 0, 3, h, Colour::rgb(96, 102, 110));
    c.fillRect(w - 1, 0, w, h, Colour::rgb(70, 74, 80));
    for (int y = 100; y < h; y += 160) {
        c.fillRect(10, float(y), w - 8, float(y + 1), Colour::rgb(10, 12, 14, 160));
        c.fillRect(10, float(y + 1), w - 8, float(y + 2), Colour::rgb(110, 116, 124, 110));
    }
    for (int y = 12; y < h; y += 160)
        for (int x : {12, w - 12}) {
            c.fillCircle(float(x) + 0.6f, float(y) + 0.6f, 2.6f, Colour{0, 0, 0, 0.5f});
            c.fillCircle(float(x), float(y), 2.4f, Colour::rgb(120, 126, 134));
            c.fillCircle(float(x) - 0.6f, float(y) - 0.6f, 1.0f, Colour::rgb(190, 196, 204));
        }
    return c;
}

// A pale, opaque plate with a fine rim; stretched behind the large panels and the help.
Canvas panelFrame()
{
    constexpr int size = 256;
    Canvas c(size, size);
    // A light ground: the panels write in black and dark inks, and their row bands and
    // highlights are translucent greys laid over it.
    c.paint([](int, int y) {
        const float v = 0.95f + 0.03f * (1 - float(y) / size);
        return Colour{v, v * 0.99f, v * 0.94f, 1};
    });
    c.polyline({{1.5f, 1.5f}, {size - 1.5f, 1.5f}, {size - 1.5f, size - 1.5f}, {1.5f, size - 1.5f}}, 1,
               Colour::rgb(150, 156, 140), true);
    c.polyline({{4.5f, 4.5f}, {size - 4.5f, 4.5f}, {size - 4.5f, size - 4.5f}, {4.5f, size - 4.5f}}, 1,
               Colour::rgb(70, 76, 66), true);
    return c;
}

Canvas logo()
{
    constexpr int w = 440, h = 120;
    Canvas c(w, h);
    // An olive badge behind the name, with a compass rose at its left.
    c.fillRoundRect(4, 10, w - 4, h - 10, 10, Colour::rgb(20, 26, 18, 210));
    c.fillRoundRect(7, 13, w - 7, h - 13, 8, Colour::rgb(60, 72, 44, 235));
    c.polyline({{14, 20}, {w - 14.f, 20}, {w - 14.f, h - 20.f}, {14, h - 20.f}}, 1.2f, Colour::rgb(196, 186, 130, 200),
               true);
    const float cx = 62, cy = h / 2.f;
    c.ring(cx, cy, 26, 2.5f, Colour::rgb(220, 208, 150));
    c.fillPolygon({{cx, cy - 34}, {cx + 6, cy}, {cx, cy + 34}, {cx - 6, cy}}, Colour::rgb(230, 220, 170));
    c.fillPolygon({{cx - 34, cy}, {cx, cy - 6}, {cx + 34, cy}, {cx, cy + 6}}, Colour::rgb(200, 190, 140));
    c.fillPolygon({{cx, cy - 34}, {cx + 6, cy}, {cx, cy}}, Colour::rgb(190, 60, 40));
    c.fillCircle(cx, cy, 3, Colour::rgb(40, 40, 30));
    c.text("KORVANTH", 268 + 2, 28 + 2, 44, Colour{0, 0, 0, 0.6f}, true, true);
    c.text("KORVANTH", 268, 28, 44, Colour::rgb(236, 228, 186), true, true);
    c.text("TACTICAL COMMAND", 268, 80, 14, Colour::rgb(196, 190, 150), false, true);
    return c;
}

}  // namespace

void addInterfaceArt(ArtSet& set)
{
    set.addImage("interface", "sidepanel", "ui/sidepanel.png", sidePanel());
    set.addImage("interface", "framesupport", "ui/framesupport.png", panelFrame());
    set.addImage("interface", "logo", "ui/logo.png", logo());

    // The game writes these three images during a battle and loads them again; the
    // stand-ins keep the document resolvable before the first battle.
    const Canvas stand(64, 64, Colour::rgb(60, 72, 50));
    for (const char* name : {"terrainmap", "elevationmap", "losmap"})
        set.addPlaceholder(Document::Main, "interface", name, std::string("temp/") + name + ".png", stand,
                           SpriteLayout::topLeft());
}

}  // namespace art
