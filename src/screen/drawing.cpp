// The drawing primitives every screen uses: texts, lines, outlines, circles, markers, the text box and the panel frame.
#include "screen/clock_text.h"
#include "screen/hud_colours.h"
#include "screen/hud_panels.h"
#include "screen/map_text.h"
#include "screen/text_box.h"
#include "shell/geometry.h"
#include "shell/world.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Pi / 180.
constexpr float kDegreesToRadians = 0.017453292519943295f;
// A circle is drawn as 36 chords, one every 10 degrees.
constexpr int kCircleStepDegrees = 10;

// A line sprite is a vertical strip anchored at the middle of its bottom edge: turned to
// the bearing and stretched to the length, it runs from the first point to the second.
void drawLineSprite(platform::Sprite& sprite, float x1, float y1, float x2, float y2, platform::Colorf colour,
                    std::optional<float> alpha)
{
    // A null sprite draws nothing.
    if (sprite.isNull())
        return;
    // The vertical scale stretches the sprite's height to the distance between the points.
    // Example: a 64-pixel-high sprite with the points 128 apart is scaled by 2.
    sprite.setScale(1.0f, distance(x1, y1, x2, y2) / static_cast<float>(sprite.getHeight()));
    sprite.setAngle(bearing(x1, y1, x2, y2));
    sprite.setColor(colour);
    // drawLine passes no alpha, so the sprite keeps whatever alpha setColor left.
    if (alpha)
        sprite.setAlpha(*alpha);
    sprite.draw(x1, y1);
}

void drawCircleWith(platform::Sprite& sprite, float cx, float cy, float radius, platform::Colorf colour, float alpha)
{
    if (sprite.isNull())
        return;
    // The chord from the circle's top to the point 10 degrees on gives the bearing and length
    // shared by all 36 chords.
    const float stepRadians = static_cast<float>(kCircleStepDegrees) * kDegreesToRadians;
    const float topX = cx;
    const float topY = cy - radius;
    const float nextX = cx + radius * std::sin(stepRadians);
    const float nextY = cy - radius * std::cos(stepRadians);
    const float chordBearing = bearing(topX, topY, nextX, nextY);
    // The rotation that carries one chord's direction onto the next. Applied after each draw, it
    // keeps every chord along the circle.
    const float turn = 2.0f * angleDifference(90.0f, chordBearing);
    sprite.setColor(colour);
    sprite.setAlpha(alpha);
    sprite.setAngle(chordBearing);
    sprite.setScale(1.0f, distance(topX, topY, nextX, nextY) / static_cast<float>(sprite.getHeight()));
    // Starts at the top and goes clockwise on screen (x uses sin, y uses -cos with y downward).
    // rotate accumulates, so the sprite's angle is left changed after the loop.
    for (int degrees = 0; degrees < 360; degrees += kCircleStepDegrees) {
        const float radians = static_cast<float>(degrees) * kDegreesToRadians;
        sprite.draw(cx + radius * std::sin(radians), cy - radius * std::cos(radians));
        sprite.rotate(turn);
    }
}

}  // namespace

void World::drawText(const platform::Font& textFont, const std::string& text, int x, int y)
{
    drawTextColored(textFont, text, x, y, kHudWhite);
}

platform::Point World::textPen(const platform::Font& textFont, std::string_view text, int x, int y, bool centred)
{
    // Centred text is shifted left by half its width and down by a quarter of its height; other
    // text only down, by height / 1.5. Example: height 12 gives +3 centred and +8 otherwise.
    const platform::Size size = textFont.getTextSize(text);
    if (centred)
        return {x - size.width / 2, y + size.height / 4};
    return {x, y + static_cast<int>(static_cast<float>(size.height) / 1.5f)};
}

void World::drawTextColored(const platform::Font& textFont, const std::string& text, int x, int y,
                            platform::Colorf colour)
{
    const platform::Point pen = textPen(textFont, text, x, y, false);
    textFont.drawText(static_cast<float>(pen.x), static_cast<float>(pen.y), text, colour);
}

void World::drawTextCentered(const platform::Font& textFont, const std::string& text, int x, int y)
{
    drawTextCenteredColored(textFont, text, x, y, kHudWhite);
}

void World::drawTextCenteredColored(const platform::Font& textFont, const std::string& text, int x, int y,
                                    platform::Colorf colour)
{
    const platform::Point pen = textPen(textFont, text, x, y, true);
    textFont.drawText(static_cast<float>(pen.x), static_cast<float>(pen.y), text, colour);
}

void World::drawLine(float x1, float y1, float x2, float y2, platform::Colorf colour)
{
    drawLineSprite(lineSprite, x1, y1, x2, y2, colour, std::nullopt);
}

void World::drawLineAlpha(float x1, float y1, float x2, float y2, platform::Colorf colour, float alpha)
{
    drawLineSprite(lineSpriteAlpha, x1, y1, x2, y2, colour, alpha);
}

void World::drawRectOutline(float x1, float y1, float x2, float y2, platform::Colorf colour)
{
    // Four separate lines meet at the corners.
    drawLine(x1, y1, x2, y1, colour);
    drawLine(x1, y2, x2, y2, colour);
    drawLine(x1, y1, x1, y2, colour);
    drawLine(x2, y1, x2, y2, colour);
}

void World::drawRectOutlineInt(int x1, int y1, int x2, int y2, platform::Colorf colour)
{
    drawRectOutline(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                    colour);
}

void World::drawCircle(float cx, float cy, float radius, platform::Colorf colour, float alpha)
{
    drawCircleWith(circleLineSprite, cx, cy, radius, colour, alpha);
}

// Uses lineSprite, where drawCircle uses circleLineSprite.
void World::drawCircleAlpha(float cx, float cy, float radius, platform::Colorf colour, float alpha)
{
    drawCircleWith(lineSprite, cx, cy, radius, colour, alpha);
}

void World::drawWaypointMarker(float fromX, float fromY, float toX, float toY, float markerX, float markerY,
                               float arrival, bool selected, platform::Colorf colour, float alpha)
{
    drawLineAlpha(fromX, fromY, toX, toY, colour, alpha);
    // The marker takes the line colour only for a selected path; otherwise it is kMarkerRed.
    waypointSprite.setColor(selected ? colour : kMarkerRed);
    waypointSprite.setAlpha(alpha);
    waypointSprite.draw(markerX, markerY);
    // An arrival time of exactly 0 draws no label.
    if (arrival == 0.0f)
        return;
    // Minutes take the hours' share, so a long march reads "75 : 03".
    int hours = -1;
    int minutes = 0;
    int seconds = 0;
    splitClock(arrival, hours, minutes, seconds);
    // The label is centred 5 pixels below the marker in white, faded with the path's alpha.
    drawMapText(*this, font, formatClock(-1, minutes, seconds, true), static_cast<int>(markerX),
                static_cast<int>(markerY + 5.0f), platform::Colorf(1.0f, 1.0f, 1.0f, alpha));
}

void World::drawDefendingSymbol(float x, float y, float angle)
{
    defendingSprite.setAngle(angle);
    defendingSprite.draw(x, y);
}

void World::drawDefiladeSymbol(float x, float y, float angle)
{
    defiladeSprite.setAngle(angle);
    defiladeSprite.draw(x, y);
}

void World::drawIndexedSprite(int index, float x, float y)
{
    // An index outside defiladeMarkers draws nothing.
    if (index < 0 || index >= static_cast<int>(defiladeMarkers.size()))
        return;
    defiladeMarkers[static_cast<std::size_t>(index)].draw(x, y);
}

void World::drawTextBox(int x, int y, const std::string& first, const std::string& second, const std::string& third,
                        const std::array<std::string, 6>& lines)
{
    // The box may take the whole viewport width.
    drawTextBoxRows(collectTextBoxRows(first, second, third, lines), x, y, viewportWidth);
}

void World::drawTextBoxRows(const TextBoxRows& box, int x, int y, int roomWidth)
{
    // placeTextBox fits the box into roomWidth and the window height. The rows are then drawn
    // rowHeight apart from the computed origin, one for each of box.count.
    const TextBoxPlace place = placeTextBox(font, box, x, y, roomWidth, windowHeight);
    const platform::Rectf background(place.background);
    gc.fillRect(background, kHudBlack);
    gc.drawBox(background, kHudGrey);
    for (int row = 0; row < box.count; ++row) {
        const std::string& text = *box.rows[static_cast<std::size_t>(row)];
        drawText(font, text, place.origin.x, place.origin.y + row * place.rowHeight);
    }
}

void World::drawFrame()
{
    // The frame's rectangle comes from selectionBoxFrame; it is filled with the gradient, then
    // outlined in white.
    const platform::Rectf frame(selectionBoxFrame(*this));
    gc.fillGradient(frame, kPanelGradient);
    drawRectOutline(frame.left, frame.top, frame.right, frame.bottom, kHudWhite);
}
