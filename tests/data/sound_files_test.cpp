// Every sound file that the sound table, the sound events and the wind name is there
// and is a PCM WAV the sound layer can read.

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Little-endian value of width bytes, built from the last byte down; the uint8_t cast keeps a char
// above 127 from sign-extending. There is no bounds check: the chunk checks keep at + width within
// the file.
uint32_t little(const std::string& bytes, size_t at, int width)
{
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | uint8_t(bytes[at + size_t(i)]);
    return v;
}

// A mono 16-bit PCM WAV with sound in it, read chunk by chunk.
testing::AssertionResult isPcmWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return testing::AssertionFailure() << "missing " << path;
    std::ostringstream content;
    content << in.rdbuf();
    const std::string b = content.str();
    // The 12-byte RIFF header: "RIFF", a size this reader does not check, and "WAVE".
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return testing::AssertionFailure() << path << " is no RIFF WAVE file";
    bool format = false;
    size_t at = 12;
    // Each chunk is a 4-byte id, a 4-byte size, then the body.
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = little(b, at + 4, 4);
        if (at + 8 + size > b.size())
            return testing::AssertionFailure() << path << ": chunk " << id << " runs past the end";
        if (id == "fmt ") {
            // WAV format chunk fields: format tag 1 (PCM) at +8, channel count 1 at +10, bits per
            // sample 16 at +22. A size of 16 covers all of them.
            if (size < 16 || little(b, at + 8, 2) != 1 || little(b, at + 10, 2) != 1 || little(b, at + 22, 2) != 16)
                return testing::AssertionFailure() << path << " is not 16-bit mono PCM";
            // Sample rate at +12.
            if (little(b, at + 12, 4) < 8000)
                return testing::AssertionFailure() << path << ": sample rate too low";
            format = true;
        } else if (id == "data") {
            // The loop returns at the first data chunk, so a format chunk placed after it is never
            // seen.
            if (!format)
                return testing::AssertionFailure() << path << ": data before the format";
            // Fewer than 2 bytes is not even one 16-bit sample.
            if (size < 2)
                return testing::AssertionFailure() << path << " holds no sound";
            return testing::AssertionSuccess();
        }
        // Odd-sized bodies carry a pad byte, so a 5-byte body moves at by 14.
        at += 8 + size + (size & 1);
    }
    return testing::AssertionFailure() << path << " has no data chunk";
}

}  // namespace

TEST(SoundFiles, EveryNamedFileIsAPcmWav)
{
    const char* const files[] = {
        // The sound table: weapons, the message click, engines, distant battle.
        "rifle3shots2.wav", "missile2.wav", "tankgun3.wav", "ac_slow2.wav", "gatling1.wav", "mg1.wav", "mg2.wav",
        "gatling2.wav", "ac_fast2.wav", "missile2x3.wav", "mg3.wav", "smg1.wav", "cannon20rps.wav", "recoilless.wav",
        "mgaa.wav", "mortar.wav", "agl.wav", "gl.wav", "rifle1shot.wav", "76mm.wav", "57x8.wav", "mgaa2.wav",
        "bling1.wav", "engine7x.wav", "plane1.wav", "heloloop2.wav", "engine4b.wav", "engine5.wav", "engine6b.wav",
        "ambient/distantarty1.wav", "ambient/distantarty2.wav", "ambient/distant3.wav", "ambient/distant4.wav",
        "ambient/distant5.wav",
        // Sound events.
        "icm1.wav", "metal1.wav", "metal2.wav", "metal3.wav", "expl11.wav", "expl12.wav", "expl13.wav", "expl14.wav",
        "expl9.wav", "expl15.wav", "expl16.wav", "incoming1.wav", "incoming2.wav", "incoming3.wav", "incoming4.wav",
        "incoming5.wav", "incoming6.wav", "incoming7.wav", "icm2.wav", "expl10.wav", "expl4.wav", "expl5.wav",
        "expl6.wav", "illumination.wav", "ambient/distantarty1x.wav", "ambient/distantarty2x.wav", "expl15_c.wav",
        "he1.wav", "ap1.wav", "ap2.wav",
        // The wind.
        "ambient/wind03.wav"};
    for (const char* file : files)
        EXPECT_TRUE(isPcmWav(sourceDir() + "/data/sound/" + file));
}

TEST(SoundFiles, ReaderRefusesDamagedFiles)
{
    TempDir dir;
    // The length is given because the literal holds NUL bytes, where constructing from a plain
    // char pointer would stop.
    const std::string header = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0", 36);
    EXPECT_TRUE(isPcmWav(dir.write("good.wav", header + std::string("data\x02\0\0\0\x01\x02", 10))));
    // Same header as good.wav; only the data chunk's size field differs.
    EXPECT_FALSE(isPcmWav(dir.write("short.wav", header + std::string("data\x40\0\0\0\x01\x02", 10))));
    EXPECT_FALSE(isPcmWav(dir.write("text.wav", "not a sound")));
    // Nothing is written under this name, so the open fails.
    EXPECT_FALSE(isPcmWav(dir.file("missing.wav")));
}
