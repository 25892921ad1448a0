// A smoke, fire or contamination effect lying on a map cell: its puffs, glow, spread and record.
#pragma once

#include "platform/geometry.h"
#include "platform/sprite.h"
#include "screen/wind_drift.h"
#include "shell/saved_field_check.h"

#include <array>
#include <cstdint>

class World;
struct ScreenView;

enum CellEffectKind : int {
    CELLEFFECT_SMOKE = 1,
    CELLEFFECT_FIRE = 2,
    CELLEFFECT_CONTAMINATION = 3,
};

// Smoke, a terrain fire or chemical contamination lying on one cell, owned by one of the
// World's cell-effect lists and linked from its cell. Smoke and fire run down with time
// (faster in wind) and send up a ring of ten puffs; a fire glows and flickers, lights
// the ground around it, feeds smoke into its cell and suppresses whoever stands in it.
// Contamination runs down by its concentration.
// Puffs drift with the wind at the effect's base speed (world units a second) times the
// wind strength's factor: a fire's in the strongest wind is the fastest. A faster drift
// would carry them past what a save holds.
inline constexpr float kSmokeDriftBase = 1.0f;
inline constexpr float kFireDriftBase = 2.0f;
inline constexpr float kFastestPuffDrift = kFireDriftBase * kStrongestWindDriftFactor;

class CellEffect {
public:
    // Side code 0 makes the effect known to both sides, SIDE_A or SIDE_B to that side,
    // any other code to neither. The wind of the battle sets its drift and decay.
    CellEffect(World& world, int column, int row, float intensity, int kind, int side);
    CellEffect() = default;  // to be filled from a battle file, then restoreSprites

    // The sprites of its kind: smoke its own puff and grid sprites, fire its own puff
    // sprite (its glow is the shared flare sprite). None on a World without a window.
    void restoreSprites(World& world);

    // Clamps to 0..1; the percent, the strength and a fire's glow follow.
    void setIntensity(float value, const World& world);

    // One frame of game time; false once the effect is gone.
    bool update(World& world, float dt);

    // The puffs (or the contamination marker, with the map information on), only when
    // side A knows of the effect. light is the frame's light level.
    void draw(World& world, const ScreenView& view, float light);
    // A fire's glow, whoever knows of it.
    void drawGlow(World& world, const ScreenView& view) const;
    // A smoke cell's grid marker, as strong as the smoke.
    void drawGrid(const ScreenView& view);

    struct Puff {
        float alpha = 0.0f;
        float size = 0.0f;
        float offsetX = 0.0f;  // pixels from the cell centre, downwind
        float offsetY = 0.0f;
        float angle = 0.0f;
        std::uint8_t alive = 0;
        std::uint8_t fading = 0;

        template <class A>
        void fields(A& a)
        {
            a.field(alpha);
            a.field(size);
            a.field(offsetX);
            a.field(offsetY);
            a.field(angle);
            a.field(alive);
            a.field(fading);
        }
    };

    platform::Sprite sprite;      // smoke "smoke3", fire "terrainfire"
    platform::Sprite gridSprite;  // smoke "mgrid"
    int kind = 0;                 // CellEffectKind
    int spareInt1 = 0;
    int cellX = 0;
    int cellY = 0;
    float x = 0.0f;  // the cell centre, world units
    float y = 0.0f;
    int spareInt2 = 0;
    float puffSize = 0.0f;  // size of a new puff
    float intensity = 0.0f;  // 0..1
    float intensityPercent = 0.0f;
    int percent = 0;  // the strength: the intensity in whole percent
    float puffInterval = 0.0f;
    float puffTimer = 0.0f;
    std::int16_t nextPuff = 0;  // the slot the next puff takes
    float spareFloat = 0.0f;
    // The wind as a cell step and a spread share; kept with the effect, read by nothing.
    int windStepX = 0;
    int windStepY = 0;
    float windSpread = 0.0f;
    float decayFactor = 1.0f;  // 1.0 .. 2.0 with the wind strength
    std::uint8_t knownToSideA = 0;
    std::uint8_t knownToSideB = 0;
    float concentration = 0.0f;  // contamination only
    float spreadTimer = 0.0f;    // fire: seconds to its next smoke and suppression pulse
    float burning = 0.0f;        // 1 for a fire
    std::array<Puff, 10> puffs{};
    float driftX = 0.0f;  // puff drift, pixels per second
    float driftY = 0.0f;
    // A fire's glow: the ground it lights (world units), its drawing scale and look.
    float glowRadius = 0.0f;
    float glowScale = 0.0f;
    float glowAngle = 0.0f;
    float glowColourA = 0.0f;  // the flickering alpha
    float glowColourR = 0.0f;
    float glowColourG = 0.0f;
    float glowColourB = 0.0f;
    float flickerTimer = 0.0f;
    float glowFadeOutRate = 0.0f;
    float glowFadeInRate = 0.0f;
    float glowAlpha = 0.0f;
    float glowMaxAlpha = 0.0f;

    // The battle-file record: 364 bytes.
    template <class A>
    void fields(A& a)
    {
        a.field(kind, "kind", CELLEFFECT_SMOKE, CELLEFFECT_CONTAMINATION);
        a.field(spareInt1, "kept value", keptForTheFile);
        mapCellFields(a, cellX, cellY, "column", "row");
        a.field(x, "x", onMapX);
        a.field(y, "y", onMapY);
        a.field(spareInt2, "kept value", keptForTheFile);
        a.field(puffSize);
        a.field(intensity, "intensity", 0, 1);
        a.field(intensityPercent);
        a.field(percent, "strength", 0, 100);
        a.field(puffInterval);
        a.field(puffTimer);
        a.field(nextPuff);
        a.field(spareFloat, "kept value", keptForTheFile);
        a.field(windStepX);
        a.field(windStepY);
        a.field(windSpread);
        a.field(decayFactor);
        a.field(knownToSideA);
        a.field(knownToSideB);
        a.field(concentration);
        a.field(spreadTimer);
        a.field(burning);
        for (Puff& puff : puffs)
            puff.fields(a);
        a.field(driftX, "drift", -kFastestPuffDrift, kFastestPuffDrift);
        a.field(driftY, "drift", -kFastestPuffDrift, kFastestPuffDrift);
        a.field(glowRadius);
        a.field(glowScale);
        a.field(glowAngle);
        a.field(glowColourA);
        a.field(glowColourR);
        a.field(glowColourG);
        a.field(glowColourB);
        a.field(flickerTimer);
        a.field(glowFadeOutRate);
        a.field(glowFadeInRate);
        a.field(glowAlpha);
        a.field(glowMaxAlpha);
    }

private:
    bool updateFire(World& world, float dt);
    // Ages the live puffs (alpha rising by riseRate up to the cap, then falling by
    // fallRate) and emits a new one when due; true when a puff was alive or emitted.
    bool updatePuffs(float dt, float riseRate, float fallRate);
};
