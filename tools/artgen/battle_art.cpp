// The battle screen's own sprites: unit badges and markers, class symbols, contact
// shapes, lines, obstacles, craters, effects and tracers, formation shape symbols.
//
// Sprites that the game tints when it draws them are painted white (with a thin dark
// halo so they read on any ground); sprites drawn in their own colours carry them.

#include "art_parts.h"
#include "noise.h"

#include <cmath>
#include <string>

namespace art {

namespace {

// Every angle below is in radians from kPi, and points are placed at (sin a, -cos a) round a
// centre, so an angle of 0 puts the point straight above the centre (smaller y) and angles grow
// clockwise.
constexpr float kPi = 3.14159265358979f;
// Full-opacity white, the ink of every sprite that the game tints, and of the line strips.
const Colour kWhite{1, 1, 1, 1};
// Near-black at 0.85 alpha; passed to outline() only after a shape is complete, so the rim follows
// the finished drawing.
const Colour kHalo{0.05f, 0.05f, 0.05f, 0.85f};

// Every battle sprite goes to the Main document with its file named after its id, e.g. "crater1"
// becomes "battle/crater1.png"; a second sprite under an id already in the document is ignored, so
// ids here must stay distinct. The default layout is centred.
void add(ArtSet& set, const char* group, const std::string& name, Canvas picture, SpriteLayout layout = {})
{
    set.addSprite(Document::Main, group, name, "battle/" + name + ".png", std::move(picture), std::move(layout));
}

// A white badge with a dark rim, for tinting.
Canvas badge(int size, const std::function<void(Canvas&, float c)>& draw)
{
    // Badges are square, so one size fixes both sides.
    Canvas canvas(size, size);
    // The drawing gets the centre m = size / 2, e.g. 6 for a 12-pixel badge and 11 for the
    // 22-pixel sun.
    draw(canvas, size / 2.f);
    // Strokes drawn after this call would have no halo, so all drawing happens in the callback
    // first.
    canvas.outline(kHalo);
    return canvas;
}

// Points of a regular polygon of radius r; with rotation 0 the first corner is straight above the
// centre.
std::vector<Point> regular(float cx, float cy, float r, int corners, float rotation = 0)
{
    std::vector<Point> points;
    for (int k = 0; k < corners; ++k) {
        const float a = rotation + k * 2 * kPi / corners;
        // Example: regular(17, 17, 14, 4) gives (17, 3), (31, 17), (17, 31), (3, 17), a diamond
        // standing on a corner.
        points.push_back({cx + std::sin(a) * r, cy - std::cos(a) * r});
    }
    return points;
}

// ---------------------------------------------------------------- unit badges

void addBadges(ArtSet& set)
{
    // Eight rays 45 degrees apart run from radius 6 to 9.5 round the centre 11; the disc of radius
    // 5 leaves a one-pixel gap before the rays begin.
    add(set, "badges", "todsun", badge(22, [](Canvas& c, float m) {
            for (int k = 0; k < 8; ++k) {
                const float a = k * kPi / 4;
                c.line(m + std::sin(a) * 6, m - std::cos(a) * 6, m + std::sin(a) * 9.5f, m - std::cos(a) * 9.5f, 1.6f,
                       kWhite);
            }
            c.fillCircle(m, m, 5, kWhite);
        }));
    add(set, "badges", "unknown1", badge(14, [](Canvas& c, float) { c.text("?", 7, 0, 12, kWhite, true, true); }));
    add(set, "badges", "passenger", badge(12, [](Canvas& c, float m) {
            // A head of radius 2 at y 3 over a rounded body from y 5.5 to 11.
            c.fillCircle(m, 3, 2, kWhite);
            c.fillRoundRect(m - 3, 5.5f, m + 3, 11, 1.5f, kWhite);
        }));
    add(set, "badges", "immobilized", badge(12, [](Canvas& c, float) {
            // Two diagonals crossing at the centre (6, 6) form an X.
            c.line(2.5f, 2.5f, 9.5f, 9.5f, 2, kWhite);
            c.line(9.5f, 2.5f, 2.5f, 9.5f, 2, kWhite);
        }));
    add(set, "badges", "bogging", badge(12, [](Canvas& c, float) {
            // Two rows of eleven points, x from 1 to 11, around y 4 and y 8, each shifted up or
            // down by at most 1.3 along a sine.
            for (int row = 0; row < 2; ++row) {
                std::vector<Point> wave;
                for (int i = 0; i <= 10; ++i)
                    wave.push_back({1.f + i, 4.f + row * 4 + std::sin(i * 1.2f) * 1.3f});
                c.polyline(wave, 1.4f, kWhite);
            }
        }));
    add(set, "badges", "suppression", badge(12, [](Canvas& c, float m) {
            // Two tall bars with a dot under each: the bars end at y 7.5 and the dots sit at y
            // 9.8, leaving a gap.
            c.fillRect(m - 3.5f, 1.5f, m - 1.5f, 7.5f, kWhite);
            c.fillRect(m + 1.5f, 1.5f, m + 3.5f, 7.5f, kWhite);
            c.fillCircle(m - 2.5f, 9.8f, 1.1f, kWhite);
            c.fillCircle(m + 2.5f, 9.8f, 1.1f, kWhite);
        }));
    add(set, "badges", "damaged", badge(12, [](Canvas& c, float m) {
            // One vertical and one horizontal bar, each 2.4 wide, crossing at the centre.
            c.fillRect(m - 1.2f, 1.5f, m + 1.2f, 10.5f, kWhite);
            c.fillRect(1.5f, m - 1.2f, 10.5f, m + 1.2f, kWhite);
        }));
    add(set, "badges", "rateoffire", badge(12, [](Canvas& c, float) {
            // The points run along the top edge, across the diagonal to the bottom-left, along the
            // bottom edge and back up the other diagonal, which draws an hourglass.
            c.polyline({{2.5f, 2}, {9.5f, 2}, {2.5f, 10}, {9.5f, 10}}, 1.3f, kWhite, true);
        }));
    add(set, "badges", "range1", badge(12, [](Canvas& c, float m) {
            // A ring of radius 4 with a dot inside.
            c.ring(m, m, 4, 1.4f, kWhite);
            c.fillCircle(m, m, 1.4f, kWhite);
        }));
    add(set, "badges", "range2", badge(12, [](Canvas& c, float m) {
            // A ring with a cross whose arms run from 0.5 to 11.5, past the ring on every side.
            c.ring(m, m, 4.2f, 1.2f, kWhite);
            c.line(m, 0.5f, m, 11.5f, 1.1f, kWhite);
            c.line(0.5f, m, 11.5f, m, 1.1f, kWhite);
        }));
    add(set, "badges", "missileSymbol", badge(14, [](Canvas& c, float m) {
            // Outline listed clockwise from the nose at y 1: the body is 4 wide (m plus or minus
            // 2) and the fins spread to m plus or minus 4 at the bottom row, y 13.
            c.fillPolygon({{m, 1}, {m + 2, 5}, {m + 2, 11}, {m + 4, 13}, {m - 4, 13}, {m - 2, 11}, {m - 2, 5}}, kWhite);
        }));
    // A single bar 2 wide from y 1 to 9.
    add(set, "badges", "spritecompany", badge(10, [](Canvas& c, float m) { c.fillRect(m - 1, 1, m + 1, 9, kWhite); }));
}

// ---------------------------------------------------------------- position markers

void addPositionMarkers(ArtSet& set)
{
    // Dug-in positions are ground works drawn under the unit in the light of its cell.
    Canvas foxholes(30, 24);
    // These markers carry their own earth colours: light spoil, mid earth and a dark hole.
    const Colour earth = Colour::rgb(98, 78, 54), spoil = Colour::rgb(140, 116, 82), hole = Colour::rgb(44, 34, 26);
    for (int i = 0; i < 3; ++i) {
        // Holes at x 7, 15 and 23; the middle one sits higher (y 9) than the two outer ones (y
        // 14).
        const float x = 7 + i * 8.f, y = 12 + (i == 1 ? -3.f : 2.f);
        // The spoil is drawn first and one pixel higher, so the dark hole lies on it with the
        // spoil showing above.
        foxholes.fillEllipse(x, y - 1, 5, 4, spoil);
        foxholes.fillEllipse(x, y, 3.4f, 2.6f, hole);
    }
    // The two earth lines join the hole centres (7, 14), (15, 9) and (23, 14), linking the holes.
    foxholes.line(7, 14, 15, 9, 2.2f, earth);
    foxholes.line(15, 9, 23, 14, 2.2f, earth);
    add(set, "markers", "dugin_inf", std::move(foxholes));

    Canvas revetment(40, 40);
    std::vector<Point> berm;
    // Twenty-one points from -0.85 pi to +0.85 pi at radius 15 round (20, 20): the arc leaves a
    // gap of 0.3 pi centred on the point below the centre, so the bank is open at the bottom.
    for (int k = 0; k <= 20; ++k) {
        const float a = -kPi * 0.85f + k * kPi * 1.7f / 20;
        berm.push_back({20 + std::sin(a) * 15, 20 - std::cos(a) * 15});
    }
    // The wide spoil stroke first and the narrow earth stroke on top give the bank two tones; the
    // other order would hide the earth line.
    revetment.polyline(berm, 7, spoil);
    revetment.polyline(berm, 3, earth);
    // A translucent dark pit inside the bank, 9 by 12.
    revetment.fillEllipse(20, 21, 9, 12, Colour{0.25f, 0.2f, 0.15f, 0.45f});
    add(set, "markers", "dugin_veh", std::move(revetment));

    add(set, "markers", "defending", badge(44, [](Canvas& c, float m) {
            // Thirteen points from -0.7 to +0.7 radians at radius 18 make an arc above the centre.
            std::vector<Point> arc;
            for (int k = 0; k <= 12; ++k) {
                const float a = -0.7f + k * 1.4f / 12;
                arc.push_back({m + std::sin(a) * 18, m - std::cos(a) * 18});
            }
            c.polyline(arc, 2, kWhite);
            // Short ticks run from each end of the arc 4 down and 2 inward, towards the unit.
            c.line(arc.front().x, arc.front().y, arc.front().x + 2, arc.front().y + 4, 2, kWhite);
            c.line(arc.back().x, arc.back().y, arc.back().x - 2, arc.back().y + 4, 2, kWhite);
        }));
    add(set, "markers", "defilade1", badge(44, [](Canvas& c, float m) {
            // A wider arc than the defending one: plus or minus 0.9 radians at radius 16.
            std::vector<Point> arc;
            for (int k = 0; k <= 12; ++k) {
                const float a = -0.9f + k * 1.8f / 12;
                arc.push_back({m + std::sin(a) * 16, m - std::cos(a) * 16});
            }
            c.polyline(arc, 2.2f, kWhite);
            // Ticks on the odd points, k = 1, 3, ..., 11, six in all, each reaching 18% of the way
            // towards the centre.
            for (size_t k = 1; k < arc.size(); k += 2)
                c.line(arc[k].x, arc[k].y, arc[k].x + (m - arc[k].x) * 0.18f, arc[k].y + (m - arc[k].y) * 0.18f, 1.3f,
                       kWhite);
        }));
    add(set, "markers", "defilade2_rec",
        badge(34, [](Canvas& c, float) { c.polyline({{4, 6}, {30, 6}, {30, 28}, {4, 28}}, 2, kWhite, true); }));
    add(set, "markers", "defilade2_cir", badge(34, [](Canvas& c, float m) { c.ring(m, m, 13, 2, kWhite); }));
    // The diamond from regular() with four corners.
    add(set, "markers", "defilade2_hos",
        badge(34, [](Canvas& c, float m) { c.polyline(regular(m, m, 14, 4), 2, kWhite, true); }));
    add(set, "markers", "defilade2_unk", badge(34, [](Canvas& c, float m) {
            // Six chords of 30 degrees each on the even steps, with equal gaps between, make a
            // dashed circle of radius 13.
            for (int k = 0; k < 12; k += 2) {
                const float a0 = k * kPi / 6, a1 = (k + 1) * kPi / 6;
                c.line(m + std::sin(a0) * 13, m - std::cos(a0) * 13, m + std::sin(a1) * 13, m - std::cos(a1) * 13, 2,
                       kWhite);
            }
        }));
}

// ---------------------------------------------------------------- class symbols

// The kind of an unidentified unit, in a frame like the unit symbols; tinted by side.
Canvas classSymbol(const std::function<void(Canvas&)>& inner)
{
    // Class symbols share one 30 by 22 frame so the kinds line up.
    Canvas c(30, 22);
    // A quarter-opacity white fill inside the border, so the frame reads as a faint box once
    // tinted.
    c.fillRect(2, 2, 28, 20, Colour{1, 1, 1, 0.25f});
    c.polyline({{2, 2}, {28, 2}, {28, 20}, {2, 20}}, 1.6f, kWhite, true);
    inner(c);
    // The halo comes after the inner sign so it rims both frame and sign.
    c.outline(kHalo);
    return c;
}

void addClassSymbols(ArtSet& set)
{
    add(set, "class symbols", "utroops", classSymbol([](Canvas& c) {
            // The corner-to-corner cross uses the frame's own corners, (2, 2) to (28, 20).
            c.line(2, 2, 28, 20, 1.6f, kWhite);
            c.line(28, 2, 2, 20, 1.6f, kWhite);
        }));
    add(set, "class symbols", "uvehicle",
        classSymbol([](Canvas& c) { c.fillRoundRect(8, 8, 22, 14, 1, kWhite); }));
    add(set, "class symbols", "uvehicletracked",
        classSymbol([](Canvas& c) { c.polyline({{9, 7}, {21, 7}, {24, 11}, {21, 15}, {9, 15}, {6, 11}}, 1.6f, kWhite, true); }));
    add(set, "class symbols", "uvehiclewheeled", classSymbol([](Canvas& c) {
            c.line(7, 9, 23, 9, 1.6f, kWhite);
            // A bar above two rings at x 10 and 20.
            c.ring(10, 14, 2.2f, 1.4f, kWhite);
            c.ring(20, 14, 2.2f, 1.4f, kWhite);
        }));
    add(set, "class symbols", "uvehiclehalftracked", classSymbol([](Canvas& c) {
            // One ring in front and a pointed outline behind: half ring, half track.
            c.ring(9, 11, 2.4f, 1.4f, kWhite);
            c.polyline({{14, 8}, {21, 8}, {24, 11}, {21, 14}, {14, 14}}, 1.6f, kWhite, true);
        }));
    add(set, "class symbols", "uarty", classSymbol([](Canvas& c) { c.fillCircle(15, 11, 3, kWhite); }));
    add(set, "class symbols", "umortar", classSymbol([](Canvas& c) {
            // A ring base with a tube rising to y 5 and a chevron at its top.
            c.ring(15, 14, 2.2f, 1.4f, kWhite);
            c.line(15, 12, 15, 5, 1.6f, kWhite);
            c.line(15, 5, 12.5f, 8, 1.4f, kWhite);
            c.line(15, 5, 17.5f, 8, 1.4f, kWhite);
        }));
}

// ---------------------------------------------------------------- contacts

// Something seen but not made out: a dark, blurred shape drawn in the ground's light.
Canvas blurred(int w, int h, const std::function<void(Canvas&)>& draw)
{
    // The shape is drawn sharp first and the blur reads from that copy, so blurred pixels never
    // feed into their neighbours.
    Canvas sharp(w, h);
    draw(sharp);
    Canvas soft(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // r, g and b collect colour weighted by alpha, a the summed alpha and n the neighbours
            // inside the image.
            float r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    if (x + i >= 0 && y + j >= 0 && x + i < w && y + j < h) {
                        const Colour& c = sharp.at(x + i, y + j);
                        // Weighting by alpha keeps the colour of empty pixels from darkening the
                        // shape's edge.
                        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a, n += 1;
                    }
            // Dividing colour by a restores the shape's own colour; alpha is averaged over n.
            // Example: 3 opaque neighbours of 9 give alpha 1/3 in the shape's colour. Pixels with
            // no coloured neighbour are left as constructed, avoiding a division by zero.
            if (a > 0)
                soft.at(x, y) = {r / a, g / a, b / a, a / n};
        }
    return soft;
}

void addContacts(ArtSet& set)
{
    // Contacts carry this dark olive themselves rather than being tinted.
    const Colour shade = Colour::rgb(56, 60, 50, 220);
    // A tall rounded block.
    add(set, "contacts", "unidentified1", blurred(30, 48, [&](Canvas& c) { c.fillRoundRect(4, 5, 26, 44, 4, shade); }));
    // A hexagon of radius 15.
    add(set, "contacts", "unidentified3", blurred(40, 40, [&](Canvas& c) { c.fillPolygon(regular(20, 20, 15, 6), shade); }));
    add(set, "contacts", "unidentified4", blurred(40, 40, [&](Canvas& c) {
            // A stem over a block with two splayed legs.
            c.line(20, 4, 20, 24, 3, shade);
            c.fillRoundRect(11, 20, 29, 28, 2, shade);
            c.line(16, 27, 8, 38, 3, shade);
            c.line(24, 27, 32, 38, 3, shade);
        }));
    // Five blurred figures: scattered when still, in a single file down the middle when moving;
    // the mortar adds a tube, placed to fit each arrangement.
    const auto team = [&](bool moving, bool mortar) {
        return blurred(40, 40, [&](Canvas& c) {
            // Both arrays hold five points, so still and moving teams show the same count.
            const Point still[] = {{12, 14}, {26, 12}, {18, 22}, {10, 28}, {28, 27}};
            const Point file[] = {{20, 6}, {19, 13}, {21, 20}, {19, 27}, {21, 34}};
            // The loop runs over whichever array the flag picks.
            for (const Point& p : moving ? file : still)
                c.fillCircle(p.x, p.y, 3.5f, shade);
            if (mortar)
                c.line(moving ? 26.f : 18.f, moving ? 18.f : 16.f, moving ? 26.f : 20.f, moving ? 8.f : 6.f, 3, shade);
        });
    };
    add(set, "contacts", "unidentified5_still", team(false, false));
    add(set, "contacts", "unidentified5_moving", team(true, false));
    add(set, "contacts", "unidentified6_still", team(false, true));
    add(set, "contacts", "unidentified6_moving", team(true, true));
}

// ---------------------------------------------------------------- lines and markers

void addLinesAndMarkers(ArtSet& set)
{
    // Line sprites are vertical strips anchored at the middle of their bottom edge: drawn
    // with an angle and a length scale they run from the point in that direction.
    SpriteLayout line;
    // With both origin and hotspot at the bottom centre, the strip's foot stays on the start point
    // when it is turned and stretched.
    line.origin = "bottom_center";
    line.hotspot = "bottom_center";
    // Strips are one pixel wide and 16 high in kWhite.
    add(set, "lines", "waypointline3", Canvas(1, 16, kWhite), line);
    add(set, "lines", "line1", Canvas(1, 16, kWhite), line);
    // The route strip is two pixels wide, the others one.
    Canvas route(2, 16, kWhite);
    add(set, "lines", "waypointline", std::move(route), line);

    // A triangle with its apex at the top centre.
    add(set, "markers", "triangle", badge(14, [](Canvas& c, float m) { c.fillPolygon({{m, 1.5f}, {12.5f, 12}, {1.5f, 12}}, kWhite); }));
    add(set, "markers", "circle2", badge(18, [](Canvas& c, float m) { c.ring(m, m, 7, 1.4f, kWhite); }));
    add(set, "markers", "rect1", badge(18, [](Canvas& c, float) { c.polyline({{2, 2}, {16, 2}, {16, 16}, {2, 16}}, 1.4f, kWhite, true); }));
    add(set, "markers", "oval1", badge(20, [](Canvas& c, float m) {
            // The outer ellipse is 8.5 by 5.5 and the inner 7 by 4, both centred.
            c.fillEllipse(m, m, 8.5f, 5.5f, kWhite);
            c.fillEllipse(m, m, 7, 4, {0, 0, 0, 0});
        }));
    add(set, "markers", "target", badge(26, [](Canvas& c, float m) {
            // A ring of radius 8 with four ticks from radius 5 to 12 that cross it.
            c.ring(m, m, 8, 1.6f, kWhite);
            for (int k = 0; k < 4; ++k) {
                const float a = k * kPi / 2;
                c.line(m + std::sin(a) * 5, m - std::cos(a) * 5, m + std::sin(a) * 12, m - std::cos(a) * 12, 1.6f, kWhite);
            }
        }));
    add(set, "markers", "loscircle", badge(28, [](Canvas& c, float m) {
            // Drawn in its own pale yellow, not for tinting; the ticks sit on the diagonals, 45
            // degrees off those of the target.
            c.ring(m, m, 10, 2, Colour::rgb(255, 240, 120));
            for (int k = 0; k < 4; ++k) {
                const float a = k * kPi / 2 + kPi / 4;
                c.line(m + std::sin(a) * 6, m - std::cos(a) * 6, m + std::sin(a) * 13, m - std::cos(a) * 13, 1.6f,
                       Colour::rgb(255, 240, 120));
            }
            c.fillCircle(m, m, 1.5f, Colour::rgb(255, 240, 120));
        }));
    const auto arrow = [](float w, float h) {
        // The canvas is the larger of w and h plus 4. Example: direction1 (24 by 34) gets 38
        // pixels, m = 19; the tip is at y 2, the head's base at y 14, the shaft is 9.6 wide and
        // ends at y 36.
        return badge(int(std::max(w, h)) + 4, [=](Canvas& c, float m) {
            // Seven points clockwise from the tip: head corner, shaft top, shaft bottom on both
            // sides, shaft top and head corner on the left.
            c.fillPolygon({{m, m - h / 2}, {m + w / 2, m - h / 2 + w / 2}, {m + w / 5, m - h / 2 + w / 2},
                           {m + w / 5, m + h / 2}, {m - w / 5, m + h / 2}, {m - w / 5, m - h / 2 + w / 2},
                           {m - w / 2, m - h / 2 + w / 2}},
                          kWhite);
        });
    };
    add(set, "markers", "direction1", arrow(24, 34));
    add(set, "markers", "bparrow1", arrow(26, 40));
    // The heading arrow starts at the unit and points ahead (up); it is stretched by speed.
    add(set, "markers", "movement", badge(40, [](Canvas& c, float m) {
            // The shaft runs from just above the centre up to y 6, so the arrow begins at the
            // centre, the point the sprite is placed on.
            c.line(m, m - 2, m, 6, 1.8f, kWhite);
            // The head's tip is at y 1 and its base at y 8, overlapping the shaft's top.
            c.fillPolygon({{m, 1}, {m + 4, 8}, {m - 4, 8}}, kWhite);
        }));
    add(set, "markers", "waypoint", badge(14, [](Canvas& c, float m) {
            // A ring with a centre dot; the selected form below is larger and yellow.
            c.ring(m, m, 4.5f, 1.8f, kWhite);
            c.fillCircle(m, m, 1.5f, kWhite);
        }));
    add(set, "markers", "waypointselected", badge(24, [](Canvas& c, float m) {
            const Colour yellow = Colour::rgb(255, 236, 90);
            // Ring of radius 7 in yellow with four short ticks outside it, radius 8 to 11.5.
            c.ring(m, m, 7, 2, yellow);
            for (int k = 0; k < 4; ++k) {
                const float a = k * kPi / 2;
                c.line(m + std::sin(a) * 8, m - std::cos(a) * 8, m + std::sin(a) * 11.5f, m - std::cos(a) * 11.5f, 2,
                       yellow);
            }
        }));
    // A plain 3 by 3 square in kWhite.
    add(set, "markers", "minimapmarker", Canvas(3, 3, kWhite));
    add(set, "markers", "sprite_rep_inf", badge(12, [](Canvas& c, float) {
            // An X for infantry.
            c.line(2, 2, 10, 10, 1.8f, kWhite);
            c.line(10, 2, 2, 10, 1.8f, kWhite);
        }));
    // An ellipse for vehicles.
    add(set, "markers", "sprite_rep_veh", badge(12, [](Canvas& c, float m) { c.fillEllipse(m, m, 5, 3.2f, kWhite); }));
    add(set, "markers", "sprite_rep_gun", badge(12, [](Canvas& c, float m) {
            // A disc with a barrel to the top edge.
            c.fillCircle(m, m + 1.5f, 3, kWhite);
            c.line(m, m, m, 1, 1.6f, kWhite);
        }));
    add(set, "markers", "sprite_rep_air", badge(12, [](Canvas& c, float m) {
            // A fuselage, wings at y 5 and a tailplane at y 10.
            c.line(m, 1, m, 11, 1.8f, kWhite);
            c.line(1.5f, 5, 10.5f, 5, 1.8f, kWhite);
            c.line(4, 10, 8, 10, 1.5f, kWhite);
        }));

    // Formation shape symbols: the members' places for each shape, at three spacings.
    const struct {
        const char* name;
        // Coordinates are in unit steps round the shape's centre; each name's places are drawn at
        // three spacings.
        std::vector<Point> places;  // unit steps; y grows towards the rear
    } shapes[] = {
        {"line", {{-1.5f, 0}, {-0.5f, 0}, {0.5f, 0}, {1.5f, 0}}},
        {"column", {{0, -1.5f}, {0, -0.5f}, {0, 0.5f}, {0, 1.5f}}},
        {"wedge", {{0, -1}, {-1, 0}, {1, 0}, {-2, 1}, {2, 1}}},
        {"vee", {{-2, -1}, {2, -1}, {-1, 0}, {1, 0}, {0, 1}}},
        {"echelonl", {{1.5f, -1.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {-1.5f, 1.5f}}},
        {"echelonr", {{-1.5f, -1.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}, {1.5f, 1.5f}}},
        {"eline", {{-1.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {1.5f, 0.5f}}},
        {"free", {{-1.4f, -0.8f}, {0.6f, -1.2f}, {-0.3f, 0.4f}, {1.5f, 0.9f}, {-1.2f, 1.3f}}},
    };
    // The three suffixes give the ids of the three spacings, e.g. "wedge_a", "wedge_b", "wedge_c".
    const char* spacings[] = {"_a", "_b", "_c"};
    for (const auto& shape : shapes)
        for (int s = 0; s < 3; ++s) {
            // Steps of 2.2, 3.3 and 4.4 pixels for _a, _b and _c.
            const float step = 2.2f + s * 1.1f;
            // Each place becomes a 2.2-pixel square round (10 + x * step, 7 + y * step). Example:
            // wedge place (-2, 1) at _c lands at (1.2, 11.4), inside the 20 by 14 image.
            Canvas c(20, 14);
            for (const Point& p : shape.places)
                c.fillRect(10 + p.x * step - 1.1f, 7 + p.y * step - 1.1f, 10 + p.x * step + 1.1f, 7 + p.y * step + 1.1f,
                           kWhite);
            c.outline(kHalo);
            SpriteLayout layout;
            // Unlike the rest of this file, these symbols are anchored at the bottom-left corner.
            layout.origin = "bottom_left";
            add(set, "formation shapes", std::string(shape.name) + spacings[s], std::move(c), layout);
        }
}

// ---------------------------------------------------------------- obstacles

SpriteLayout cellSized() { return SpriteLayout::topLeft(); }

void addObstacles(ArtSet& set)
{
    // A fixed seed, so the same positions are drawn on every run.
    Random random(4242);
    Canvas mines(48, 48);
    for (int i = 0; i < 11; ++i) {
        // Centres from 6 to 42 keep each 2.8-pixel mine and its shadow, offset by one pixel,
        // inside the 48-pixel cell: 42 + 1 + 2.8 = 45.8.
        const float x = random.range(6, 42), y = random.range(6, 42);
        mines.fillCircle(x + 1, y + 1, 2.8f, Colour{0, 0, 0, 0.4f});
        mines.fillCircle(x, y, 2.8f, Colour::rgb(170, 170, 160));
        mines.fillCircle(x, y, 1.1f, Colour::rgb(240, 240, 230));
    }
    add(set, "obstacles", "minefield1", std::move(mines), cellSized());

    Canvas teeth(48, 48);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Rows 14 apart; odd rows are shifted 5 to the right so the teeth stagger.
            const float x = 7 + col * 11.f + (row % 2) * 5, y = 9 + row * 14.f;
            // A shadow triangle offset down and right, then the tooth, then its right half in a
            // darker grey for a lit and a shaded face.
            teeth.fillPolygon({{x + 1.5f, y - 3.5f}, {x + 5.5f, y + 4.5f}, {x - 2.5f, y + 4.5f}}, Colour{0, 0, 0, 0.4f});
            teeth.fillPolygon({{x, y - 5}, {x + 4, y + 3}, {x - 4, y + 3}}, Colour::rgb(196, 194, 186));
            teeth.fillPolygon({{x, y - 5}, {x + 4, y + 3}, {x, y + 3}}, Colour::rgb(150, 148, 140));
        }
    add(set, "obstacles", "antitank1", std::move(teeth), cellSized());

    Canvas wire(48, 48);
    for (int row = 0; row < 2; ++row) {
        const float y = 15 + row * 18.f;
        // Coils every 4.5 pixels from x 3 while x < 46, ten per row, in two rows at y 15 and 33,
        // each over a shadow offset by one pixel.
        for (float x = 3; x < 46; x += 4.5f) {
            wire.ring(x + 1, y + 1, 4.5f, 0.8f, Colour{0, 0, 0, 0.3f});
            wire.ring(x, y, 4.5f, 0.8f, Colour::rgb(200, 200, 196));
        }
    }
    add(set, "obstacles", "wire1", std::move(wire), cellSized());

    // Map symbols of the obstacles: a dashed cell outline with the obstacle's sign.
    const auto grid = [](const std::function<void(Canvas&)>& sign) {
        Canvas c(48, 48);
        // Dashes 3 long every 6 along each edge at 2 and 46; min() cuts the last dash, starting at
        // 44, at 46 so the corners meet.
        for (float t = 2; t < 46; t += 6) {
            c.line(t, 2, std::min(t + 3, 46.f), 2, 1.4f, kWhite);
            c.line(t, 46, std::min(t + 3, 46.f), 46, 1.4f, kWhite);
            c.line(2, t, 2, std::min(t + 3, 46.f), 1.4f, kWhite);
            c.line(46, t, 46, std::min(t + 3, 46.f), 1.4f, kWhite);
        }
        // The sign is drawn inside the outline before the halo so both are rimmed.
        sign(c);
        c.outline(kHalo);
        return c;
    };
    add(set, "obstacles", "minegrid", grid([](Canvas& c) {
            // Three rings on a line for mines.
            for (int k = 0; k < 3; ++k)
                c.ring(14 + k * 10.f, 24, 3.2f, 1.4f, kWhite);
            c.line(8, 24, 40, 24, 1, kWhite);
        }), cellSized());
    add(set, "obstacles", "atgrid1", grid([](Canvas& c) {
            // Three closed triangles for anti-tank teeth.
            for (int k = 0; k < 3; ++k)
                c.polyline({{10 + k * 11.f, 29}, {15 + k * 11.f, 19}, {20 + k * 11.f, 29}}, 1.5f, kWhite, true);
        }), cellSized());
    add(set, "obstacles", "wiregrid1", grid([](Canvas& c) {
            // A line crossed by four small Xs for wire.
            c.line(8, 24, 40, 24, 1.4f, kWhite);
            for (int k = 0; k < 4; ++k) {
                const float x = 11 + k * 9.f;
                c.line(x - 2.5f, 21.5f, x + 2.5f, 26.5f, 1.4f, kWhite);
                c.line(x + 2.5f, 21.5f, x - 2.5f, 26.5f, 1.4f, kWhite);
            }
        }), cellSized());
}

// ---------------------------------------------------------------- effects

// A soft puff: a few overlapping blobs with an uneven edge.
Canvas puff(int size, const Colour& inner, const Colour& outer, uint32_t seed, int lumps = 7)
{
    Canvas c(size, size);
    // The seed fixes the shape; each effect below passes its own, so no two puffs match.
    Random random(seed);
    const float m = size / 2.f;
    for (int k = 0; k < lumps; ++k) {
        // Lumps lie within 0.18 of the size from the centre and have radii of 0.22 to 0.34 of it,
        // so they stay within the canvas.
        const float a = random.range(0, 2 * kPi), d = random.range(0, size * 0.18f);
        const float r = random.range(size * 0.22f, size * 0.34f);
        // Outer lumps use 60% of the outer colour's alpha, keeping the edge lighter than the core.
        c.softBlob(m + std::cos(a) * d, m + std::sin(a) * d, r, outer.withAlpha(outer.a * 0.6f), 1.2f);
    }
    // The core blob of 0.38 of the size goes on last, over the lumps.
    c.softBlob(m, m, size * 0.38f, inner, 1.5f);
    return c;
}

Canvas flash(int size, int rays, uint32_t seed)
{
    Canvas c(size, size);
    Random random(seed);
    const float m = size / 2.f;
    for (int k = 0; k < rays; ++k) {
        // Rays are evenly spread with up to 0.2 radians of jitter and lengths of 0.3 to 0.48 of
        // the size.
        const float a = k * 2 * kPi / rays + random.range(-0.2f, 0.2f), len = random.range(0.3f, 0.48f) * size;
        // Each ray is a thin triangle whose base points lie 0.12 radians either side at a tenth of
        // the size from the centre.
        c.fillPolygon({{m + std::cos(a - 0.12f) * size * 0.1f, m + std::sin(a - 0.12f) * size * 0.1f},
                       {m + std::cos(a) * len, m + std::sin(a) * len},
                       {m + std::cos(a + 0.12f) * size * 0.1f, m + std::sin(a + 0.12f) * size * 0.1f}},
                      Colour::rgb(255, 210, 90, 200));
    }
    // The orange glow and then the pale core cover the rays' roots.
    c.softBlob(m, m, size * 0.45f, Colour::rgb(255, 170, 50, 230), 1.5f);
    c.softBlob(m, m, size * 0.28f, Colour::rgb(255, 250, 220), 1.2f);
    return c;
}

Canvas explosion(int size, uint32_t seed, bool debris)
{
    Canvas c(size, size);
    Random random(seed);
    const float m = size / 2.f;
    // Nine blobs around the centre: brown smoke when debris is set, red fire otherwise.
    for (int k = 0; k < 9; ++k) {
        const float a = random.range(0, 2 * kPi), d = random.range(size * 0.05f, size * 0.22f);
        c.softBlob(m + std::cos(a) * d, m + std::sin(a) * d, size * random.range(0.18f, 0.26f),
                   debris ? Colour::rgb(70, 60, 52, 220) : Colour::rgb(200, 60, 20, 200), 1.1f);
    }
    // Orange and pale yellow core blobs go over the outer blobs.
    c.softBlob(m, m, size * 0.36f, Colour::rgb(255, 130, 30, 240), 1.3f);
    c.softBlob(m, m, size * 0.2f, Colour::rgb(255, 236, 150), 1.1f);
    if (debris)
        for (int k = 0; k < 14; ++k) {
            const float a = random.range(0, 2 * kPi), d = random.range(size * 0.3f, size * 0.46f);
            c.fillCircle(m + std::cos(a) * d, m + std::sin(a) * d, random.range(0.8f, 1.6f), Colour::rgb(40, 32, 26));
        }
    return c;
}

void addEffects(ArtSet& set)
{
    Canvas crater(36, 36);
    // A soft earth rim with a pit inside; the darkest disc is offset by one pixel to (19, 19), so
    // the hollow sits off-centre.
    crater.softBlob(18, 18, 17, Colour::rgb(92, 76, 56, 200), 1.5f);
    crater.fillCircle(18, 18, 10, Colour::rgb(70, 58, 44));
    crater.fillCircle(19, 19, 8, Colour::rgb(36, 30, 24));
    crater.ring(18, 18, 10.5f, 1.5f, Colour::rgb(130, 110, 84));
    add(set, "effects", "crater1", std::move(crater));

    // Contamination: a yellow-green hatching over the cell, the ground showing through.
    Canvas chemical(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // The phase repeats every 8 pixels along x + y, giving diagonal stripes.
            const float phase = std::fmod(float(x + y), 8.f);
            // For phases 0 to 7 the weight is 0, 0, 0.5, 1, 1, 1, 0.5, 0: three full pixels with
            // half-tone edges and three clear ones.
            const float stripe = std::clamp(2.5f - std::fabs(phase - 4), 0.f, 1.f);
            chemical.blend(x, y, Colour::rgb(214, 236, 40), stripe);
        }
    add(set, "effects", "chemical", std::move(chemical));

    add(set, "effects", "dust2", puff(64, Colour::rgb(190, 170, 130, 210), Colour::rgb(170, 150, 112, 170), 11));
    add(set, "effects", "dust2d", puff(64, Colour::rgb(120, 104, 80, 220), Colour::rgb(100, 88, 70, 180), 12));
    add(set, "effects", "dust1", puff(48, Colour::rgb(176, 156, 120, 200), Colour::rgb(150, 132, 100, 160), 13));
    Canvas dirt(48, 48);
    // The dirt and the splash both draw from this one generator, so adding or removing a draw in
    // the dirt changes the splash too.
    Random random(14);
    dirt.softBlob(24, 24, 14, Colour::rgb(90, 70, 50, 180));
    for (int k = 0; k < 40; ++k) {
        const float a = random.range(0, 2 * kPi), d = random.range(4, 22);
        dirt.fillCircle(24 + std::cos(a) * d, 24 + std::sin(a) * d, random.range(0.7f, 1.8f), Colour::rgb(70, 54, 38));
    }
    add(set, "effects", "dirt1", std::move(dirt));
    Canvas splash(48, 48);
    // A ring and a pale blob, then droplets scattered 14 to 22 out.
    splash.ring(24, 24, 13, 4, Colour::rgb(220, 236, 246, 200));
    splash.softBlob(24, 24, 12, Colour::rgb(240, 248, 255, 220));
    for (int k = 0; k < 24; ++k) {
        const float a = random.range(0, 2 * kPi), d = random.range(14, 22);
        splash.fillCircle(24 + std::cos(a) * d, 24 + std::sin(a) * d, random.range(0.6f, 1.4f),
                          Colour::rgb(230, 244, 252));
    }
    add(set, "effects", "watersplash1", std::move(splash));
    // Smaller puffs with five lumps.
    add(set, "effects", "planeSmoke", puff(32, Colour::rgb(150, 150, 150, 200), Colour::rgb(120, 120, 120, 160), 15, 5));
    add(set, "effects", "missileSmoke", puff(24, Colour::rgb(220, 220, 216, 210), Colour::rgb(190, 190, 186, 160), 16, 5));
    add(set, "effects", "damagesmoke2", puff(48, Colour::rgb(40, 40, 40, 220), Colour::rgb(60, 60, 60, 180), 17));
    add(set, "effects", "damagesmoke1", puff(32, Colour::rgb(255, 255, 255, 230), Colour::rgb(235, 235, 235, 190), 18, 6));
    add(set, "effects", "smoke3", puff(32, Colour::rgb(240, 240, 240, 230), Colour::rgb(215, 215, 215, 190), 19, 6));
    Canvas fire(24, 24);
    // A soft core with a brighter blob above the centre.
    fire.softBlob(12, 14, 10, Colour::rgb(255, 255, 255, 230), 1.2f);
    fire.softBlob(12, 10, 6, Colour::rgb(255, 255, 240), 1.0f);
    add(set, "effects", "terrainfire", std::move(fire));
    // The map mode's smoke marker, drawn at 12 times the zoom: four pixels make it as wide
    // as the cell, and its light and dark checks show over any ground.
    Canvas grid(4, 4);
    // A checkerboard: pixels where x + y is even are light, the others dark.
    grid.paint([](int x, int y) { return (x + y) % 2 == 0 ? Colour::rgb(245, 245, 245) : Colour::rgb(60, 60, 60); });
    add(set, "effects", "mgrid", std::move(grid));
    // Matching sizes and different seeds; the d variant adds debris.
    add(set, "effects", "explosion4", explosion(64, 21, false));
    add(set, "effects", "explosion4d", explosion(64, 22, true));
    // The three flashes get fewer rays as they get smaller: 9, 8 and 7.
    add(set, "effects", "flash_large", flash(64, 9, 23));
    add(set, "effects", "flash_medium", flash(48, 8, 24));
    add(set, "effects", "flash_small", flash(32, 7, 25));
    Canvas flare(128, 128);
    // A wide soft glow of radius 64 filling the canvas, with a small bright core.
    flare.softBlob(64, 64, 64, Colour::rgb(255, 255, 255, 190), 1.6f);
    flare.softBlob(64, 64, 12, Colour::rgb(255, 255, 255), 1.0f);
    add(set, "effects", "flare1", std::move(flare));
    Canvas muzzle(16, 16);
    muzzle.softBlob(8, 8, 8, Colour::rgb(255, 230, 140, 220), 1.2f);
    for (int k = 0; k < 4; ++k) {
        // Four spokes on the diagonals from the centre.
        const float a = k * kPi / 2 + kPi / 4;
        muzzle.line(8, 8, 8 + std::cos(a) * 7, 8 + std::sin(a) * 7, 1.6f, Colour::rgb(255, 250, 210));
    }
    muzzle.fillCircle(8, 8, 2.5f, Colour::rgb(255, 255, 240));
    add(set, "effects", "muzzleflash1", std::move(muzzle));

    // Tracers point up (the heading 0) and are turned to the round's heading.
    Canvas rifle(4, 26);
    for (int y = 0; y < 26; ++y) {
        // t runs from 0 at the top row to 1 at the bottom.
        const float t = y / 25.f;
        // Column 1 fades from full to 0.1 and column 2 from 0.7 to 0, so the tracer is brightest
        // at its head.
        rifle.blend(1, y, Colour::rgb(255, 230, 120), 1 - t * 0.9f);
        rifle.blend(2, y, Colour::rgb(255, 200, 80), (1 - t) * 0.7f);
    }
    // The bright head sits at the top, matching the heading 0.
    rifle.fillCircle(2, 2, 1.5f, Colour::rgb(255, 255, 220));
    add(set, "tracers", "rifleTracer", std::move(rifle));
    Canvas missile(10, 30);
    // The exhaust glow at y 24 trails below the body, which runs from y 2 to 20.
    missile.softBlob(5, 24, 5, Colour::rgb(255, 170, 60, 220), 1.2f);
    missile.fillRoundRect(3.5f, 2, 6.5f, 20, 1.5f, Colour::rgb(90, 96, 80));
    // Two fins at the rear of the body.
    missile.fillPolygon({{3.5f, 17}, {1, 21}, {3.5f, 20}}, Colour::rgb(70, 74, 62));
    missile.fillPolygon({{6.5f, 17}, {9, 21}, {6.5f, 20}}, Colour::rgb(70, 74, 62));
    // A bright exhaust core over the glow.
    missile.fillCircle(5, 23, 1.6f, Colour::rgb(255, 250, 210));
    add(set, "tracers", "missileTracer", std::move(missile));
    Canvas rockets(8, 26);
    // Glow at the bottom, body above, as for the missile.
    rockets.softBlob(4, 20, 4, Colour::rgb(255, 190, 80, 220), 1.2f);
    rockets.fillRoundRect(2.8f, 2, 5.2f, 18, 1.2f, Colour::rgb(110, 110, 100));
    add(set, "tracers", "rocketsTracer", std::move(rockets));
    Canvas satchel(10, 10);
    // A rounded pack with a strap down the middle.
    satchel.fillRoundRect(1.5f, 2.5f, 8.5f, 8.5f, 1.5f, Colour::rgb(110, 90, 60));
    satchel.line(5, 2.5f, 5, 8.5f, 1, Colour::rgb(60, 48, 32));
    add(set, "tracers", "satchelCharge", std::move(satchel));
    Canvas grenade(8, 12);
    // A faint trail under a dark round grenade.
    grenade.softBlob(4, 9, 3, Colour::rgb(200, 200, 200, 140));
    grenade.fillCircle(4, 4, 2.5f, Colour::rgb(60, 66, 50));
    add(set, "tracers", "grenadeTracer", std::move(grenade));
}

}  // namespace

void addBattleArt(ArtSet& set)
{
    // Each section adds its sprites in turn, so the Main document lists them in this order; if two
    // sections used one id, the first one's sprite would stand.
    addBadges(set);
    addPositionMarkers(set);
    addClassSymbols(set);
    addContacts(set);
    addLinesAndMarkers(set);
    addObstacles(set);
    addEffects(set);
}

}  // namespace art
