// soundgen: synthesises every sound file of the game into data/sound and
// data/sound/ambient (16-bit PCM mono WAV). Deterministic: the same build gives the
// same files.
//
//   soundgen [--data DIR]      (default "data")

#include "synth.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

using namespace synth;

namespace {

// Sample rate of every sound in this file except wind, which builds its own at 44100; a duration
// in seconds times kRate gives a sample count, e.g. 0.5 s gives 11025 samples.
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

// ---------------------------------------------------------------- weapons

struct Shot {
    // The presets below fill these fields by aggregate initialisation in declaration order: crack,
    // body, bodyCutoff, bodyDecay, thump, thumpFrom, thumpTo, tail, tailDecay. The shares are
    // gains handed to Sound::mix.
    float crack = 0.6f;         // share of the supersonic crack
    float body = 1;             // the muzzle blast
    float bodyCutoff = 2500;    // Hz
    float bodyDecay = 0.03f;    // s
    float thump = 0;            // share of the low thump of a big gun
    // Start and end frequency in Hz of the thump's downward slide; they are only read when thump
    // is above zero.
    float thumpFrom = 120, thumpTo = 40;
    float tail = 0.25f;         // echo from the surroundings
    float tailDecay = 0.25f;
};

// Every layer starts at time 0 except the tail, so the attack comes from the crack and the body
// while the tail follows slightly later.
Sound shot(const Shot& s, uint32_t seed)
{
    // 0.1 s plus five tail time constants, by which exp(-5) leaves under 1% of the tail; e.g.
    // tailDecay 0.22 gives 1.2 s. A longer layer, such as the 0.6 s thump, still fits because mix
    // grows the sound when needed.
    Sound out(kRate, 0.1f + s.tailDecay * 5);
    out.mix(noiseBurst(kRate, 0.03f, seed, Filter::highPass(kRate, 2500), 0.0004f, 0.004f), 0, s.crack);
    // The body lasts six of its decay constants, and seed + 1 keeps its noise different from the
    // crack's.
    out.mix(noiseBurst(kRate, s.bodyDecay * 6, seed + 1, Filter::lowPass(kRate, s.bodyCutoff), 0.001f, s.bodyDecay), 0,
            s.body);
    if (s.thump > 0)
        out.mix(tone(kRate, 0.6f, s.thumpFrom, s.thumpTo, 0.18f), 0, s.thump);
    // The echo enters 10 ms late with a slow 20 ms attack and only content below 900 Hz, so it
    // blurs the end rather than the onset.
    out.mix(noiseBurst(kRate, s.tailDecay * 5, seed + 2, Filter::lowPass(kRate, 900), 0.02f, s.tailDecay), 0.01f,
            s.tail);
    return out;
}

Sound burst(const Shot& s, int count, float interval, uint32_t seed)
{
    // Room for the last shot's start, its tail and 0.2 s more, e.g. 3 rifle shots at 0.11 s give
    // 0.33 + 1.1 + 0.2 = 1.63 s.
    Sound out(kRate, count * interval + s.tailDecay * 5 + 0.2f);
    for (int i = 0; i < count; ++i) {
        // Small irregularities keep a burst from sounding like a machine tone.
        const float jitter = std::sin(float(i) * 12.9898f + float(seed)) * interval * 0.08f;
        // Each shot uses seeds seed+7i to seed+7i+2, and its gain swings between 0.7 and 1.0 from
        // shot to shot.
        out.mix(shot(s, seed + uint32_t(i) * 7), i * interval + jitter, 0.85f + 0.15f * std::cos(float(i) * 3.1f));
    }
    return out;
}

// Heavier weapons get less crack, a lower body cutoff, a longer body decay, more thump and a
// longer tail.
const Shot kRifle{0.7f, 0.9f, 3000, 0.02f, 0, 0, 0, 0.3f, 0.22f};
const Shot kMachineGun{0.6f, 1, 2600, 0.025f, 0, 0, 0, 0.25f, 0.2f};
const Shot kHeavyMachineGun{0.5f, 1, 1500, 0.04f, 0.2f, 160, 80, 0.3f, 0.25f};
const Shot kAutocannon{0.4f, 1, 1200, 0.05f, 0.4f, 140, 60, 0.35f, 0.3f};
const Shot kTankGun{0.3f, 1, 700, 0.12f, 1, 90, 32, 0.5f, 0.7f};
const Shot kGrenade{0.05f, 0.8f, 500, 0.05f, 0.5f, 110, 60, 0.2f, 0.2f};

Sound rocketLaunch(uint32_t seed, float length)
{
    Sound out(kRate, length + 0.5f);
    // The ignition blast is a shot of 1.6 s, longer than the 1.4 s buffer of a 0.9 s motor; mix
    // extends the buffer in that case.
    out.mix(shot({0.2f, 1, 900, 0.06f, 0.3f, 100, 50, 0.3f, 0.3f}, seed), 0, 0.8f);
    // The motor: band-passed noise rising in pitch as the missile leaves.
    Noise noise(seed + 3);
    Filter low = Filter::lowPass(kRate, 1800);
    float phase = 0;
    // The motor writes straight into the samples; the buffer is at least length + 0.5 s, so every
    // index is in range.
    for (size_t i = 0; i < size_t(length * kRate); ++i) {
        const float t = float(i) / kRate;
        // Linear rise over 80 ms, then a decay whose time constant is 45% of the motor length,
        // e.g. 0.72 s for 1.6 s.
        const float envelope = std::min(1.f, t / 0.08f) * std::exp(-t / (length * 0.45f));
        // The frequency rises from 180 Hz to 440 Hz at the end, and is accumulated into the phase
        // so the sweep has no jumps.
        phase += 2 * kPi * (180 + 260 * t / length) / kRate;
        out.samples[i] += (low(noise.next()) * 0.9f + std::sin(phase) * 0.08f) * envelope;
    }
    return out;
}

// ---------------------------------------------------------------- impacts

Sound explosion(float size, uint32_t seed)
{
    // Size runs from about 0 to 1 in the recipes; e.g. size 0.8 gives 1.2 + 1.28 = 2.48 s.
    const float length = 1.2f + size * 1.6f;
    Sound out(kRate, length);
    // The boom slides down to 28 Hz from 70 Hz at size 0 or 50 Hz at size 1, and bigger blasts
    // decay more slowly.
    out.mix(tone(kRate, length, 70 - size * 20, 28, 0.25f + size * 0.2f), 0, 1.0f);
    // Bigger blasts get a darker, longer rumble: the cutoff is 1500 Hz at size 0 and 600 Hz at
    // size 1, and the decay grows from 0.12 s to 0.47 s.
    out.mix(noiseBurst(kRate, length, seed, Filter::lowPass(kRate, 600 + 900 * (1 - size)), 0.004f, 0.12f + size * 0.35f),
            0, 1.4f);
    out.mix(noiseBurst(kRate, 0.3f, seed + 1, Filter::highPass(kRate, 1500), 0.001f, 0.02f), 0, 0.5f);
    // Falling debris: a scatter of small crackles.
    Noise pick(seed + 2);
    // The count is truncated, e.g. size 0.8 gives int(14.0) = 14 crackles.
    for (int k = 0; k < int(6 + size * 10); ++k) {
        // next() in [-1, 1) is mapped to [0, 1), so crackles land between 0.15 s and 0.15 s plus
        // 60% of the length.
        const float at = 0.15f + (pick.next() * 0.5f + 0.5f) * (length * 0.6f);
        out.mix(noiseBurst(kRate, 0.05f, seed + 10 + uint32_t(k), Filter::bandPass(kRate, 2000, 1.5f), 0.001f, 0.01f), at,
                0.12f);
    }
    return out;
}

Sound metalHit(uint32_t seed, float pitch)
{
    Sound out(kRate, 1.2f);
    // The partials are not whole multiples, which gives a clang rather than a musical note; e.g.
    // pitch 1.3 puts the lowest at 494 Hz.
    const float partials[] = {1.0f, 2.76f, 5.40f, 8.93f};
    for (int k = 0; k < 4; ++k)
        out.mix(tone(kRate, 1.2f, 380 * pitch * partials[k], 380 * pitch * partials[k] * 0.99f, 0.35f / (k + 1)), 0,
                0.5f / (k + 1));
    out.mix(noiseBurst(kRate, 0.1f, seed, Filter::highPass(kRate, 1200), 0.0005f, 0.015f), 0, 0.9f);
    return out;
}

Sound clusterPops(uint32_t seed, int pops)
{
    Sound out(kRate, 1.8f);
    Noise pick(seed);
    for (int k = 0; k < pops; ++k) {
        // Pops start within the first second; each explosion(0.05) lasts 1.28 s, so a late pop
        // runs past 1.8 s and mix lengthens the sound.
        const float at = (pick.next() * 0.5f + 0.5f) * 1.0f;
        out.mix(explosion(0.05f, seed + uint32_t(k) * 13), at, 0.25f);
    }
    return out;
}

Sound incoming(uint32_t seed, float length)
{
    // A whistle falling in pitch and swelling as the round comes down.
    Sound out(kRate, length);
    Noise noise(seed);
    Filter band = Filter::bandPass(kRate, 1200, 4);
    float phase = 0;
    // The seed chooses one of five start pitches, 1500 to 1980 Hz in steps of 120; e.g. seed 301
    // gives 1620 Hz, falling to 729 Hz.
    const float from = 1500 + (seed % 5) * 120.f, to = from * 0.45f;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const float t = float(i) / kRate, u = t / length;
        // The pitch glides exponentially as u goes from 0 to 1 over the length.
        phase += 2 * kPi * from * std::pow(to / from, u) / kRate;
        // The level swells quadratically from 0.1 to 1 and is pulled to zero over the last 30 ms,
        // so the whistle ends without a click.
        const float envelope = (0.1f + 0.9f * u * u) * std::min(1.f, (length - t) / 0.03f);
        out.samples[i] = (std::sin(phase) * 0.6f + band(noise.next()) * 0.4f) * envelope;
    }
    return out;
}

// ---------------------------------------------------------------- loops

// Engine: firing pulses at the engine's rhythm, a rumble and, for tracked vehicles,
// the clatter of the track links. Every rhythm repeats a whole number of times.
Sound engine(float seconds, float firing, float clatter, float whine, uint32_t seed)
{
    // Both noise beds loop seamlessly, so the loop depends only on the rhythms below being whole
    // cycles.
    Sound out = loopedNoise(kRate, seconds, seed, Filter::lowPass(kRate, 220));
    const Sound hiss = loopedNoise(kRate, seconds, seed + 1, Filter::bandPass(kRate, 1800, 1.2f));
    // Each rate is rounded to a whole number of cycles per loop, e.g. 22.3 Hz over 2 s gives
    // round(44.6) = 45 cycles, so 22.5 Hz.
    const float pulses = std::round(firing * seconds) / seconds;
    const float links = std::round(clatter * seconds) / seconds;
    const float turbine = std::round(whine * seconds) / seconds;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const float t = float(i) / kRate;
        // A raised cosine to the 6th power is a narrow peak between 0 and 1 once per firing cycle.
        const float pulse = std::pow(0.5f + 0.5f * std::cos(2 * kPi * pulses * t), 6.f);
        // The rumble's level swings from 0.6 to 1.8 with each pulse, times 1.6 overall.
        float s = out.samples[i] * (0.6f + 1.2f * pulse) * 1.6f;
        s += std::sin(2 * kPi * pulses * t) * 0.25f + std::sin(4 * kPi * pulses * t) * 0.12f;
        if (clatter > 0)
            s += hiss.samples[i] * 0.5f * std::pow(0.5f + 0.5f * std::cos(2 * kPi * links * t), 12.f);
        if (whine > 0)
            s += std::sin(2 * kPi * turbine * t) * 0.06f;
        out.samples[i] = s;
    }
    return out;
}

Sound jet(float seconds, uint32_t seed)
{
    Sound out = loopedNoise(kRate, seconds, seed, Filter::lowPass(kRate, 700));
    const Sound hiss = loopedNoise(kRate, seconds, seed + 1, Filter::bandPass(kRate, 2600, 0.8f));
    // Rounded as in engine: over 3 s the wobble becomes round(2.1)/3 ≈ 0.667 Hz and the whine
    // stays at 3100 Hz.
    const float wobble = std::round(0.7f * seconds) / seconds, whine = std::round(3100 * seconds) / seconds;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const float t = float(i) / kRate;
        out.samples[i] = out.samples[i] * 2.2f * (0.85f + 0.15f * std::sin(2 * kPi * wobble * t)) +
                         hiss.samples[i] * 0.5f + std::sin(2 * kPi * whine * t) * 0.03f;
    }
    return out;
}

Sound rotorLoop(float seconds, uint32_t seed)
{
    Sound out = loopedNoise(kRate, seconds, seed, Filter::lowPass(kRate, 400));
    const float slaps = std::round(17 * seconds) / seconds, whine = std::round(2300 * seconds) / seconds;
    for (size_t i = 0; i < out.samples.size(); ++i) {
        const float t = float(i) / kRate;
        // The 10th power makes short blade slaps at 17 per second, 34 in a 2 s loop.
        const float slap = std::pow(0.5f + 0.5f * std::cos(2 * kPi * slaps * t), 10.f);
        out.samples[i] = out.samples[i] * (0.4f + 2.4f * slap) + std::sin(2 * kPi * whine * t) * 0.05f;
    }
    return out;
}

Sound wind(uint32_t seed)
{
    // Wind keeps its own rate and 6 s loop; main writes each Sound with the rate it carries.
    constexpr int rate = 44100;
    const float seconds = 6;
    Sound low = loopedNoise(rate, seconds, seed, Filter::lowPass(rate, 500));
    const Sound high = loopedNoise(rate, seconds, seed + 1, Filter::bandPass(rate, 900, 0.7f));
    for (size_t i = 0; i < low.samples.size(); ++i) {
        const float t = float(i) / rate;
        // Gusts: slow swells that repeat a whole number of times in the loop.
        const float gust = 0.6f + 0.25f * std::sin(2 * kPi * t / seconds) + 0.15f * std::sin(2 * kPi * 3 * t / seconds + 1);
        // The gust scales the hiss twice, so the hiss follows the gust squared and rises more in
        // strong gusts.
        low.samples[i] = (low.samples[i] * 1.5f + high.samples[i] * 0.6f * gust) * gust;
    }
    return low;
}

// ---------------------------------------------------------------- distant battle

Sound distant(uint32_t seed, int booms, int bursts, float seconds)
{
    // Booms fall in the first 60% and bursts in the first 70%, but an explosion(0.7) lasts 2.32 s,
    // so mix may lengthen the sound past seconds.
    Sound out(kRate, seconds);
    Noise pick(seed);
    for (int k = 0; k < booms; ++k)
        out.mix(explosion(0.7f, seed + uint32_t(k) * 31), (pick.next() * 0.5f + 0.5f) * seconds * 0.6f, 0.6f);
    for (int k = 0; k < bursts; ++k)
        out.mix(burst(kMachineGun, 6, 0.09f, seed + 100 + uint32_t(k)), (pick.next() * 0.5f + 0.5f) * seconds * 0.7f,
                0.25f);
    // Far away only the low end carries.
    Filter muffle = Filter::lowPass(kRate, 320);
    // One filter runs over the finished mix in order, after every layer is in, so its state
    // carries from each sample to the next.
    for (float& s : out.samples)
        s = muffle(s);
    return out;
}

Sound click()
{
    Sound out(kRate, 0.16f);
    // 1320 Hz and then, 45 ms later, 1980 Hz (a ratio of 1.5), each with a 1 ms attack and a decay
    // of about 30 ms.
    out.mix(tone(kRate, 0.16f, 1320, 1320, 0.03f, 0.001f), 0, 0.6f);
    out.mix(tone(kRate, 0.12f, 1980, 1980, 0.025f, 0.001f), 0.045f, 0.5f);
    return out;
}

struct Recipe {
    // Path relative to DIR/sound, where a prefix such as "ambient/" selects a subfolder.
    const char* file;
    std::function<Sound()> make;
    // Loops are normalised lower and are neither trimmed nor faded, which keeps their seam intact.
    bool loop = false;
};

std::vector<Recipe> recipes()
{
    // Each entry passes its own fixed seeds, so every run writes the same samples.
    return {
        // Weapons of the sound table.
        {"rifle3shots2.wav", [] { return burst(kRifle, 3, 0.11f, 1); }},
        {"missile2.wav", [] { return rocketLaunch(2, 1.6f); }},
        {"tankgun3.wav", [] { return shot(kTankGun, 3); }},
        {"ac_slow2.wav", [] { return burst(kAutocannon, 3, 0.26f, 4); }},
        {"gatling1.wav", [] { return burst(kHeavyMachineGun, 24, 0.035f, 5); }},
        {"mg1.wav", [] { return burst(kMachineGun, 8, 0.085f, 6); }},
        {"mg2.wav", [] { return burst(kHeavyMachineGun, 6, 0.12f, 7); }},
        {"gatling2.wav", [] { return burst(kMachineGun, 40, 0.018f, 8); }},
        {"ac_fast2.wav", [] { return burst(kAutocannon, 6, 0.1f, 9); }},
        {"missile2x3.wav",
         [] {
             // Each launch lasts 1.9 s, and the last starts at 0.7 s, so the volley ends at 2.6 s,
             // inside 2.8 s.
             Sound s(kRate, 2.8f);
             for (int k = 0; k < 3; ++k)
                 s.mix(rocketLaunch(10 + uint32_t(k), 1.4f), k * 0.35f, 0.8f);
             return s;
         }},
        {"mg3.wav", [] { return burst(kMachineGun, 12, 0.05f, 11); }},
        {"smg1.wav", [] { return burst({0.3f, 0.8f, 3200, 0.015f, 0, 0, 0, 0.2f, 0.15f}, 10, 0.07f, 12); }},
        {"cannon20rps.wav", [] { return burst({0.4f, 1, 1500, 0.04f, 0.3f, 150, 70, 0.3f, 0.25f}, 8, 0.05f, 13); }},
        {"recoilless.wav",
         [] {
             Sound s = shot({0.3f, 1, 900, 0.1f, 0.8f, 100, 36, 0.5f, 0.5f}, 14);
             s.mix(noiseBurst(kRate, 0.6f, 15, Filter::highPass(kRate, 900), 0.005f, 0.12f), 0, 0.6f);  // back blast
             return s;
         }},
        {"mgaa.wav", [] { return burst({0.4f, 1, 1400, 0.04f, 0.35f, 140, 70, 0.3f, 0.25f}, 10, 0.06f, 16); }},
        {"mortar.wav",
         [] {
             Sound s = shot(kGrenade, 17);
             s.mix(tone(kRate, 0.4f, 230, 180, 0.08f), 0, 0.5f);  // the hollow tube
             return s;
         }},
        {"agl.wav", [] { return burst(kGrenade, 5, 0.2f, 18); }},
        {"gl.wav", [] { return shot(kGrenade, 19); }},
        {"rifle1shot.wav", [] { return shot(kRifle, 20); }},
        {"76mm.wav", [] { return shot({0.3f, 1, 900, 0.09f, 0.8f, 110, 45, 0.45f, 0.5f}, 21); }},
        {"57x8.wav",
         [] {
             Sound s(kRate, 3.4f);
             // Each 0.9 s launch is 1.6 s long because of its blast, and the last starts at 1.54
             // s, so it ends at 3.14 s, inside 3.4 s.
             for (int k = 0; k < 8; ++k)
                 s.mix(rocketLaunch(22 + uint32_t(k), 0.9f), k * 0.22f, 0.5f);
             return s;
         }},
        {"mgaa2.wav", [] { return burst({0.4f, 1, 1100, 0.05f, 0.45f, 120, 55, 0.35f, 0.3f}, 8, 0.09f, 23); }},
        {"bling1.wav", click},
        // Engines and aircraft: seamless loops.
        {"engine7x.wav", [] { return engine(2, 28, 11, 0, 101); }, true},
        {"plane1.wav", [] { return jet(3, 102); }, true},
        {"heloloop2.wav", [] { return rotorLoop(2, 103); }, true},
        {"engine4b.wav", [] { return engine(2, 38, 0, 0, 104); }, true},
        {"engine5.wav", [] { return engine(2, 22, 9, 1900, 105); }, true},
        {"engine6b.wav", [] { return engine(2, 52, 0, 0, 106); }, true},
        // Distant battle.
        {"ambient/distantarty1.wav", [] { return distant(151, 2, 0, 3.5f); }},
        {"ambient/distantarty2.wav", [] { return distant(152, 3, 0, 4); }},
        {"ambient/distant3.wav", [] { return distant(153, 1, 3, 4); }},
        {"ambient/distant4.wav", [] { return distant(154, 0, 4, 3.5f); }},
        {"ambient/distant5.wav", [] { return distant(155, 2, 2, 4); }},
        {"ambient/distantarty1x.wav", [] { return distant(161, 1, 0, 2.5f); }},
        {"ambient/distantarty2x.wav", [] { return distant(162, 2, 0, 3); }},
        {"ambient/wind03.wav", [] { return wind(170); }, true},
        // Sound events.
        {"icm1.wav", [] { return clusterPops(201, 18); }},
        {"icm2.wav", [] { return clusterPops(202, 26); }},
        {"metal1.wav", [] { return metalHit(203, 1.0f); }},
        {"metal2.wav", [] { return metalHit(204, 1.3f); }},
        {"metal3.wav", [] { return metalHit(205, 0.8f); }},
        {"expl11.wav", [] { return explosion(0.8f, 211); }},
        {"expl12.wav", [] { return explosion(0.85f, 212); }},
        {"expl13.wav", [] { return explosion(0.75f, 213); }},
        {"expl14.wav", [] { return explosion(0.9f, 214); }},
        {"expl9.wav", [] { return explosion(0.5f, 209); }},
        {"expl10.wav", [] { return explosion(0.55f, 210); }},
        {"expl15.wav", [] { return explosion(1.0f, 215); }},
        {"expl16.wav", [] { return explosion(1.0f, 216); }},
        {"expl15_c.wav",
         [] {
             // The pops start 0.3 s after the main blast at half gain.
             Sound s = explosion(1.0f, 217);
             s.mix(clusterPops(218, 10), 0.3f, 0.5f);
             return s;
         }},
        {"expl4.wav", [] { return explosion(0.35f, 204); }},
        {"expl5.wav", [] { return explosion(0.4f, 205); }},
        {"expl6.wav", [] { return explosion(0.3f, 206); }},
        {"incoming1.wav", [] { return incoming(301, 1.3f); }},
        {"incoming2.wav", [] { return incoming(302, 1.1f); }},
        {"incoming3.wav", [] { return incoming(303, 1.5f); }},
        {"incoming4.wav", [] { return incoming(304, 1.2f); }},
        {"incoming5.wav", [] { return incoming(305, 1.0f); }},
        {"incoming6.wav", [] { return incoming(306, 1.4f); }},
        {"incoming7.wav", [] { return incoming(307, 1.6f); }},
        {"illumination.wav",
         [] {
             Sound s = shot(kGrenade, 310);
             s.mix(noiseBurst(kRate, 2, 311, Filter::highPass(kRate, 2500), 0.05f, 0.7f), 0.15f, 0.25f);  // the fizz
             return s;
         }},
        {"he1.wav", [] { return explosion(0.15f, 320); }},
        {"ap1.wav",
         [] {
             Sound s = shot({0.2f, 1, 600, 0.05f, 0.6f, 90, 50, 0.2f, 0.2f}, 321);
             s.mix(tone(kRate, 0.5f, 2400, 900, 0.2f), 0.05f, 0.15f);  // a ricochet's whine
             return s;
         }},
        {"ap2.wav", [] { return shot({0.2f, 1, 500, 0.06f, 0.7f, 80, 45, 0.25f, 0.25f}, 322); }},
    };
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data = "data";
    // Only "--data DIR" is accepted; any other argument, or a trailing "--data" without a folder,
    // prints the usage and returns 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc)
            data = argv[++i];
        else {
            std::cerr << "usage: soundgen [--data DIR]\n";
            return 2;
        }
    }
    try {
        const std::filesystem::path folder = std::filesystem::path(data) / "sound";
        for (const Recipe& recipe : recipes()) {
            // Recipes run one at a time in list order, and an exception from any of them stops the
            // later ones and returns 1.
            Sound sound = recipe.make();
            // Normalising comes first, so trimTail's level is measured against the new peak.
            sound.normalise(recipe.loop ? 0.7f : 0.89f);
            if (!recipe.loop) {
                // Trimming happens before the fade, so the fade shapes the real end of the kept
                // sound.
                sound.trimTail();
                sound.fadeOut();
            }
            writeWav((folder / recipe.file).string(), sound);
        }
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
