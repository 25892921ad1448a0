// Pictures of the sprite ids that the databases name, each drawn by the role of the
// record that names it: vehicles seen from above (hull and turret apart), teams of
// soldiers, unit and aircraft symbols, photos, aircraft and rotors, muzzle flashes,
// formation symbols and army flags.
//
// Scale: hulls, turrets, teams and aircraft are drawn at 4 pixels per world unit (6.4
// pixels per metre); the battle screen draws them at a quarter of the zoom.

#include "art_parts.h"
#include "database.h"
#include "noise.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace art {

namespace {

// Angles in this file are in radians; the sandbag ring, hexagon, star and rotor blades all step
// round a circle in fractions of this constant.
constexpr float kPi = 3.14159265358979f;
// Every size taken from UnitLook or AircraftLook is in metres and multiplied by this to get
// pixels; a 7 m hull, for example, becomes 44.8 px long.
constexpr float kPixelsPerMetre = 6.4f;
const Colour kInk = Colour::rgb(16, 16, 16);
const Colour kWhite{1, 1, 1, 1};

// ---------------------------------------------------------------- paint schemes

struct Paint {
    // base fills most surfaces, dark gives the camouflage blotches, lines and gun metal, and light
    // gives highlights such as sloped front plates.
    Colour base, dark, light;
};

// The season picks a fixed set of three colours, and the seed only shades the base colour. Summer,
// and any Season value the switch does not name, fall through to the green set after it.
Paint paintFor(Season season, uint32_t seed)
{
    // The shift comes from the seed, so the same seed always gives the same base shade and a
    // redrawn sprite matches the last one; it is scaled by 0.08 around zero.
    const float v = (unit(hash(seed, 1)) - 0.5f) * 0.08f;
    switch (season) {
    case Season::Winter:
        return {Colour::rgb(214, 218, 214).shade(v), Colour::rgb(120, 128, 112), Colour::rgb(240, 242, 240)};
    case Season::Desert:
        return {Colour::rgb(190, 166, 116).shade(v), Colour::rgb(140, 112, 74), Colour::rgb(220, 200, 156)};
    case Season::Summer:
        break;
    }
    return {Colour::rgb(92, 104, 60).shade(v), Colour::rgb(58, 64, 38), Colour::rgb(124, 132, 84)};
}

// Blotches of the dark colour over whatever is painted in the base colour.
void camouflage(Canvas& c, const Paint& paint, uint32_t seed, float amount = 0.5f)
{
    // Pixels are tested one by one, so the blotches follow whatever has already been drawn in the
    // base colour and leave other colours alone.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Colour& p = c.at(x, y);
            // Pixels below 0.9 alpha are edges or empty canvas; skipping them keeps blotches from
            // tinting anti-aliased rims or filling the transparent background.
            if (p.a < 0.9f)
                continue;
            // The noise depends on the pixel position and the seed only, so a given seed always
            // blotches the same places.
            const float n = tiledFractal(float(x), float(y), 12, 64, seed, 2);
            // The threshold is 1 - 0.7 * amount: 0.65 for the default 0.5 and 0.72 for the
            // turret's 0.4, so turrets get fewer blotches. Only pixels whose red plus green
            // distance from the base colour is under 0.12 change, which leaves windscreens, tracks
            // and highlights unmarked.
            if (n > 1 - amount * 0.7f && std::fabs(p.r - paint.base.r) + std::fabs(p.g - paint.base.g) < 0.12f)
                p = Colour::mix(p, paint.dark, 0.7f).withAlpha(p.a);
        }
}

// A thin dark rim keeps a vehicle readable on any ground.
Canvas outlined(Canvas c)
{
    // The canvas is taken by value and returned, so callers move their finished picture in and get
    // it back with the rim added.
    c.outline(Colour::rgb(20, 22, 18, 200));
    return c;
}

// ---------------------------------------------------------------- hulls

bool hasTracks(const UnitLook& u)
{
    // An explicit tracked flag wins even if wheeled is also set; a wheeled flag then wins over the
    // role; only when neither is set does the role decide.
    if (u.tracked)
        return true;
    if (u.wheeled)
        return false;
    return u.role == UnitRole::Tank || u.role == UnitRole::Engineer || u.role == UnitRole::AirDefenceGun ||
           u.role == UnitRole::AirDefenceMissile;
}

// Canvas size in whole pixels, plus the hull's centre and half extents in pixels, shared by every
// hull drawing helper.
struct HullFrame {
    int width, height;
    float cx, cy, halfW, halfL;
};

// The frame is symmetric about the centre, so extraFront enlarges both ends; the hull stays on the
// canvas centre, which is where the turret pivot is placed.
HullFrame hullFrame(const UnitLook& u, float extraFront = 0)
{
    float length = u.length, width = u.width;
    // A fortification is drawn as a square of its smaller side, but never under 4 m; a 2 m by 3 m
    // record becomes 4 m by 4 m.
    if (u.role == UnitRole::Fortification)
        length = width = std::max(4.f, std::min(length, width));
    const float halfL = length * kPixelsPerMetre / 2, halfW = width * kPixelsPerMetre / 2;
    HullFrame f;
    // The frame is 4 px bigger than the hull on every side and forced odd, so the centre falls in
    // the middle of a pixel. Example: 3 m wide gives halfW 9.6 and ceil(27.2) = 28, then 28 | 1 =
    // 29 with cx 14.5.
    f.width = int(std::ceil(halfW * 2 + 8)) | 1;
    // Example: 7 m long with a plough (extraFront 7) gives ceil((22.4 + 7) * 2 + 8) = 67, already
    // odd; without a plough it gives 53.
    f.height = (int(std::ceil((halfL + extraFront) * 2 + 8)) | 1);
    f.cx = f.width / 2.f;
    f.cy = f.height / 2.f;
    f.halfW = halfW;
    f.halfL = halfL;
    return f;
}

// Each track is a strip of trackWidth inside the hull edge, running the full hull length, with a
// link line about every 2.6 px.
void drawTracks(Canvas& c, const HullFrame& f, float trackWidth)
{
    const Colour track = Colour::rgb(44, 42, 38), link = Colour::rgb(86, 82, 74);
    for (int side : {-1, 1}) {
        const float x0 = side < 0 ? f.cx - f.halfW : f.cx + f.halfW - trackWidth;
        c.fillRoundRect(x0, f.cy - f.halfL, x0 + trackWidth, f.cy + f.halfL, 2, track);
        for (float y = f.cy - f.halfL + 1.5f; y < f.cy + f.halfL - 1; y += 2.6f)
            c.line(x0 + 0.8f, y, x0 + trackWidth - 0.8f, y, 0.8f, link);
    }
}

// The axles spread evenly over 1.5 * halfL, which is 75% of the hull length and centred on it. A
// single axle sits at the centre, because the 0.5 fraction avoids dividing by zero.
void drawWheels(Canvas& c, const HullFrame& f, int axles)
{
    const Colour tyre = Colour::rgb(34, 34, 32);
    const float span = f.halfL * 1.5f;
    for (int i = 0; i < axles; ++i) {
        const float y = f.cy - span / 2 + span * (axles > 1 ? float(i) / (axles - 1) : 0.5f);
        // Each tyre is 5.2 px wide and centred on the hull edge, so half of it sticks out into the
        // 4 px frame margin.
        for (int side : {-1, 1})
            c.fillRoundRect(f.cx + side * f.halfW - 2.6f, y - 3.6f, f.cx + side * f.halfW + 2.6f, y + 3.6f, 1.5f, tyre);
    }
}

// Three steps in order: a shadow circle offset down and right, the lighter lid over it, then a
// darker rim. Reversing them would hide the lid.
void hatch(Canvas& c, float x, float y, float r, const Paint& p)
{
    c.fillCircle(x + 0.5f, y + 0.5f, r, p.dark.shade(-0.3f));
    c.fillCircle(x, y, r, p.base.shade(0.1f));
    c.ring(x, y, r, 0.7f, p.dark.shade(-0.2f));
}

// The deck is filled slightly darker than the hull, then grille lines are drawn every 2 px inside
// it.
void engineDeck(Canvas& c, float x0, float x1, float y0, float y1, const Paint& p)
{
    c.fillRect(x0, y0, x1, y1, p.base.shade(-0.12f));
    for (float y = y0 + 1.5f; y < y1 - 0.5f; y += 2)
        c.line(x0 + 1, y, x1 - 1, y, 0.7f, p.dark.shade(-0.35f));
}

// The turret offset is clamped to the middle half of the width and the middle 60% of the length,
// so the ring stays on the hull deck whatever the record says. Example: halfW 9.6 limits x to
// within 4.8 px of centre.
void turretRing(Canvas& c, const HullFrame& f, const UnitLook& u, float radius, const Paint& p)
{
    const float x = std::clamp(f.cx + u.turretX, f.cx - f.halfW * 0.5f, f.cx + f.halfW * 0.5f);
    const float y = std::clamp(f.cy + u.turretY, f.cy - f.halfL * 0.6f, f.cy + f.halfL * 0.6f);
    c.fillCircle(x, y, radius, p.dark.shade(-0.4f));
}

// A ring of sandbags with a concrete hexagon on top and a firing slit toward the front; the season
// only changes the concrete colour.
Canvas fortificationHull(const UnitLook& u, Season season)
{
    const HullFrame f = hullFrame(u);
    Canvas c(f.width, f.height);
    const float r = std::min(f.halfW, f.halfL);
    // Fourteen bags sit on a circle at 92% of the radius. Each ellipse is turned by its angle plus
    // 90 degrees, so it lies along the ring, and every other bag is darker.
    for (int k = 0; k < 14; ++k) {  // sandbags
        const float a = k * 2 * kPi / 14;
        c.fillEllipse(f.cx + std::sin(a) * r * 0.92f, f.cy - std::cos(a) * r * 0.92f, r * 0.22f, r * 0.14f,
                      Colour::rgb(150, 132, 96).shade(k % 2 ? -0.1f : 0), a * 180 / kPi + 90);
    }
    const Colour concrete = season == Season::Winter ? Colour::rgb(226, 228, 232) : Colour::rgb(150, 150, 144);
    std::vector<Point> hex;
    for (int k = 0; k < 6; ++k) {
        // Starting at pi/6 puts vertices at 30, 90, 150 degrees and so on, measured clockwise from
        // straight up; hex[5] and hex[0] therefore form a flat edge across the top.
        const float a = k * kPi / 3 + kPi / 6;
        hex.push_back({f.cx + std::sin(a) * r * 0.72f, f.cy - std::cos(a) * r * 0.72f});
    }
    c.fillPolygon(hex, concrete);
    // The triangle from the top edge to the centre is lightened to suggest a sloped front face.
    c.fillPolygon({hex[5], hex[0], {f.cx, f.cy}}, concrete.shade(0.12f));
    c.line(f.cx - r * 0.3f, f.cy - r * 0.62f, f.cx + r * 0.3f, f.cy - r * 0.62f, 1.6f, kInk);  // firing slit
    return outlined(std::move(c));
}

// A hull seen from above, front up, in the season's paint; with a plough the frame is
// longer at the front to hold the plough.
Canvas hull(const UnitLook& u, Season season, bool plough)
{
    // Fortifications return before any paint or plough handling, so a plough request on one draws
    // nothing extra.
    if (u.role == UnitRole::Fortification)
        return fortificationHull(u, season);
    const Paint paint = paintFor(season, u.seed);
    // The plough needs 7 px ahead of the hull; hullFrame adds this to the frame and the plough's
    // tines are drawn within it.
    const float ploughReach = plough ? 7 : 0;
    HullFrame f = hullFrame(u, ploughReach);
    Canvas c(f.width, f.height);
    const bool tracks = hasTracks(u);
    // Tracks take 42% of half the width but never less than 3 px. For halfW 9.6 that gives about 4
    // px.
    const float trackWidth = std::max(3.f, f.halfW * 0.42f);
    const float top = f.cy - f.halfL, bottom = f.cy + f.halfL;

    // Trucks always get three wheeled axles, whatever their flags, and return before the turret
    // ring and plough are drawn.
    if (u.role == UnitRole::Truck) {
        drawWheels(c, f, 3);
        // The cab covers the front 55% of the half length; the canvas load bed behind it is
        // lighter, with ribs every 5 px.
        const float cabEnd = top + f.halfL * 0.55f;
        c.fillRoundRect(f.cx - f.halfW + 1.5f, top, f.cx + f.halfW - 1.5f, cabEnd, 2.5f, paint.base);
        c.fillRect(f.cx - f.halfW + 3, top + 3, f.cx + f.halfW - 3, top + 6, Colour::rgb(60, 80, 90));  // windscreen
        c.fillRoundRect(f.cx - f.halfW + 1, cabEnd + 1.5f, f.cx + f.halfW - 1, bottom, 1.5f, paint.light.shade(-0.1f));
        for (float y = cabEnd + 5; y < bottom - 2; y += 5)
            c.line(f.cx - f.halfW + 1.5f, y, f.cx + f.halfW - 1.5f, y, 0.8f, paint.dark);  // canvas ribs
        camouflage(c, paint, u.seed);
        return outlined(std::move(c));
    }

    if (tracks)
        drawTracks(c, f, trackWidth);
    else
        drawWheels(c, f, u.length > 6.5f ? 4 : 3);
    // Over tracks, the body starts 85% of the way across each track, so it overlaps the inner edge
    // of each strip. Wheeled bodies keep a 1.5 px margin so the tyres show beside them.
    const float inset = tracks ? trackWidth * 0.85f : 1.5f;
    const float x0 = f.cx - f.halfW + inset, x1 = f.cx + f.halfW - inset;
    // These carrier-like roles get a shorter front plate, two roof hatches, a rear door and a
    // front engine deck; every other role gets a rear engine deck and a driver's hatch.
    const bool boxy = u.role == UnitRole::Carrier || u.role == UnitRole::FightingCarrier ||
                      u.role == UnitRole::Command || u.role == UnitRole::MortarCarrier || u.role == UnitRole::Recon;
    // Hull top with a sloped front plate.
    c.fillRoundRect(x0, top + 1, x1, bottom - 0.5f, 2, paint.base);
    // Example for halfL 22.4: boxy roles get 6.3 px of sloped plate, others 8.5 px.
    const float glacis = boxy ? f.halfL * 0.28f : f.halfL * 0.38f;
    c.fillPolygon({{x0 + 1, top + 1}, {x1 - 1, top + 1}, {x1, top + glacis}, {x0, top + glacis}}, paint.light);
    c.line(x0, top + glacis, x1, top + glacis, 0.8f, paint.dark);
    if (boxy) {
        // Roof hatches and the rear door of a carrier.
        hatch(c, f.cx - (x1 - x0) * 0.22f, f.cy + f.halfL * 0.35f, 2.2f, paint);
        hatch(c, f.cx + (x1 - x0) * 0.22f, f.cy + f.halfL * 0.35f, 2.2f, paint);
        c.fillRect(f.cx - 3, bottom - 2.5f, f.cx + 3, bottom - 0.5f, paint.dark);
        engineDeck(c, x0 + 1.5f, f.cx - 1, top + glacis + 1.5f, top + glacis + f.halfL * 0.3f, paint);
    } else {
        engineDeck(c, x0 + 1.5f, x1 - 1.5f, bottom - f.halfL * 0.45f, bottom - 1.5f, paint);
        hatch(c, f.cx + (x1 - x0) * 0.25f, top + glacis + 3, 1.8f, paint);  // driver
    }
    // Camouflage comes after the hull body and before the role details, turret ring, blade and
    // plough, so those later parts never receive blotches.
    camouflage(c, paint, u.seed);
    switch (u.role) {
    case UnitRole::MortarCarrier:
        c.fillRoundRect(f.cx - 4, f.cy - 1, f.cx + 4, f.cy + f.halfL * 0.6f, 1.5f, Colour::rgb(40, 40, 36));
        c.line(f.cx, f.cy + 4, f.cx, f.cy - 4, 2.2f, Colour::rgb(70, 72, 66));
        break;
    case UnitRole::Command:
        for (int side : {-1, 1})
            c.line(f.cx + side * (x1 - x0) * 0.35f, bottom - 3, f.cx + side * (x1 - x0) * 0.35f + side * 2, bottom - 12,
                   0.6f, kInk);
        c.fillRect(f.cx - 3, f.cy - 2, f.cx + 3, f.cy + 4, paint.dark);
        break;
    case UnitRole::TankHunter:
        // With no turret size and no turret offset in the record, the tank hunter gets a fixed
        // casemate with two tubes on its hull; otherwise the turret sprite is left to show its
        // weapon.
        if (u.turretLength <= 0 && !(u.turretX || u.turretY)) {
            c.fillRoundRect(f.cx - 3.5f, f.cy - 6, f.cx + 3.5f, f.cy + 4, 1, Colour::rgb(70, 76, 58));
            for (int k = 0; k < 2; ++k)
                c.fillRoundRect(f.cx - 3 + k * 3.5f, f.cy - 9, f.cx - 0.5f + k * 3.5f, f.cy - 5, 0.8f,
                                Colour::rgb(200, 190, 150));
        }
        break;
    default:
        break;
    }
    // The ring is at most 7 px in radius and is drawn for every hull that reaches this point,
    // whether or not the role has a turret sprite.
    turretRing(c, f, u, std::min(f.halfW * 0.55f, 7.f), paint);
    // The blade is 1 px wider than the hull on each side and sits 0.5 to 3.5 px ahead of it,
    // inside the 4 px frame margin.
    if (u.role == UnitRole::Engineer) {
        // Dozer blade across the front.
        c.fillRoundRect(f.cx - f.halfW - 1, top - 3.5f, f.cx + f.halfW + 1, top - 0.5f, 1, paint.dark.shade(-0.3f));
    }
    // Two arms run from the hull front to the plough bar 7 px ahead. Each side then gets a bar
    // with four tines 2.3 px apart that reach 1.5 px beyond it, so the plough stays inside the
    // frame's extra front plus margin.
    if (plough) {
        // Mine plough: a frame with tines reaching ahead of the hull.
        const float y = top - 0.5f;
        const Colour steel = Colour::rgb(70, 70, 64);
        c.line(f.cx - f.halfW + 2, y, f.cx - f.halfW + 3, y - ploughReach + 1, 1.4f, steel);
        c.line(f.cx + f.halfW - 2, y, f.cx + f.halfW - 3, y - ploughReach + 1, 1.4f, steel);
        for (int side : {-1, 1}) {
            const float x = f.cx + side * (f.halfW - 4);
            c.fillRect(x - 4, y - ploughReach + 1, x + 4, y - ploughReach + 3, steel);
            for (int k = 0; k < 4; ++k)
                c.line(x - 3.5f + k * 2.3f, y - ploughReach + 3, x - 3.5f + k * 2.3f, y - ploughReach - 1.5f, 0.9f, steel);
        }
    }
    return outlined(std::move(c));
}

// ---------------------------------------------------------------- turrets

// A turret, centred on its pivot, gun forward (up); the picture is square-symmetric
// about the pivot so the battle screen can turn it about its centre.
Canvas turret(const UnitLook& u, Season season)
{
    // The seed is offset by 7 so the turret's shade variation, and its blotches (seed + 3 below),
    // differ from the hull's.
    const Paint paint = paintFor(season, u.seed + 7);
    // Without turret sizes, the turret is 34% of the hull width, clamped to 5 to 13 px half width.
    // A 3 m wide hull gives 6.53 px, so halfW 6.53 and halfL 7.18.
    float halfW = std::clamp(u.width * kPixelsPerMetre * 0.34f, 5.f, 13.f);
    float halfL = halfW * 1.1f;
    if (u.turretWidth > 0)
        halfW = std::clamp(u.turretWidth * kPixelsPerMetre / 2, 4.f, 15.f);
    if (u.turretLength > 0)
        halfL = std::clamp(u.turretLength * kPixelsPerMetre / 2, 4.f, 18.f);
    // Each role sets the barrel length from the pivot and may shrink the body. Anti-tank roles get
    // no barrel because their tubes are drawn later. The default case caps the body at 5 px, so
    // the missile launcher and other small mounts stay small.
    float barrel = 0, barrelWidth = 1.6f;
    switch (u.role) {
    // Example: a 7 m tank gives a 27.8 px barrel.
    case UnitRole::Tank: barrel = u.length * kPixelsPerMetre * 0.62f; barrelWidth = 2.4f; break;
    case UnitRole::FightingCarrier:
    case UnitRole::Recon: barrel = halfL + 12; halfW *= 0.75f; halfL *= 0.75f; break;
    case UnitRole::AirDefenceGun: barrel = halfL + 10; barrelWidth = 1.3f; break;
    case UnitRole::AntiTankGun:
    case UnitRole::TankHunter: barrel = 0; halfW *= 0.7f; break;
    case UnitRole::Engineer: barrel = halfL + 4; barrelWidth = 1.8f; halfW *= 0.7f; halfL *= 0.7f; break;
    default: barrel = halfL + 5; barrelWidth = 1.2f; halfW = std::min(halfW, 5.f); halfL = std::min(halfL, 5.f); break;
    }
    // The canvas is square and centred on the pivot, with room for the longest extent in every
    // direction. For the 27.8 px barrel this is ceil(63.6) = 64, then 65, so the picture turns
    // about its centre without clipping.
    const int size = (int(std::ceil(std::max({barrel, halfL, halfW}) * 2 + 8)) | 1);
    Canvas c(size, size);
    const float m = size / 2.f;
    const Colour gun = paint.dark.shade(-0.25f);
    if (u.role == UnitRole::AirDefenceGun) {
        // The air defence gun has twin barrels at 55% of the half width either side, drawn under
        // the body.
        c.line(m - halfW * 0.55f, m, m - halfW * 0.55f, m - barrel, barrelWidth, gun);
        c.line(m + halfW * 0.55f, m, m + halfW * 0.55f, m - barrel, barrelWidth, gun);
    } else if (barrel > 0) {
        // Barrels start from halfway into the body, and the body drawn next covers their roots.
        c.line(m, m - halfL * 0.5f, m, m - barrel, barrelWidth, gun);
        if (u.role == UnitRole::Tank) {
            // On tank guns, a thicker sleeve sits between 50% and 62% of the barrel length and a
            // muzzle block at its tip.
            c.fillRoundRect(m - barrelWidth * 0.9f, m - barrel * 0.62f, m + barrelWidth * 0.9f, m - barrel * 0.5f, 1,
                            gun);  // fume extractor
            c.fillRect(m - barrelWidth * 0.7f, m - barrel - 1, m + barrelWidth * 0.7f, m - barrel + 1.5f, gun);
        }
    }
    // Turret body: a chamfered front, straight sides and a narrower rear bustle.
    const std::vector<Point> body = {{m - halfW * 0.55f, m - halfL * 0.75f}, {m + halfW * 0.55f, m - halfL * 0.75f},
                                     {m + halfW, m - halfL * 0.25f},         {m + halfW, m + halfL * 0.45f},
                                     {m + halfW * 0.7f, m + halfL},          {m - halfW * 0.7f, m + halfL},
                                     {m - halfW, m + halfL * 0.45f},         {m - halfW, m - halfL * 0.25f}};
    c.fillPolygon(body, paint.base);
    // The front five points of the body are lit at 45% alpha, so the chamfer reads as a sloped
    // face.
    c.fillPolygon({body[0], body[1], body[2], {m, m - halfL * 0.1f}, body[7]}, paint.light.withAlpha(0.45f));
    // Amount 0.4 gives a 0.72 noise threshold, so turrets carry less camouflage than hulls.
    camouflage(c, paint, u.seed + 3, 0.4f);
    switch (u.role) {
    case UnitRole::AirDefenceGun:
    case UnitRole::AirDefenceMissile: {
        // Search radar at the rear.
        c.fillEllipse(m, m + halfL * 0.75f, halfW * 0.7f, 2.2f, Colour::rgb(60, 62, 58));
        c.line(m - halfW * 0.7f, m + halfL * 0.75f, m + halfW * 0.7f, m + halfL * 0.75f, 0.8f,
               Colour::rgb(150, 150, 140));
        // The missile carrier adds two launch tubes on each side, 1.5 and 4.1 px beyond the body
        // edge, each with a coloured nose, reaching 1.2 half lengths forward.
        if (u.role == UnitRole::AirDefenceMissile)
            for (int side : {-1, 1})
                for (int k = 0; k < 2; ++k) {
                    const float x = m + side * (halfW + 1.5f + k * 2.6f);
                    c.fillRoundRect(x - 1.2f, m - halfL * 1.2f, x + 1.2f, m + halfL * 0.2f, 1, Colour::rgb(210, 206, 190));
                    c.fillCircle(x, m - halfL * 1.2f, 1.2f, Colour::rgb(180, 60, 40));
                }
        break;
    }
    case UnitRole::TankHunter:
    case UnitRole::AntiTankGun:
        // Two tubes sit side by side at plus and minus 45% of the half width, reaching 1.5 half
        // lengths ahead of the pivot, in place of a barrel.
        for (int k = 0; k < 2; ++k) {
            const float x = m - halfW * 0.45f + k * halfW * 0.9f;
            c.fillRoundRect(x - 1.4f, m - halfL * 1.5f, x + 1.4f, m, 1, Colour::rgb(200, 194, 160));
        }
        break;
    default:
        // All other roles get a commander's hatch at the rear right, at least 1.5 px in radius.
        hatch(c, m + halfW * 0.35f, m + halfL * 0.25f, std::max(1.5f, halfW * 0.25f), paint);
        break;
    }
    return outlined(std::move(c));
}

// ---------------------------------------------------------------- teams

struct Uniform {
    // cloth colours the body and legs, helmet the helmet, and skin is used only in the side-view
    // photos.
    Colour cloth, helmet, skin;
};

// As with paintFor, Summer and any unnamed Season value share the green set after the switch.
Uniform uniformFor(Season season)
{
    switch (season) {
    case Season::Winter: return {Colour::rgb(226, 230, 232), Colour::rgb(200, 204, 206), Colour::rgb(200, 160, 130)};
    case Season::Desert: return {Colour::rgb(184, 158, 110), Colour::rgb(150, 128, 88), Colour::rgb(180, 136, 100)};
    case Season::Summer: break;
    }
    return {Colour::rgb(86, 98, 60), Colour::rgb(66, 76, 44), Colour::rgb(196, 150, 116)};
}

// What a soldier holds; troops picks one per man from the role and his index.
enum class Carry { Rifle, Launcher, MachineGun, Radio, Tool, Tripod };

// One soldier seen from above, facing up; `stride` swings the arms when marching.
void soldier(Canvas& c, float x, float y, const Uniform& uni, Carry carry, float stride)
{
    // Drawn a little larger than life so a team reads at the battle screen's zooms.
    constexpr float k = 1.25f;
    // The shadow goes first, offset down and right at 30% alpha, so everything after it covers it.
    c.fillEllipse(x + 1 * k, y + 1.2f * k, 3.6f * k, 2.4f * k, Colour{0, 0, 0, 0.3f});
    // Marching arms swing in opposite directions by stride pixels; standing soldiers (stride 0)
    // show no arms at all.
    if (stride != 0) {
        c.fillEllipse(x - 2.3f * k, y + stride, 1.1f * k, 1.6f * k, uni.cloth.shade(-0.2f));
        c.fillEllipse(x + 2.3f * k, y - stride, 1.1f * k, 1.6f * k, uni.cloth.shade(-0.2f));
    }
    c.fillEllipse(x, y, 3.5f * k, 2.2f * k, uni.cloth);
    const Colour metal = Colour::rgb(30, 30, 28);
    switch (carry) {
    case Carry::Rifle: c.line(x + 1.5f * k, y + 1 * k, x + 1.8f * k, y - 5.5f * k, 0.9f, metal); break;
    case Carry::Launcher:
        c.line(x + 2.4f * k, y + 3.5f * k, x + 2.4f * k, y - 6.5f * k, 2, Colour::rgb(90, 100, 70));
        c.fillCircle(x + 2.4f * k, y - 6.5f * k, 1.2f, Colour::rgb(60, 60, 50));
        break;
    case Carry::MachineGun:
        c.line(x + 1.2f * k, y + 1 * k, x + 1.2f * k, y - 7 * k, 1.5f, metal);
        c.line(x + 1.2f * k, y - 6 * k, x - 0.6f * k, y - 7.5f * k, 0.7f, metal);
        c.line(x + 1.2f * k, y - 6 * k, x + 3 * k, y - 7.5f * k, 0.7f, metal);
        break;
    case Carry::Radio:
        c.fillRect(x - 2 * k, y + 0.5f * k, x + 2 * k, y + 3.2f * k, Colour::rgb(60, 64, 50));
        c.line(x - 1.5f * k, y + 1.5f * k, x - 4 * k, y + 8 * k, 0.5f, metal);
        break;
    case Carry::Tool: c.line(x - 1.5f * k, y + 1 * k, x - 3.5f * k, y - 4 * k, 1.1f, Colour::rgb(110, 84, 54)); break;
    case Carry::Tripod:
        // A crew-served weapon on its tripod just ahead of the gunner.
        c.line(x, y - 5 * k, x - 3 * k, y - 2 * k, 0.8f, metal);
        c.line(x, y - 5 * k, x + 3 * k, y - 2 * k, 0.8f, metal);
        c.line(x, y - 5 * k, x, y - 9 * k, 0.8f, metal);
        c.line(x, y - 2 * k, x, y - 13 * k, 2.2f, Colour::rgb(70, 78, 56));
        break;
    }
    // The helmet is drawn after the weapon so it stays on top, with a small light spot up and left
    // as a highlight.
    c.fillCircle(x, y - 0.3f * k, 1.7f * k, uni.helmet);
    c.fillCircle(x - 0.4f * k, y - 0.7f * k, 0.7f * k, uni.helmet.shade(0.25f));
}

// A gun seen from above, muzzle up, with its split trail behind.
void fieldPiece(Canvas& c, float x, float y, UnitRole role, const Paint& paint)
{
    // The two trail legs splay behind the gun (downwards), with a wheel on each side of the
    // carriage.
    const Colour steel = paint.dark.shade(-0.2f);
    c.line(x - 2, y + 3, x - 7, y + 15, 2, steel);
    c.line(x + 2, y + 3, x + 7, y + 15, 2, steel);
    c.fillRoundRect(x - 7, y - 1, x - 4, y + 4, 1, Colour::rgb(34, 34, 32));
    c.fillRoundRect(x + 4, y - 1, x + 7, y + 4, 1, Colour::rgb(34, 34, 32));
    // The anti-aircraft gun has a round mount and twin barrels. Other guns have a shield and one
    // barrel, 20 px long for field guns and 18 px for the rest.
    if (role == UnitRole::AntiAircraftGun) {
        c.fillCircle(x, y + 2, 5, paint.base);
        c.line(x - 1.5f, y, x - 1.5f, y - 16, 1.3f, steel);
        c.line(x + 1.5f, y, x + 1.5f, y - 16, 1.3f, steel);
    } else {
        c.fillRoundRect(x - 6, y - 2, x + 6, y + 1, 1, paint.base);  // shield
        c.line(x, y + 4, x, y - (role == UnitRole::FieldGun ? 20.f : 18.f), 2, steel);
        c.fillRect(x - 1.5f, y + 1, x + 1.5f, y + 6, steel);
    }
}

// A base plate, a tube pointing forward and two bipod legs; it has no role or season input.
void mortarPiece(Canvas& c, float x, float y)
{
    c.fillCircle(x, y + 2, 3.4f, Colour::rgb(70, 72, 64));
    c.line(x, y + 2, x, y - 6, 2, Colour::rgb(40, 42, 38));
    c.line(x, y - 2, x - 3, y + 4, 0.8f, Colour::rgb(40, 42, 38));
    c.line(x, y - 2, x + 3, y + 4, 0.8f, Colour::rgb(40, 42, 38));
}

// More than 12 men, or any gun, gets a 72 px canvas and the rest 56 px. The random source is
// seeded from the seed, the head count and the moving flag, so each variant keeps its own fixed
// scatter.
Canvas troops(const UnitLook& u, Season season, int men, bool moving)
{
    const Uniform uni = uniformFor(season);
    const bool gun = u.role == UnitRole::AntiTankGun || u.role == UnitRole::FieldGun ||
                     u.role == UnitRole::AntiAircraftGun;
    const bool mortar = u.role == UnitRole::Mortar;
    const int size = men > 12 || gun ? 72 : 56;
    Canvas c(size, size);
    const float m = size / 2.f;
    Random random(hash(u.seed, uint32_t(men), moving ? 7u : 3u));
    // Pieces are drawn before the men, so crews stand over the trail and plate rather than under
    // them.
    if (gun)
        fieldPiece(c, m, m - 4, u.role, paintFor(season, u.seed));
    if (mortar)
        mortarPiece(c, m, m - 2);
    // Places: standing teams spread in a loose arc facing up; moving teams in a file of
    // two columns; crews gather behind their piece.
    std::vector<Point> places;
    for (int i = 0; i < men; ++i) {
        Point p;
        if (gun || mortar) {
            // Crews stand on an arc with 0.75 rad between men, centred on straight behind the
            // piece; every fifth man starts a ring 6 px further out. Example with 4 men at a gun:
            // angles -1.125, -0.375, 0.375, 1.125 on a radius of 17 px.
            const float a = (i - (men - 1) / 2.f) * 0.75f;
            const float r = (gun ? 17.f : 10.f) + (i / 5) * 6.f;
            p = {m + std::sin(a) * r, (gun ? m + 2 : m) + std::cos(a) * r * 0.7f};
        } else if (moving) {
            // A moving team walks in two columns 11 px apart. Row spacing is at most 10 px, less
            // if needed to fit: 9 men on 56 px make 5 rows at min(10, 44 / 5) = 8.8 px.
            const int rows = (men + 1) / 2;
            const float spacing = std::min(10.f, (size - 12.f) / std::max(1, rows));
            p = {m + (i % 2 ? 5.5f : -5.5f), m - (rows - 1) * spacing / 2 + (i / 2) * spacing};
        } else {
            // A standing team forms rows of up to 5 men, 10.5 px apart, with each row centred on
            // its own count and alternate men moved down 3 px or up 1 px. With men 0 this loop
            // never runs, so perRow 0 is never a divisor.
            const int perRow = std::min(men, 5);
            const int row = i / perRow, col = i % perRow;
            // Example with 7 men: the first row holds 5, and the second holds 2, centred at plus
            // and minus 5.25 px.
            const int inRow = std::min(perRow, men - row * perRow);
            const int rows = (men + perRow - 1) / perRow;
            p = {m + (col - (inRow - 1) / 2.f) * 10.5f, m - (rows - 1) * 5.5f + row * 11 + (col % 2 ? 3.f : -1.f)};
        }
        // Up to 1 px of random scatter on each axis stops the team looking drilled.
        p.x += random.range(-1.f, 1.f);
        p.y += random.range(-1.f, 1.f);
        places.push_back(p);
    }
    for (int i = 0; i < men; ++i) {
        // The first matching branch wins. Every other man in an anti-tank team (indices 0, 2,
        // 4...) carries a launcher; a rifle team's second man has a machine gun only when the team
        // has at least 4 men; otherwise the man keeps a rifle.
        Carry carry = Carry::Rifle;
        if (i == 0 && (u.role == UnitRole::Headquarters || u.role == UnitRole::Scouts))
            carry = Carry::Radio;
        else if (u.role == UnitRole::AntiTankTeam && i % 2 == 0)
            carry = Carry::Launcher;
        else if (u.role == UnitRole::AirDefenceTeam && i == 0)
            carry = Carry::Launcher;
        else if (u.role == UnitRole::MachineGunTeam && i == 0)
            carry = Carry::MachineGun;
        else if (u.role == UnitRole::CrewWeapon && i == 0)
            carry = Carry::Tripod;
        else if (u.role == UnitRole::Rifles && i == 1 && men >= 4)
            carry = Carry::MachineGun;
        else if (u.role == UnitRole::Sappers && i % 2 == 1)
            carry = Carry::Tool;
        // Neighbours swing their arms opposite ways, so a file does not look like one body.
        const float stride = moving ? (i % 2 ? 1.4f : -1.4f) : 0;
        soldier(c, places[size_t(i)].x, places[size_t(i)].y, uni, carry, stride);
    }
    return c;
}

// ---------------------------------------------------------------- symbols

enum class Glyph {
    // The signs drawn inside symbols; Mech variants add a track mark under a smaller sign, or an
    // oval for some kinds.
    Armour, Infantry, MechInfantry, Recon, ReconMech, AntiTank, AntiTankMech, AntiTankGun, AirDefence,
    AirDefenceMech, AirDefenceGun, Mortar, MortarMech, Artillery, Engineer, EngineerMech, Supply, Headquarters,
    Fortification, MachineGun
};

// Each role maps to one sign; any role value the switch does not name gets the infantry cross.
Glyph glyphOf(UnitRole role)
{
    switch (role) {
    case UnitRole::Tank: return Glyph::Armour;
    case UnitRole::Carrier:
    case UnitRole::FightingCarrier: return Glyph::MechInfantry;
    case UnitRole::Recon: return Glyph::ReconMech;
    case UnitRole::TankHunter: return Glyph::AntiTankMech;
    case UnitRole::AirDefenceGun:
    case UnitRole::AirDefenceMissile: return Glyph::AirDefenceMech;
    case UnitRole::MortarCarrier: return Glyph::MortarMech;
    case UnitRole::Engineer: return Glyph::EngineerMech;
    case UnitRole::Truck: return Glyph::Supply;
    case UnitRole::Command:
    case UnitRole::Headquarters: return Glyph::Headquarters;
    case UnitRole::Fortification: return Glyph::Fortification;
    case UnitRole::AntiTankGun: return Glyph::AntiTankGun;
    case UnitRole::AntiAircraftGun: return Glyph::AirDefenceGun;
    case UnitRole::FieldGun: return Glyph::Artillery;
    case UnitRole::Mortar: return Glyph::Mortar;
    case UnitRole::Rifles: return Glyph::Infantry;
    case UnitRole::AntiTankTeam: return Glyph::AntiTank;
    case UnitRole::AirDefenceTeam: return Glyph::AirDefence;
    case UnitRole::MachineGunTeam:
    case UnitRole::CrewWeapon: return Glyph::MachineGun;
    case UnitRole::Scouts: return Glyph::Recon;
    case UnitRole::Sappers: return Glyph::Engineer;
    }
    return Glyph::Infantry;
}

Glyph glyphOfGroup(int groupType)
{
    // The table is indexed from 1, so groupType 1 gives Armour and 18 gives EngineerMech, while
    // 11, 12 and 13 all give Headquarters.
    static const Glyph glyphs[] = {Glyph::Armour,       Glyph::Infantry,      Glyph::MechInfantry, Glyph::AirDefence,
                                   Glyph::AirDefenceMech, Glyph::AntiTank,    Glyph::AntiTankMech, Glyph::Supply,
                                   Glyph::ReconMech,    Glyph::Recon,         Glyph::Headquarters, Glyph::Headquarters,
                                   Glyph::Headquarters, Glyph::Mortar,        Glyph::Mortar,       Glyph::MortarMech,
                                   Glyph::Engineer,     Glyph::EngineerMech};
    // Zero, negative or over-18 group types fall back to the infantry cross instead of reading
    // outside the table.
    return groupType >= 1 && groupType <= 18 ? glyphs[groupType - 1] : Glyph::Infantry;
}

// Draws a role sign inside the box (x0, y0)-(x1, y1).
void drawGlyph(Canvas& c, Glyph g, float x0, float y0, float x1, float y1, const Colour& ink, float stroke = 1.4f)
{
    // The lambdas below all draw into c by reference with the shared stroke and ink; the switch at
    // the end picks and combines them.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, w = x1 - x0, h = y1 - y0;
    const auto oval = [&](float scale) {
        // The oval is 60% of the box width and 52% of its height. 33 points from 0 to 2 pi close
        // the loop by repeating the first point.
        const float rx = w * 0.3f * scale, ry = h * 0.26f * scale;
        std::vector<Point> loop;
        for (int k = 0; k <= 32; ++k)
            loop.push_back({cx + std::cos(k * kPi / 16) * rx, cy + std::sin(k * kPi / 16) * ry});
        c.polyline(loop, stroke, ink);
    };
    const auto cross = [&] {
        c.line(x0, y0, x1, y1, stroke, ink);
        c.line(x1, y0, x0, y1, stroke, ink);
    };
    const auto slash = [&] { c.line(x0, y1, x1, y0, stroke, ink); };
    // An upward chevron from the bottom corners to the top centre.
    const auto antiTank = [&] { c.polyline({{x0, y1}, {cx, y0}, {x1, y1}}, stroke, ink); };
    const auto dome = [&] {
        std::vector<Point> arc;
        for (int k = 0; k <= 16; ++k)
            arc.push_back({cx - std::cos(k * kPi / 16) * w * 0.42f, y1 - std::sin(k * kPi / 16) * h * 0.55f});
        c.polyline(arc, stroke, ink);
    };
    const auto mortar = [&] {
        c.ring(cx, cy + h * 0.2f, h * 0.13f, stroke * 0.9f, ink);
        c.line(cx, cy + h * 0.08f, cx, y0 + h * 0.12f, stroke, ink);
        c.line(cx, y0 + h * 0.12f, cx - h * 0.15f, y0 + h * 0.3f, stroke, ink);
        c.line(cx, y0 + h * 0.12f, cx + h * 0.15f, y0 + h * 0.3f, stroke, ink);
    };
    const auto engineer = [&] {
        const float top = cy - h * 0.15f, bottom = cy + h * 0.2f;
        c.line(cx - w * 0.3f, top, cx + w * 0.3f, top, stroke, ink);
        for (float k : {-0.3f, 0.f, 0.3f})
            c.line(cx + w * k, top, cx + w * k, bottom, stroke, ink);
    };
    // Self-propelled kinds carry a small track mark under their sign.
    const auto tracks = [&] {
        const float y = y1 - h * 0.12f, half = w * 0.22f;
        std::vector<Point> loop;
        for (int k = 0; k <= 32; ++k)
            loop.push_back({cx + std::cos(k * kPi / 16) * half, y + std::sin(k * kPi / 16) * h * 0.09f});
        c.polyline(loop, stroke * 0.9f, ink);
    };
    // The sign lambdas capture c itself, so after swapping, c is the blank scratch canvas and they
    // paint into it. The swap back restores the real canvas, which then receives the sign at 0.78
    // scale.
    const auto upper = [&](const std::function<void()>& sign) {
        // The sign moved up to leave room for the track mark.
        Canvas part(c.width(), c.height());
        std::swap(part, c);
        sign();
        std::swap(part, c);
        // Under a 0.78 scale, an offset of cx - 0.78 * cx keeps column cx fixed, and the y offset
        // lifts the box top by 5% of its height, leaving the lower part free for the track mark.
        c.drawScaled(part, cx - cx * 0.78f, (y0 - h * 0.05f) - y0 * 0.78f, 0.78f);
        tracks();
    };
    switch (g) {
    case Glyph::Armour: oval(1); break;
    case Glyph::Infantry: cross(); break;
    case Glyph::MechInfantry: cross(); oval(1); break;
    case Glyph::Recon: slash(); break;
    case Glyph::ReconMech: slash(); oval(1); break;
    case Glyph::AntiTank: antiTank(); break;
    case Glyph::AntiTankMech: upper(antiTank); break;
    // Gun kinds are the team sign with a filled dot under it.
    case Glyph::AntiTankGun: antiTank(); c.fillCircle(cx, cy + h * 0.2f, h * 0.1f, ink); break;
    case Glyph::AirDefence: dome(); break;
    case Glyph::AirDefenceMech: upper(dome); break;
    case Glyph::AirDefenceGun: dome(); c.fillCircle(cx, cy + h * 0.15f, h * 0.1f, ink); break;
    case Glyph::Mortar: mortar(); break;
    case Glyph::MortarMech: upper(mortar); break;
    case Glyph::Artillery: c.fillCircle(cx, cy, h * 0.17f, ink); break;
    case Glyph::Engineer: engineer(); break;
    case Glyph::EngineerMech: upper(engineer); break;
    case Glyph::Supply: c.line(x0, y1 - h * 0.3f, x1, y1 - h * 0.3f, stroke, ink); break;
    // The letters are sized to 75% of the box height and placed from near the box top.
    case Glyph::Headquarters: c.text("HQ", cx, cy - h * 0.42f, int(h * 0.75f), ink, true, true); break;
    case Glyph::Fortification:
        c.polyline({{cx - w * 0.3f, cy + h * 0.3f}, {cx - w * 0.3f, cy - h * 0.1f}, {cx - w * 0.15f, cy - h * 0.1f},
                    {cx - w * 0.15f, cy - h * 0.3f}, {cx + w * 0.15f, cy - h * 0.3f}, {cx + w * 0.15f, cy - h * 0.1f},
                    {cx + w * 0.3f, cy - h * 0.1f}, {cx + w * 0.3f, cy + h * 0.3f}},
                   stroke, ink, true);
        break;
    case Glyph::MachineGun:
        cross();
        // A machine-gun symbol is a cross with a short bar rising from above the box top to a
        // quarter of its height.
        c.fillRect(cx - 1, y0 - 1, cx + 1, y0 + h * 0.25f, ink);
        break;
    }
}

// A unit symbol, white with a black sign: the battle screen tints it with the side's
// colour. Friends in a frame, enemies in a diamond; a plough shows as a comb below.
Canvas unitIcon(Glyph glyph, bool hostile, bool plough)
{
    // Friendly symbols are a 32 by 26 white frame with the sign in a 25 by 15 box. The border is
    // drawn last, so it sits over the ends of the cross and slash.
    if (!hostile) {
        Canvas c(32, 26);
        c.fillRect(2, 3, 30, 21, kWhite);
        drawGlyph(c, glyph, 3.5f, 4.5f, 28.5f, 19.5f, kInk);
        c.polyline({{2, 3}, {30, 3}, {30, 21}, {2, 21}}, 1.6f, kInk, true);
        // The plough comb has four teeth in the 4 px strip below the frame.
        if (plough)
            for (int k = 0; k < 4; ++k)
                c.line(11 + k * 3.3f, 22, 11 + k * 3.3f, 25, 1.2f, kInk);
        return c;
    }
    // Hostile symbols are a 32 px diamond with the sign in a smaller 15 by 12 box that fits its
    // middle, and a three-tooth comb in the lower tip.
    Canvas c(32, 32);
    const std::vector<Point> diamond = {{16, 1.5f}, {30.5f, 16}, {16, 30.5f}, {1.5f, 16}};
    c.fillPolygon(diamond, kWhite);
    drawGlyph(c, glyph, 8.5f, 10, 23.5f, 22, kInk, 1.3f);
    c.polyline(diamond, 1.6f, kInk, true);
    if (plough)
        for (int k = 0; k < 3; ++k)
            c.line(12.5f + k * 3.5f, 25, 12.5f + k * 3.5f, 29, 1.2f, kInk);
    return c;
}

// Formation symbols are tinted by the battle screen: white frame, dark sign.
Canvas formationSymbol(int groupType)
{
    // Same layout as a friendly unit symbol but 30 by 18, with a thinner sign stroke to match.
    Canvas c(30, 18);
    c.fillRect(1, 1, 29, 17, kWhite);
    drawGlyph(c, glyphOfGroup(groupType), 2.5f, 2.5f, 27.5f, 15.5f, kInk, 1.3f);
    c.polyline({{1, 1}, {29, 1}, {29, 17}, {1, 17}}, 1.4f, kInk, true);
    return c;
}

// Aircraft symbols are tinted with the side colour: a white rounded frame for friends,
// a white diamond for enemies, with a plane or rotor sign.
Canvas aircraftIcon(bool helicopter, bool hostile)
{
    Canvas c(32, 32);
    const std::vector<Point> diamond = {{16, 1.5f}, {30.5f, 16}, {16, 30.5f}, {1.5f, 16}};
    // Fills are 90% opaque white, so the tint shows a little of the ground through them.
    if (hostile)
        c.fillPolygon(diamond, Colour{1, 1, 1, 0.9f});
    else
        c.fillRoundRect(2, 5, 30, 27, 9, Colour{1, 1, 1, 0.9f});
    const Colour ink = Colour::rgb(20, 20, 20);
    if (helicopter) {
        // The rotor sign is two opposed triangles meeting at a hub dot; the plane sign is a
        // fuselage line, a swept wing and a short tailplane.
        c.fillPolygon({{8, 12}, {16, 16}, {8, 20}}, ink);
        c.fillPolygon({{24, 12}, {16, 16}, {24, 20}}, ink);
        c.fillCircle(16, 16, 2, ink);
    } else {
        c.line(16, 9, 16, 24, 1.8f, ink);
        c.fillPolygon({{16, 13}, {24, 18}, {24, 19.5f}, {16, 17}, {8, 19.5f}, {8, 18}}, ink);
        c.line(13, 23, 19, 23, 1.5f, ink);
    }
    if (hostile)
        c.polyline(diamond, 1.5f, ink, true);
    else
        c.polyline({{8, 5}, {24, 5}, {30, 11}, {30, 21}, {24, 27}, {8, 27}, {2, 21}, {2, 11}}, 1.5f, ink, true);
    return c;
}

// ---------------------------------------------------------------- aircraft

Paint airPaint(Season season, uint32_t seed)
{
    // Same scheme as paintFor, with a separate hash salt and a smaller 0.06 range of shade
    // variation.
    const float v = (unit(hash(seed, 5)) - 0.5f) * 0.06f;
    switch (season) {
    case Season::Winter: return {Colour::rgb(196, 200, 204).shade(v), Colour::rgb(120, 126, 130), Colour::rgb(230, 232, 236)};
    case Season::Desert: return {Colour::rgb(186, 168, 128).shade(v), Colour::rgb(132, 116, 84), Colour::rgb(214, 200, 166)};
    case Season::Summer: break;
    }
    return {Colour::rgb(104, 114, 92).shade(v), Colour::rgb(66, 74, 58), Colour::rgb(142, 150, 128)};
}

Canvas aircraftBody(const AircraftLook& a, Season season)
{
    const Paint p = airPaint(season, a.seed);
    const float len = a.length * kPixelsPerMetre, span = a.width * kPixelsPerMetre;
    // Helicopters are centred on the mast, so the rotor sprite can be placed on the same point.
    // The nose takes 32% of the length ahead and the tail 68% behind.
    if (a.helicopter) {
        // Centred on the rotor mast; the nose ahead, the tail boom behind.
        const float front = len * 0.32f, rear = len * 0.68f;
        // Example: 16 m long gives 102.4 px, front 32.8 and rear 69.6, so the size is ceil(147.2)
        // = 148, made odd as 149.
        const int size = (int(std::ceil(std::max({front, rear, span / 2}) * 2 + 8)) | 1);
        Canvas c(size, size);
        const float m = size / 2.f;
        // The boom, tail plane and tail rotor go first, so the fuselage ellipse drawn after covers
        // the boom's root.
        c.line(m, m, m, m + rear - 5, 3, p.base);                       // tail boom
        c.fillRoundRect(m - 5, m + rear - 8, m + 5, m + rear - 5, 1, p.dark);  // tail plane
        c.line(m + 2, m + rear - 4, m + 2, m + rear, 1, Colour::rgb(40, 40, 40));  // tail rotor
        // The fuselage is at most half the span wide and at most 14% of the length, and reaches 6
        // px past the front point.
        c.fillEllipse(m, m + 2, std::min(span / 2, len * 0.14f), front + 6, p.base);
        c.fillEllipse(m, m - front + 7, 3.5f, 5, Colour::rgb(70, 100, 120));  // canopy
        c.fillEllipse(m - 1, m - front + 6, 1.2f, 2.5f, Colour::rgb(170, 200, 220));
        for (int side : {-1, 1}) {  // stub wings with rocket pods
            c.fillRoundRect(m + side * 4, m + 1, m + side * (span * 0.32f), m + 5, 1, p.dark);
            c.fillCircle(m + side * (span * 0.3f), m + 3, 2.2f, Colour::rgb(60, 62, 56));
        }
        // The mast hub is drawn after the stub wings so it stays visible at the centre.
        c.fillCircle(m, m, 2.5f, p.dark.shade(-0.3f));
        camouflage(c, p, a.seed);
        return outlined(std::move(c));
    }
    // Fixed wing aircraft are centred on the fuselage middle, so the longer of length and span,
    // plus 8, is enough: 12 m by 10 m gives ceil(84.8) = 85.
    const int size = (int(std::ceil(std::max(len, span) + 8)) | 1);
    Canvas c(size, size);
    const float m = size / 2.f, nose = m - len / 2, tail = m + len / 2;
    // Wings: swept for fighters, straight with stores for attack aircraft.
    const float root = a.attacker ? m - len * 0.1f : m - len * 0.05f;
    if (a.attacker) {
        c.fillPolygon({{m - 3, root}, {m - span / 2, root + 4}, {m - span / 2, root + 11}, {m - 3, root + 12},
                       {m + 3, root + 12}, {m + span / 2, root + 11}, {m + span / 2, root + 4}, {m + 3, root}},
                      p.base);
        // Three stores hang under each wing at 12%, 24% and 36% of the span from the centre.
        for (int side : {-1, 1})
            for (int k = 1; k <= 3; ++k)
                c.fillEllipse(m + side * span * 0.12f * k, root + 9, 1.6f, 4, Colour::rgb(60, 62, 56));
    } else {
        c.fillPolygon({{m, root - 6}, {m - span / 2, root + len * 0.32f}, {m - span / 2 + 4, root + len * 0.36f},
                       {m, root + len * 0.24f}, {m + span / 2 - 4, root + len * 0.36f},
                       {m + span / 2, root + len * 0.32f}},
                      p.base);
    }
    // The tailplane spans 44% of the wingspan and ends 2 px before the tail.
    c.fillPolygon({{m, tail - len * 0.16f}, {m - span * 0.22f, tail - 2}, {m + span * 0.22f, tail - 2}}, p.base.shade(-0.05f));
    // The fuselage is at least 3 px wide and goes over the wings and tailplane.
    c.fillEllipse(m, m, std::max(3.f, span * 0.07f), len / 2, p.base.shade(0.05f));  // fuselage
    c.fillPolygon({{m, nose - 1}, {m - 2.5f, nose + 6}, {m + 2.5f, nose + 6}}, p.dark);
    c.fillEllipse(m, nose + len * 0.2f, 2.2f, 5, Colour::rgb(70, 100, 120));  // canopy
    c.fillEllipse(m - 0.6f, nose + len * 0.19f, 0.8f, 2.5f, Colour::rgb(170, 200, 220));
    camouflage(c, p, a.seed);
    return outlined(std::move(c));
}

Canvas rotor(const AircraftLook& a)
{
    // The radius is 40% of the aircraft length, kept between 20 and 80 px. The canvas is 2r + 4,
    // made odd, and centred on the hub.
    const float radius = std::clamp(a.length * kPixelsPerMetre * 0.4f, 20.f, 80.f);
    const int size = (int(std::ceil(radius * 2 + 4)) | 1);
    Canvas c(size, size);
    const float m = size / 2.f;
    // The disc has an alpha of 40 out of 255, so the ground shows through; four blades follow at
    // 90 degree steps, turned 0.3 rad off the axes.
    c.fillCircle(m, m, radius, Colour::rgb(40, 40, 40, 40));
    for (int k = 0; k < 4; ++k) {
        const float ang = k * kPi / 2 + 0.3f;
        c.line(m, m, m + std::cos(ang) * radius, m + std::sin(ang) * radius, 1.8f, Colour::rgb(30, 30, 30, 230));
    }
    c.fillCircle(m, m, 2.4f, Colour::rgb(60, 60, 60));
    return c;
}

// ---------------------------------------------------------------- photos

// A side view in a frame: sky, ground of the season, and the subject.
Canvas photoFrame(uint32_t seed, const std::function<void(Canvas&, float ground)>& subject)
{
    // Every photo is 256 by 128 with the horizon at y = 92. Subjects are placed in these fixed
    // pixel coordinates.
    constexpr int w = 256, h = 128;
    Canvas c(w, h);
    const float ground = 92;
    // Above the horizon the sky blends from blue at the top to pale at the horizon. Below it,
    // noise from the seed mixes two greens, so the ground is always summer whatever the subject.
    c.paint([&](int x, int y) {
        if (y < ground) {
            const float t = y / ground;
            return Colour::mix(Colour::rgb(120, 160, 200), Colour::rgb(206, 220, 228), t);
        }
        const float n = tiledFractal(float(x), float(y), 16, 16, seed, 2);
        return Colour::mix(Colour::rgb(92, 110, 62), Colour::rgb(124, 136, 80), n);
    });
    c.fillEllipse(70, 30, 36, 8, Colour{1, 1, 1, 0.5f});
    c.fillEllipse(190, 22, 28, 6, Colour{1, 1, 1, 0.4f});
    // The subject is drawn after the sky, clouds and ground, and before the border, so nothing
    // covers the frame line.
    subject(c, ground);
    c.polyline({{0.5f, 0.5f}, {w - 0.5f, 0.5f}, {w - 0.5f, h - 0.5f}, {0.5f, h - 0.5f}}, 1, Colour::rgb(40, 40, 36), true);
    return c;
}

void sideVehicle(Canvas& c, float ground, const UnitLook& u, const Paint& p)
{
    // Side-view length is 22 px per metre, kept between 90 and 200 px and centred on x = 128. A 6
    // m vehicle gives 132 px, from x0 = 62 to x1 = 194.
    const float length = std::clamp(u.length * 22, 90.f, 200.f), x0 = 128 - length / 2, x1 = 128 + length / 2;
    const bool tracks = hasTracks(u);
    // Truck hulls reach 10 px higher than other vehicles; every hull ends 12 px above the ground.
    const float hullTop = ground - (u.role == UnitRole::Truck ? 44 : 34), hullBottom = ground - 12;
    c.fillEllipse(128, ground + 3, length * 0.55f, 5, Colour{0, 0, 0, 0.3f});
    // A fortification is a mound with a concrete block and a slit, and returns before any hull or
    // wheels are drawn.
    if (u.role == UnitRole::Fortification) {
        c.fillEllipse(128, ground, 70, 26, Colour::rgb(120, 110, 84));
        c.fillRoundRect(84, ground - 26, 172, ground - 2, 6, Colour::rgb(150, 150, 144));
        c.fillRect(104, ground - 18, 152, ground - 13, kInk);
        return;
    }
    // The truck's cab is on the right (x1), so side views face right; the load body fills the left
    // 68%.
    if (u.role == UnitRole::Truck) {
        c.fillRoundRect(x0 + length * 0.7f, hullTop + 8, x1, hullBottom, 4, p.base);
        c.fillRect(x0 + length * 0.78f, hullTop + 12, x1 - 6, hullTop + 22, Colour::rgb(70, 96, 110));
        c.fillRoundRect(x0, hullTop, x0 + length * 0.68f, hullBottom - 4, 3, p.light.shade(-0.1f));
        for (float x : {x0 + 20, x0 + 46, x1 - 22})
            c.fillCircle(x, ground - 9, 9, Colour::rgb(30, 30, 28)), c.fillCircle(x, ground - 9, 4, Colour::rgb(90, 90, 84));
        return;
    }
    // The hull outline has a sloped nose on the right and a shorter slope at the rear.
    c.fillPolygon({{x0 + 10, hullTop}, {x1 - 24, hullTop}, {x1, hullTop + 12}, {x1 - 4, hullBottom}, {x0 + 2, hullBottom},
                   {x0, hullTop + 6}},
                  p.base);
    if (tracks) {
        c.fillRoundRect(x0 + 2, hullBottom - 6, x1 - 6, ground, 9, Colour::rgb(40, 38, 34));
        // Five road wheels along the track, spaced (length - 28) / 5 apart. The loop bound stops
        // early, so a sixth wheel is not added at the far end.
        for (float x = x0 + 14; x < x1 - 14; x += (length - 28) / 5)
            c.fillCircle(x, ground - 7, 6.5f, Colour::rgb(96, 96, 86)), c.fillCircle(x, ground - 7, 2.5f, kInk);
    } else {
        for (float x : {x0 + 22, x0 + length * 0.4f, x1 - 26})
            c.fillCircle(x, ground - 9, 9, Colour::rgb(30, 30, 28)), c.fillCircle(x, ground - 9, 4, Colour::rgb(90, 90, 84));
    }
    // Only these roles get a turret in the photo; other vehicles show a bare hull.
    const bool turreted = u.role == UnitRole::Tank || u.role == UnitRole::FightingCarrier ||
                          u.role == UnitRole::AirDefenceGun || u.role == UnitRole::AirDefenceMissile ||
                          u.role == UnitRole::Recon;
    if (turreted) {
        const float tx = 128 - length * 0.05f;
        c.fillPolygon({{tx - 30, hullTop}, {tx - 24, hullTop - 16}, {tx + 22, hullTop - 16}, {tx + 32, hullTop}},
                      p.base.shade(0.06f));
        // Tanks show a barrel half the vehicle length; missile carriers show a launcher box above
        // the turret; other turreted roles show a short cannon a quarter of the length.
        if (u.role == UnitRole::Tank)
            c.fillRect(tx + 28, hullTop - 12, tx + 28 + length * 0.5f, hullTop - 8, p.dark);
        else if (u.role == UnitRole::AirDefenceMissile)
            c.fillRect(tx - 20, hullTop - 26, tx + 20, hullTop - 18, Colour::rgb(210, 206, 190));
        else
            c.fillRect(tx + 20, hullTop - 11, tx + 20 + length * 0.25f, hullTop - 9, p.dark);
    }
}

void sideGun(Canvas& c, float ground, UnitRole role, const Paint& p)
{
    c.fillEllipse(128, ground + 3, 70, 4, Colour{0, 0, 0, 0.3f});
    c.line(100, ground - 2, 160, ground - 14, 4, p.dark);  // trail
    c.fillCircle(120, ground - 12, 12, Colour::rgb(34, 34, 32));
    c.fillCircle(120, ground - 12, 5, Colour::rgb(90, 90, 84));
    // Barrel elevation in radians: 0.8 for anti-aircraft, 0.3 for field guns, 0.05 otherwise. The
    // barrel is 90 px long from the breech and points left.
    const float angle = role == UnitRole::AntiAircraftGun ? 0.8f : role == UnitRole::FieldGun ? 0.3f : 0.05f;
    c.line(122, ground - 24, 122 - std::cos(angle) * 90, ground - 24 - std::sin(angle) * 90, 4, p.dark.shade(-0.2f));
    // The anti-aircraft gun has no shield; the others get one just ahead of the wheel.
    if (role != UnitRole::AntiAircraftGun)
        c.fillRect(112, ground - 40, 118, ground - 16, p.base);  // shield
}

void sideSoldiers(Canvas& c, float ground, Season season, UnitRole role)
{
    const Uniform uni = uniformFor(season);
    // Three figures stand 38 px apart from x = 90. The middle one stands 6 px lower, so he reads
    // as nearer.
    for (int i = 0; i < 3; ++i) {
        const float x = 90 + i * 38.f, feet = ground + 4 + (i == 1 ? 6 : 0);
        c.fillEllipse(x, feet + 1, 12, 3, Colour{0, 0, 0, 0.3f});
        c.fillRoundRect(x - 6, feet - 44, x + 6, feet - 18, 4, uni.cloth);
        c.line(x - 3, feet - 20, x - 4, feet, 4, uni.cloth.shade(-0.15f));
        c.line(x + 3, feet - 20, x + 4, feet, 4, uni.cloth.shade(-0.15f));
        c.fillCircle(x, feet - 50, 5.5f, uni.skin);
        c.fillEllipse(x, feet - 54, 7.5f, 4, uni.helmet);
        // Only the middle figure can hold the role's item, a launcher or a mortar tube; all others
        // carry a rifle.
        if (role == UnitRole::AntiTankTeam && i == 1)
            c.line(x - 22, feet - 42, x + 18, feet - 48, 5, Colour::rgb(90, 100, 70));
        else if (role == UnitRole::Mortar && i == 1)
            c.line(x + 10, feet, x + 22, feet - 30, 4, Colour::rgb(40, 42, 38));
        else
            c.line(x + 4, feet - 34, x + 24, feet - 40, 2.2f, Colour::rgb(30, 30, 28));
    }
}

Canvas unitPhoto(const UnitLook& u)
{
    // Photos take no season, so paint and uniforms are always Summer. Gun roles get a gun, foot
    // roles get soldiers, and every other role, trucks and fortifications included, goes to
    // sideVehicle.
    return photoFrame(u.seed, [&](Canvas& c, float ground) {
        const Paint p = paintFor(Season::Summer, u.seed);
        switch (u.role) {
        case UnitRole::AntiTankGun:
        case UnitRole::FieldGun:
        case UnitRole::AntiAircraftGun: sideGun(c, ground, u.role, p); break;
        case UnitRole::Mortar:
        case UnitRole::Rifles:
        case UnitRole::AntiTankTeam:
        case UnitRole::AirDefenceTeam:
        case UnitRole::MachineGunTeam:
        case UnitRole::CrewWeapon:
        case UnitRole::Scouts:
        case UnitRole::Sappers:
        case UnitRole::Headquarters: sideSoldiers(c, ground, Season::Summer, u.role); break;
        default: sideVehicle(c, ground, u, p); break;
        }
    });
}

Canvas aircraftPhoto(const AircraftLook& a)
{
    // The ground line is not used here; the aircraft is drawn in the air at fixed coordinates.
    return photoFrame(a.seed, [&](Canvas& c, float) {
        const Paint p = airPaint(Season::Summer, a.seed);
        // The helicopter faces left: a cabin with its canopy forward, a boom to the right with its
        // fin, a rotor line above and a skid below.
        if (a.helicopter) {
            c.fillEllipse(112, 56, 44, 16, p.base);
            c.line(140, 52, 230, 46, 6, p.base);
            c.fillRect(222, 30, 230, 50, p.dark);
            c.fillEllipse(86, 52, 16, 10, Colour::rgb(80, 110, 130));
            c.line(40, 34, 200, 34, 2, Colour::rgb(40, 40, 40));
            c.line(118, 34, 118, 42, 3, p.dark);
            c.line(90, 74, 140, 74, 2, kInk);
            return;
        }
        // The plane faces left with its tail fin at the right. Attack aircraft add three stores
        // under the wing.
        c.fillPolygon({{30, 60}, {60, 50}, {200, 50}, {220, 40}, {232, 40}, {226, 62}, {60, 66}}, p.base);
        c.fillEllipse(80, 50, 20, 7, Colour::rgb(80, 110, 130));
        c.fillPolygon({{110, 60}, {160, 60}, {130, 74}}, p.dark);
        if (a.attacker)
            for (int k = 0; k < 3; ++k)
                c.fillEllipse(110 + k * 18.f, 72, 7, 3, Colour::rgb(60, 62, 56));
    });
}

// ---------------------------------------------------------------- muzzle flashes, flags

// A muzzle flash pointing up with the flame's root at the middle of the bottom edge;
// the weapon's offset puts that root at the muzzle.
Canvas muzzleFlash(int size)
{
    // Size 0 gives 12 px and size 2 gives 24 px; every other value, including 1 and 3, gives 16
    // px.
    const int px = size == 0 ? 12 : size == 2 ? 24 : 16;
    Canvas c(px, px);
    const float m = px / 2.f, root = px - 0.5f;
    // Size 3 is drawn as three soft blobs, grey smoke then orange then a pale core, each smaller
    // and higher than the last, and returns before the flame shape.
    if (size == 3) {
        // A launch: the motor's blast with smoke thrown around it.
        c.softBlob(m, root - m * 0.5f, m * 0.95f, Colour::rgb(220, 214, 200, 170), 1.2f);
        c.softBlob(m, root - m * 0.7f, m * 0.7f, Colour::rgb(255, 180, 70, 220), 1.2f);
        c.softBlob(m, root - m * 0.7f, m * 0.35f, Colour::rgb(255, 255, 230), 0.9f);
        return c;
    }
    // The flame is a five-point shape from the bottom edge up to the top, over 60% of the width at
    // its widest.
    c.fillPolygon({{m, 0.5f}, {m + px * 0.3f, root - px * 0.35f}, {m + px * 0.12f, root}, {m - px * 0.12f, root},
                   {m - px * 0.3f, root - px * 0.35f}},
                  Colour::rgb(255, 170, 60, 210));
    for (int side : {-1, 1})  // side jets of the muzzle brake
        c.line(m, root - px * 0.15f, m + side * px * 0.45f, root - px * 0.3f, px / 12.f + 0.5f,
               Colour::rgb(255, 210, 110, 200));
    // The pale core is drawn last, inside the flame.
    c.fillPolygon({{m, px * 0.2f}, {m + px * 0.14f, root - px * 0.25f}, {m, root}, {m - px * 0.14f, root - px * 0.25f}},
                  Colour::rgb(255, 250, 210));
    return c;
}

// Flags of our own invention: a layout and colours chosen by the army's number, with
// a small emblem that differs between periods.
Canvas flag(int army, const std::string& id)
{
    static const Colour palette[][3] = {
        {Colour::rgb(32, 70, 150), Colour::rgb(240, 240, 236), Colour::rgb(220, 180, 40)},
        {Colour::rgb(170, 30, 36), Colour::rgb(250, 250, 246), Colour::rgb(30, 30, 30)},
        {Colour::rgb(30, 110, 60), Colour::rgb(236, 220, 120), Colour::rgb(190, 40, 40)},
        {Colour::rgb(90, 40, 110), Colour::rgb(250, 250, 246), Colour::rgb(60, 150, 200)},
        {Colour::rgb(200, 110, 30), Colour::rgb(30, 50, 90), Colour::rgb(250, 250, 246)},
        {Colour::rgb(20, 120, 140), Colour::rgb(230, 230, 230), Colour::rgb(140, 30, 30)},
    };
    // Army numbers below 1 all count as the first army.
    const int n = std::max(0, army - 1);
    // Six colour sets repeat in turn, so armies 1 and 7 share colours.
    const Colour* p = palette[n % 6];
    constexpr int w = 46, h = 28;
    Canvas c(w, h);
    // Adding n / 6 moves the layout along for each round of six colours, so armies with the same
    // colours get different layouts. Army 1 (n 0) gives layout 0; army 7 (n 6) gives (1 + 6) % 4 =
    // 3, the cross.
    switch ((n / 6 + n) % 4) {
    case 0:  // three bands with a star in the middle band
        c.fillRect(0, 0, w, h / 3.f, p[0]);
        c.fillRect(0, h / 3.f, w, 2 * h / 3.f, p[1]);
        c.fillRect(0, 2 * h / 3.f, w, h, p[0]);
        break;
    case 1:  // two fields split upright
        c.fillRect(0, 0, w / 2.f, h, p[0]);
        c.fillRect(w / 2.f, 0, w, h, p[1]);
        break;
    case 2:  // a field with a diagonal band
        c.fillRect(0, 0, w, h, p[0]);
        c.fillPolygon({{0, h - 6.f}, {w - 8.f, 0}, {float(w), 0}, {float(w), 6}, {8, float(h)}, {0, float(h)}}, p[1]);
        break;
    default:  // a field with an off-centre cross
        c.fillRect(0, 0, w, h, p[0]);
        c.fillRect(13, 0, 19, h, p[1]);
        c.fillRect(0, 11, w, 17, p[1]);
        break;
    }
    // The emblem is chosen from the sprite id, not the army, so two flags of one army can carry
    // different emblems.
    const uint32_t variant = hashText(id) % 3;
    const float ex = 23, ey = 14;
    if (variant == 0) {
        std::vector<Point> star;
        for (int k = 0; k < 10; ++k) {
            // Ten points alternate between 6 px and 2.4 px from the centre, starting straight up,
            // to make a five-pointed star.
            const float a = k * kPi / 5, r = k % 2 ? 2.4f : 6;
            star.push_back({ex + std::sin(a) * r, ey - std::cos(a) * r});
        }
        c.fillPolygon(star, p[2]);
    } else if (variant == 1) {
        c.fillCircle(ex, ey, 5.5f, p[2]);
        c.fillCircle(ex, ey, 3, p[1]);
    } else {
        c.fillPolygon({{ex, ey - 6}, {ex + 6, ey}, {ex, ey + 6}, {ex - 6, ey}}, p[2]);
    }
    c.polyline({{0.5f, 0.5f}, {w - 0.5f, 0.5f}, {w - 0.5f, h - 0.5f}, {0.5f, h - 0.5f}}, 1, Colour::rgb(20, 20, 20), true);
    return c;
}

}  // namespace

void addDatabaseArt(ArtSet& set, const DatabaseSprites& sprites)
{
    using Kind = SpriteRequest::Kind;
    // Each request becomes one sprite, except formation symbols, which become two. The kind
    // chooses the picture, the category name and the folder of the file path, which is always the
    // id plus .png.
    for (const SpriteRequest& q : sprites.requests) {
        const std::string& id = q.id;
        switch (q.kind) {
        case Kind::Hull:
        case Kind::PloughHull:
            set.addSprite(Document::Main, "vehicles", id, "units/" + id + ".png",
                          hull(q.unit, q.season, q.kind == Kind::PloughHull));
            break;
        case Kind::Turret:
            set.addSprite(Document::Main, "vehicles", id, "units/" + id + ".png", turret(q.unit, q.season));
            break;
        case Kind::Troops:
            set.addSprite(Document::Main, "teams", id, "units/" + id + ".png", troops(q.unit, q.season, q.men, q.moving));
            break;
        case Kind::UnitIcon:
            // Unit symbols use only the unit's role, the hostile flag and the plough flag; the
            // season and the rest of the unit record play no part.
            set.addSprite(Document::Main, "unit symbols", id, "symbols/" + id + ".png",
                          unitIcon(glyphOf(q.unit.role), q.hostile, q.plough));
            break;
        case Kind::UnitPhoto:
            set.addSprite(Document::Main, "photos", id, "photos/" + id + ".png", unitPhoto(q.unit));
            break;
        case Kind::AircraftBody:
            set.addSprite(Document::Main, "aircraft", id, "aircraft/" + id + ".png", aircraftBody(q.aircraft, q.season));
            break;
        case Kind::Rotor:
            set.addSprite(Document::Main, "aircraft", id, "aircraft/" + id + ".png", rotor(q.aircraft));
            break;
        case Kind::AircraftIcon:
            set.addSprite(Document::Main, "unit symbols", id, "symbols/" + id + ".png",
                          aircraftIcon(q.aircraft.helicopter, q.hostile));
            break;
        case Kind::AircraftPhoto:
            set.addSprite(Document::Main, "photos", id, "photos/" + id + ".png", aircraftPhoto(q.aircraft));
            break;
        case Kind::MuzzleFlash:
            set.addSprite(Document::Main, "muzzle flashes", id, "battle/" + id + ".png", muzzleFlash(q.flashSize));
            break;
        case Kind::FormationSymbol: {
            // Anchored so the symbol sits on the formation's pole, as the battle screen's
            // selection frame expects: the point (5, 12) of the frame is the pole's top.
            SpriteLayout layout = SpriteLayout::topLeft();
            layout.offsetX = 5;
            layout.offsetY = 12;
            Canvas symbol = formationSymbol(q.groupType);
            // The first add copies symbol, because the second add moves it away; with these two
            // calls the other way round, the Custom document would get a moved-from canvas.
            set.addSprite(Document::Custom, "formation symbols", id, "symbols/" + id + ".png", symbol, layout);
            // The battle sprite document carries them too, for screens that look there.
            set.addSprite(Document::Main, "formation symbols", id, "symbols/" + id + ".png", std::move(symbol), layout);
            break;
        }
        case Kind::Flag:
            // Flags go only to the Custom document, with the default top-left layout.
            set.addSprite(Document::Custom, "flags", id, "flags/" + id + ".png", flag(q.army, id),
                          SpriteLayout::topLeft());
            break;
        }
    }
    // Thumbnails are not drawn here; each one is registered in the Main document under its id as a
    // reference to its existing file.
    for (const MapThumbnail& t : sprites.thumbnails)
        set.addExternal(Document::Main, "thumbnails", t.id, t.file);
}

}  // namespace art
