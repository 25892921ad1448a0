// Colours, points, sizes and rectangles in whole and float pixels, and the named origins of a frame.
#pragma once

namespace platform {

// A colour as four floats red, green, blue, alpha in 0..1.
struct Colorf {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Colorf() = default;
    constexpr Colorf(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Colorf white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Colorf black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Colorf transparent() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr bool operator==(const Colorf&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct Pointf {
    float x = 0.0f;
    float y = 0.0f;
    constexpr bool operator==(const Pointf&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Size&) const = default;
};

struct Sizef {
    float width = 0.0f;
    float height = 0.0f;
    constexpr bool operator==(const Sizef&) const = default;
};

// A rectangle by its edges: it covers left <= x < right, top <= y < bottom.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr Rect() = default;
    constexpr Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr Rect(Point topLeft, Size size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.width), bottom(topLeft.y + size.height) {}

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Size size() const { return {width(), height()}; }
    constexpr Point topLeft() const { return {left, top}; }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Rectf {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr Rectf() = default;
    constexpr Rectf(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr Rectf(const Rect& r)
        : left(float(r.left)), top(float(r.top)), right(float(r.right)), bottom(float(r.bottom)) {}

    constexpr float width() const { return right - left; }
    constexpr float height() const { return bottom - top; }
    constexpr bool operator==(const Rectf&) const = default;
};

// A named point of a frame: the alignment origin and the rotation hot spot of sprites
// and images.
enum class Origin {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// Where the origin lies in a frame of the given size (x right, y down from the top left).
constexpr Pointf originPoint(Origin origin, Sizef size)
{
    const int column = int(origin) % 3;
    const int row = int(origin) / 3;
    return {size.width * float(column) / 2.0f, size.height * float(row) / 2.0f};
}

}  // namespace platform
