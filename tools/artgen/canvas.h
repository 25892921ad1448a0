// Colours, and the RGBA canvas that shapes are painted on with anti-aliased edges.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace art {

// A colour with straight (not premultiplied) alpha, every channel 0..1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;

    Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Lighter (k > 0) or darker (k < 0) by a share of the way to white or black.
    Colour shade(float k) const;
    static Colour mix(const Colour& x, const Colour& y, float t);
    static Colour rgb(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

struct Point {
    float x = 0, y = 0;
};

// Signed distance of a pixel centre to a shape's outline, negative inside.
using Distance = std::function<float(float x, float y)>;

// An RGBA picture that shapes are painted on with anti-aliased edges. Coordinates are
// pixels, x right, y down; a pixel's centre is at (x + 0.5, y + 0.5).
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Colour fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    const Colour& at(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    Colour& at(int x, int y) { return pixels_[size_t(y) * width_ + x]; }
    // Source-over blending of a colour covering a share of the pixel; outside is ignored.
    void blend(int x, int y, const Colour& colour, float coverage = 1);

    // Paints every pixel inside the box whose distance is below 0, with a one-pixel
    // anti-aliased edge.
    void fill(float x0, float y0, float x1, float y1, const Distance& distance, const Colour& colour);
    // Per-pixel colour: the function returns the colour (its alpha is the coverage).
    void paint(const std::function<Colour(int x, int y)>& shader);

    void fillRect(float x0, float y0, float x1, float y1, const Colour& colour);
    void fillRoundRect(float x0, float y0, float x1, float y1, float radius, const Colour& colour);
    void fillCircle(float cx, float cy, float radius, const Colour& colour);
    void fillEllipse(float cx, float cy, float rx, float ry, const Colour& colour, float angleDegrees = 0);
    void ring(float cx, float cy, float radius, float thickness, const Colour& colour);
    void line(float x0, float y0, float x1, float y1, float thickness, const Colour& colour);
    void polyline(const std::vector<Point>& points, float thickness, const Colour& colour, bool closed = false);
    void fillPolygon(const std::vector<Point>& points, const Colour& colour);
    // A soft round blob whose alpha falls off from the centre (power shapes the fall).
    void softBlob(float cx, float cy, float radius, const Colour& colour, float power = 2);

    // Draws another canvas over this one at an integer offset.
    void draw(const Canvas& source, int dx, int dy, float alpha = 1);
    // Draws another canvas scaled (bilinear), its top-left corner at (dx, dy).
    void drawScaled(const Canvas& source, float dx, float dy, float scale);
    // A copy of a rectangle of this canvas.
    Canvas crop(int x, int y, int width, int height) const;
    // A dark copy of the shape (its alpha times the given opacity), for drop shadows.
    Canvas silhouette(const Colour& colour) const;
    // Draws an outline of the given colour around every painted pixel.
    void outline(const Colour& colour, float threshold = 0.5f);

    // Text in DejaVu Sans (bold when asked) at a pixel height, its top-left corner at
    // (x, y); returns the width drawn. centred: x is the text's centre.
    int text(const std::string& text, float x, float y, int pixelHeight, const Colour& colour, bool bold = false,
             bool centred = false);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
};

// Distance helpers for Canvas::fill.
float circleDistance(float x, float y, float cx, float cy, float radius);
float segmentDistance(float x, float y, float x0, float y0, float x1, float y1);
float boxDistance(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float radius = 0);

}  // namespace art
