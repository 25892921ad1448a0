// The sound system's OpenAL Soft output: a voice's set-up, and the device, context, sources and buffers behind it.
#pragma once

#include "platform/sound.h"
#include "platform/wav_file.h"

#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// How a voice starts: everything the sound system decided for one play.
struct VoiceSetup {
    unsigned buffer = 0;
    bool is3d = false;
    bool loop = false;
    bool stereo = false;  // 2-D sounds only: a stereo buffer pans by turning its two speakers
    float gain = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
    float rolloff = 1.0f;
    FMOD_VECTOR position;
    FMOD_VECTOR velocity;
};

// The OpenAL Soft side of the sound system: a device and context, one source per voice
// and the buffers of the decoded files. Positions arrive in the game's left-handed world
// units (z negative above the ground) and are turned into OpenAL's right-handed frame by
// negating z; with the default orientation the listener then looks down at the map with
// world x to its right.
class OpenAlOutput {
public:
    // The default device, playing in real time. Null (and the reason) when it fails.
    static std::unique_ptr<OpenAlOutput> openDevice(int voices, std::string& why);
    // A loopback device that mixes only when asked (renderUntil); finish writes the mix
    // as a WAV file.
    static std::unique_ptr<OpenAlOutput> openRenderer(int voices, std::string wavPath, std::uint64_t nowMs,
                                                      std::string& why);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    int voiceCount() const { return static_cast<int>(sources_.size()); }

    // The buffer of a decoded file, made on first use; a 3-D voice needs a mono buffer
    // because OpenAL places only mono sounds. 0 when OpenAL refuses it.
    unsigned bufferFor(const WavSound& clip, bool mono);

    void set3DSettings(float dopplerScale, float distanceFactor);
    void setMasterGain(float gain);
    void setListener(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity, const FMOD_VECTOR* forward,
                     const FMOD_VECTOR* up);

    void startVoice(int voice, const VoiceSetup& setup, bool paused);
    // Resuming a voice that OpenAL already ran to its end (the device lags the clock a
    // little) restarts it at the clock's position rather than from the beginning.
    void setVoicePaused(int voice, bool paused, double positionMs);
    void stopVoice(int voice);
    void setVoiceGain(int voice, float gain);
    void setVoicePitch(int voice, float pitch);
    void setVoiceOffset(int voice, double positionMs);
    void setVoice3D(int voice, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity);
    void setVoicePan(int voice, float pan, bool stereo);

    // Loopback only: mixes the time from the last render up to nowMs (at most a minute
    // at once; the rest of a longer jump is left out of the file).
    void renderUntil(std::uint64_t nowMs);
    // Loopback only: writes the mix; false when the file cannot be written.
    bool finish();

    // True (once) when an OpenAL call failed since the last check.
    bool takeError();

private:
    OpenAlOutput() = default;
    bool openContext(ALCdevice* device, int voices, std::vector<int> attributes, std::string& why);
    void select() const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<unsigned> sources_;
    std::map<std::pair<const WavSound*, bool>, unsigned> buffers_;

    bool loopback_ = false;
    std::string wavPath_;
    std::uint64_t renderStartMs_ = 0;
    std::uint64_t renderedFrames_ = 0;
    std::vector<std::int16_t> rendered_;
};

}  // namespace platform
