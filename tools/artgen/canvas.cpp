// The canvas: anti-aliased shapes by signed distance, lines and polygons, copies, crops, silhouettes, outlines and DejaVu text.
#include "canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Signed distance to a polygon's outline: the smallest distance to any edge, made negative when an
// even-odd crossing test puts the point inside. Where edges cross each other, areas wrapped twice
// count as outside. It needs at least one point, and fillPolygon passes three or more.
float polygonDistance(const std::vector<Point>& points, float x, float y)
{
    float best = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge from the last point back
    // to the first is included.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        best = std::min(best, segmentDistance(x, y, a.x, a.y, b.x, b.y));
        // Counts crossings of a ray running right from the point. The first test only passes when
        // the edge spans y, so b.y - a.y is never zero in the division. Example: for the square
        // 0..10 and point (5,5), only the edges x=0 and x=10 span y=5, and only x=10 lies to the
        // right, so one crossing means inside.
        if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x))
            inside = !inside;
    }
    return inside ? -best : best;
}

// DejaVu Sans from the system's fonts-dejavu-core package, opened once per size.
TTF_Font* dejaVu(int pixelHeight, bool bold)
{
    // State shared by every call for the life of the program: the font system is started on first
    // use, and each (height, bold) pair is opened once and closed by TTF_CloseFont when the map is
    // destroyed at exit.
    static bool ready = false;
    static std::map<std::pair<int, bool>, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>> fonts;
    if (!ready) {
        // If starting fails, ready stays false, so the next call tries again after the exception.
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("font system: ") + TTF_GetError());
        ready = true;
    }
    const auto key = std::make_pair(pixelHeight, bold);
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        const char* path = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        TTF_Font* font = TTF_OpenFont(path, pixelHeight);
        // A font file that cannot be opened throws, naming the path, so text() never receives a
        // null font.
        if (!font)
            throw std::runtime_error(std::string("cannot open ") + path + ": " + TTF_GetError());
        it = fonts.emplace(key, std::unique_ptr<TTF_Font, void (*)(TTF_Font*)>(font, TTF_CloseFont)).first;
    }
    return it->second.get();
}

}  // namespace

// Moves each colour channel a share k toward white (k >= 0) or toward black (k < 0), leaving alpha
// alone. Example: r = 0.2 with k = 0.5 gives 0.6, and with k = -0.5 gives 0.1.
Colour Colour::shade(float k) const
{
    if (k >= 0)
        return {r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k, a};
    return {r * (1 + k), g * (1 + k), b * (1 + k), a};
}

Colour Colour::mix(const Colour& x, const Colour& y, float t)
{
    // Linear interpolation of all four channels, alpha included: t = 0 gives x, t = 1 gives y, and
    // t = 0.25 moves a quarter of the way. t is not clamped.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

float circleDistance(float x, float y, float cx, float cy, float radius)
{
    // Negative inside the circle, zero on its edge, positive outside.
    return std::hypot(x - cx, y - cy) - radius;
}

float segmentDistance(float x, float y, float x0, float y0, float x1, float y1)
{
    // Projects the point onto the segment, clamps the projection to the ends and measures to that
    // closest point, so past an end the distance is to the end point itself. A zero-length segment
    // measures to (x0, y0). Example: for segment (0,0)-(10,0) and point (15,3), t = 1.5 is clamped
    // to 1, giving hypot(5, 3) ≈ 5.83.
    const float dx = x1 - x0, dy = y1 - y0;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0 ? ((x - x0) * dx + (y - y0) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.f, 1.f);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

float boxDistance(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float radius)
{
    // The box is shrunk by radius, measured, and the radius subtracted again, which rounds the
    // corners. qx and qy are positive on the sides where the point lies beyond the shrunk box.
    // Example with radius 0, centre (0,0) and half sizes 5: point (8,9) gives qx 3, qy 4 and
    // distance 5; point (1,2) gives qx -4, qy -3 and distance -3, the gap to the nearest side.
    const float qx = std::fabs(x - cx) - (halfWidth - radius);
    const float qy = std::fabs(y - cy) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Pixels are stored row-major, width * height entries, each set to fill. The count is computed in
// size_t so large canvases do not overflow int.
Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(size_t(width) * height, fill)
{
}

void Canvas::blend(int x, int y, const Colour& c, float coverage)
{
    // Off-canvas writes are dropped here, which lets every drawing method pass unclipped
    // coordinates.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const float sa = clamp01(c.a * coverage);
    // Returning at zero coverage also keeps outA above zero for the divisions below.
    if (sa <= 0)
        return;
    Colour& d = at(x, y);
    // Source-over in straight alpha: the destination colour is weighted by its own alpha, so a
    // transparent pixel takes on the source colour exactly. Example: black at coverage 0.5 over
    // opaque white gives alpha 1 and channels 0.5, while the same over a fully transparent pixel
    // gives black at alpha 0.5.
    const float outA = sa + d.a * (1 - sa);
    if (outA <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / outA;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / outA;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / outA;
    d.a = outA;
}

void Canvas::fill(float x0, float y0, float x1, float y1, const Distance& distance, const Colour& colour)
{
    // Samples the distance at every pixel centre of the box, widened by one pixel on each side and
    // clipped to the canvas. It turns each sample into coverage 0.5 - d: a centre 0.5 inside gets
    // full coverage, one on the outline gets half, and one 0.5 outside gets none. The extra pixel
    // catches the anti-aliased fringe that spills past the shape's own bounds.
    const int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    const int ix1 = std::min(width_ - 1, int(std::ceil(x1)) + 1), iy1 = std::min(height_ - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            const float coverage = clamp01(0.5f - d);
            // Pixels wholly outside the shape are skipped without calling blend.
            if (coverage > 0)
                blend(x, y, colour, coverage);
        }
}

void Canvas::paint(const std::function<Colour(int x, int y)>& shader)
{
    // Calls the shader once per canvas pixel in row order. The returned alpha becomes the coverage
    // and the colour is passed as opaque, so the effective alpha equals the shader's alpha.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Colour c = shader(x, y);
            blend(x, y, {c.r, c.g, c.b, 1}, c.a);
        }
}

void Canvas::fillRect(float x0, float y0, float x1, float y1, const Colour& colour)
{
    // Centre and half sizes feed boxDistance with radius 0, giving sharp corners with anti-aliased
    // sides. The corners are expected in order, x0 <= x1 and y0 <= y1.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    fill(x0, y0, x1, y1, [=](float x, float y) { return boxDistance(x, y, cx, cy, hw, hh); }, colour);
}

void Canvas::fillRoundRect(float x0, float y0, float x1, float y1, float radius, const Colour& colour)
{
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    // The radius is capped at the smaller half size, so an over-large radius turns the short ends
    // into semicircles. Example: a 10 by 4 box with radius 5 uses r = 2.
    const float r = std::min({radius, hw, hh});
    fill(x0, y0, x1, y1, [=](float x, float y) { return boxDistance(x, y, cx, cy, hw, hh, r); }, colour);
}

void Canvas::fillCircle(float cx, float cy, float radius, const Colour& colour)
{
    fill(cx - radius, cy - radius, cx + radius, cy + radius,
         [=](float x, float y) { return circleDistance(x, y, cx, cy, radius); }, colour);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, const Colour& colour, float angleDegrees)
{
    // Each offset from the centre is rotated into the ellipse's own frame, where k is exactly 1 on
    // the outline, so the drawn edge lies right at any angle. The bounding square uses the larger
    // radius because a rotated ellipse can reach that far in any direction.
    const float a = angleDegrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    const float reach = std::max(rx, ry);
    fill(cx - reach, cy - reach, cx + reach, cy + reach,
         [=](float x, float y) {
             const float dx = x - cx, dy = y - cy;
             const float u = dx * c + dy * s, v = -dx * s + dy * c;
             const float k = std::hypot(u / rx, v / ry);
             // Scaled distance: exact on the axes, close enough elsewhere for painting.
             return (k - 1) * std::min(rx, ry);
         },
         colour);
}

void Canvas::ring(float cx, float cy, float radius, float thickness, const Colour& colour)
{
    const float reach = radius + thickness;
    fill(cx - reach, cy - reach, cx + reach, cy + reach,
         [=](float x, float y) { return std::fabs(circleDistance(x, y, cx, cy, radius)) - thickness / 2; }, colour);
}

void Canvas::line(float x0, float y0, float x1, float y1, float thickness, const Colour& colour)
{
    const float h = thickness / 2;
    // A capsule of every point within thickness/2 of the segment, so the ends come out round
    // rather than square.
    fill(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
         [=](float x, float y) { return segmentDistance(x, y, x0, y0, x1, y1) - h; }, colour);
}

void Canvas::polyline(const std::vector<Point>& points, float thickness, const Colour& colour, bool closed)
{
    // A single point has no segment to draw.
    if (points.size() < 2)
        return;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Point& p : points) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    const float h = thickness / 2;
    // The distance is the smallest over all consecutive segments, plus the closing one when
    // closed, minus half the thickness, so joins and ends are round. The box spans every point
    // padded by the half thickness. points is captured by reference, which holds because fill runs
    // the lambda before returning.
    fill(minX - h, minY - h, maxX + h, maxY + h,
         [&](float x, float y) {
             float best = 1e9f;
             for (size_t i = 0; i + 1 < points.size(); ++i)
                 best = std::min(best, segmentDistance(x, y, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y));
             if (closed)
                 best = std::min(best, segmentDistance(x, y, points.back().x, points.back().y, points[0].x, points[0].y));
             return best - h;
         },
         colour);
}

void Canvas::fillPolygon(const std::vector<Point>& points, const Colour& colour)
{
    // Fewer than three points cannot enclose an area. The box is not padded because fill already
    // adds one pixel for the edge fringe.
    if (points.size() < 3)
        return;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Point& p : points) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    fill(minX, minY, maxX, maxY, [&](float x, float y) { return polygonDistance(points, x, y); }, colour);
}

void Canvas::softBlob(float cx, float cy, float radius, const Colour& colour, float power)
{
    // Bounds truncate toward zero and add one on the far side to cover partial pixels, then clip
    // to the canvas.
    const int x0 = std::max(0, int(cx - radius)), x1 = std::min(width_ - 1, int(cx + radius) + 1);
    const int y0 = std::max(0, int(cy - radius)), y1 = std::min(height_ - 1, int(cy + radius) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // d is the centre distance in radii, and alpha falls off as (1 - d)^power: with power
            // 2, a pixel half a radius out gets 0.25 of the colour's alpha. Pixels at or past the
            // radius are untouched, so there is no hard edge.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
            if (d < 1)
                blend(x, y, colour, std::pow(1 - d, power));
        }
}

void Canvas::draw(const Canvas& source, int dx, int dy, float alpha)
{
    // Each source pixel is blended at its offset position with alpha as extra coverage. Fully
    // transparent source pixels are skipped, and blend drops parts that fall off this canvas.
    for (int y = 0; y < source.height_; ++y)
        for (int x = 0; x < source.width_; ++x) {
            const Colour& c = source.at(x, y);
            if (c.a > 0)
                blend(x + dx, y + dy, c, alpha);
        }
}

void Canvas::drawScaled(const Canvas& source, float dx, float dy, float scale)
{
    // Walks the destination pixels of the scaled size, maps each pixel centre back into the source
    // and samples the four nearest source pixels. Example with scale 2: destination x = 1 maps to
    // source x = 0.25, weighting pixel 0 by 0.75 and pixel 1 by 0.25. The summed alpha becomes the
    // coverage, and the premultiplied sums are divided back by it. The offset is cut to whole
    // pixels by int().
    const int w = int(source.width_ * scale), h = int(source.height_ * scale);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Clamping keeps samples inside the source, so border pixels are repeated rather than
            // read out of range.
            const float sx = std::clamp((x + 0.5f) / scale - 0.5f, 0.f, source.width_ - 1.f);
            const float sy = std::clamp((y + 0.5f) / scale - 0.5f, 0.f, source.height_ - 1.f);
            const int x0 = int(sx), y0 = int(sy);
            const int x1 = std::min(x0 + 1, source.width_ - 1), y1 = std::min(y0 + 1, source.height_ - 1);
            const float fx = sx - x0, fy = sy - y0;
            // Premultiplied interpolation keeps transparent pixels from darkening edges.
            float r = 0, g = 0, b = 0, a = 0;
            const auto take = [&](int px, int py, float weight) {
                const Colour& c = source.at(px, py);
                r += c.r * c.a * weight, g += c.g * c.a * weight, b += c.b * c.a * weight, a += c.a * weight;
            };
            take(x0, y0, (1 - fx) * (1 - fy));
            take(x1, y0, fx * (1 - fy));
            take(x0, y1, (1 - fx) * fy);
            take(x1, y1, fx * fy);
            if (a > 0)
                blend(int(dx) + x, int(dy) + y, {r / a, g / a, b / a, 1}, a);
        }
}

Canvas Canvas::crop(int x, int y, int width, int height) const
{
    // Parts of the rectangle that fall outside this canvas stay transparent, because the new
    // canvas starts filled with all zeros.
    Canvas result(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < width_ && y + j < height_)
                result.at(i, j) = at(x + i, y + j);
    return result;
}

Canvas Canvas::silhouette(const Colour& colour) const
{
    Canvas result(width_, height_);
    // Every pixel becomes the given colour with alpha equal to the colour's alpha times the
    // source's. The source's own colours are dropped.
    for (size_t i = 0; i < pixels_.size(); ++i)
        result.pixels_[i] = colour.withAlpha(colour.a * pixels_[i].a);
    return result;
}

void Canvas::outline(const Colour& colour, float threshold)
{
    // Builds a border on a separate canvas, then draws the original over it, so the shape covers
    // the border wherever they overlap. Each pixel below threshold takes the strongest
    // neighbouring alpha in its 3 by 3 block as its outline opacity, with diagonal neighbours
    // counting 0.7. Example: a transparent pixel beside an opaque one gets the full outline, and
    // one touching it only at a corner gets 0.7.
    const Canvas original = *this;
    Canvas ring(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            // Pixels at or above threshold belong to the shape and get no border of their own.
            if (original.at(x, y).a >= threshold)
                continue;
            float near = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const int px = x + i, py = y + j;
                    if (px >= 0 && py >= 0 && px < width_ && py < height_)
                        near = std::max(near, original.at(px, py).a * ((i == 0 || j == 0) ? 1.f : 0.7f));
                }
            if (near > 0)
                ring.at(x, y) = colour.withAlpha(colour.a * near);
        }
    Canvas result = ring;
    result.draw(original, 0, 0);
    *this = result;
}

int Canvas::text(const std::string& text, float x, float y, int pixelHeight, const Colour& colour, bool bold,
                 bool centred)
{
    // Empty text returns 0 without touching the font system.
    if (text.empty())
        return 0;
    TTF_Font* font = dejaVu(pixelHeight, bold);
    // Renders in white and uses only the alpha channel as coverage, so each glyph pixel is blended
    // in the given colour at alpha/255. A rendering or conversion failure throws. The returned
    // width is the rendered surface's, including any part clipped off this canvas.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        throw std::runtime_error(std::string("text: ") + TTF_GetError());
    // Converting to RGBA32 makes each pixel four bytes with alpha at byte 3, whatever format the
    // renderer produced.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        throw std::runtime_error(std::string("text: ") + SDL_GetError());
    // Centred text starts half the rendered width left of x, rounded to a whole pixel.
    const int left = centred ? int(std::lround(x - surface->w / 2.f)) : int(std::lround(x));
    const int top = int(std::lround(y));
    // The surface is locked before its pixels are read and unlocked before it is freed.
    SDL_LockSurface(surface);
    for (int j = 0; j < surface->h; ++j) {
        // Rows are stepped by pitch, which can be larger than width * 4.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + size_t(j) * surface->pitch;
        for (int i = 0; i < surface->w; ++i)
            if (const Uint8 alpha = row[i * 4 + 3])
                blend(left + i, top + j, colour, alpha / 255.f);
    }
    SDL_UnlockSurface(surface);
    const int width = surface->w;
    SDL_FreeSurface(surface);
    return width;
}

}  // namespace art
