// The sound core behind the sound handles: its records of sounds, channel slots and groups.
#pragma once

#include "platform/playback_clock.h"
#include "platform/sound.h"
#include "platform/wav_file.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

class OpenAlOutput;

// What the sound system keeps of one created sound: the shared decoded file and the
// defaults its channels start with.
struct SoundRecord {
    std::uint32_t id = 0;
    std::shared_ptr<const WavSound> clip;
    bool is3d = false;
    bool loop = false;
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
};

// One channel: the play now on it (serial 0: never used) and its state. Channel i plays
// on the output's voice i.
struct ChannelSlot {
    std::uint64_t serial = 0;
    bool active = false;
    std::uint32_t soundId = 0;
    std::shared_ptr<const WavSound> clip;
    bool is3d = false;
    PlaybackClock clock;
    float volume = 1.0f;
    float pan = 0.0f;
    float frequency = 0.0f;
    std::uint32_t groupId = 0;
    FMOD_VECTOR position;
    FMOD_VECTOR velocity;
};

// The sound system behind the FMOD handles. Channels keep their own time on the
// platform clock, so they behave the same with an OpenAL output and without one; the
// output only mirrors what they do.
class SoundCore : public std::enable_shared_from_this<SoundCore> {
public:
    SoundCore();
    ~SoundCore();
    SoundCore(const SoundCore&) = delete;
    SoundCore& operator=(const SoundCore&) = delete;

    static FMOD_RESULT createSystem(FMOD::System* system);

    bool released() const { return released_; }

    FMOD_RESULT setOutput(FMOD_OUTPUTTYPE output);
    FMOD_RESULT getOutput(FMOD_OUTPUTTYPE* output) const;
    FMOD_RESULT init(int maxChannels, const char* extraDriverData);
    FMOD_RESULT set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    FMOD_RESULT getMasterChannelGroup(FMOD::ChannelGroup* group);
    FMOD_RESULT createChannelGroup(FMOD::ChannelGroup* group);
    FMOD_RESULT createSound(const std::string& path, FMOD_MODE mode, FMOD::Sound* sound);
    FMOD_RESULT playSound(const FMOD::Sound& sound, bool paused, FMOD::Channel* channel);
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                        const FMOD_VECTOR* forward, const FMOD_VECTOR* up);
    FMOD_RESULT getChannelsPlaying(int* channels);
    FMOD_RESULT update();
    FMOD_RESULT close();
    FMOD_RESULT release();

    // Calls action on the sound, channel or group a handle names, with the arguments
    // given; FMOD_ERR_INVALID_HANDLE when it names none (any more).
    template <class... Params, class... Args>
    static FMOD_RESULT onSound(const FMOD::Sound& handle, FMOD_RESULT (SoundCore::*action)(SoundRecord&, Params...),
                               Args&&... args)
    {
        const std::shared_ptr<SoundCore> core = handle.core_.lock();
        SoundRecord* record = core ? core->findSound(handle.id_) : nullptr;
        return record ? ((*core).*action)(*record, std::forward<Args>(args)...) : FMOD_ERR_INVALID_HANDLE;
    }
    template <class... Params, class... Args>
    static FMOD_RESULT onChannel(const FMOD::Channel& handle, FMOD_RESULT (SoundCore::*action)(int, Params...),
                                 Args&&... args)
    {
        const std::shared_ptr<SoundCore> core = handle.core_.lock();
        if (!core || !core->isLive(handle.index_, handle.serial_))
            return FMOD_ERR_INVALID_HANDLE;
        return ((*core).*action)(handle.index_, std::forward<Args>(args)...);
    }
    template <class... Params, class... Args>
    static FMOD_RESULT onGroup(const FMOD::ChannelGroup& handle,
                               FMOD_RESULT (SoundCore::*action)(std::uint32_t, Params...), Args&&... args)
    {
        const std::shared_ptr<SoundCore> core = handle.core_.lock();
        if (!core || !core->groups_.contains(handle.id_))
            return FMOD_ERR_INVALID_HANDLE;
        return ((*core).*action)(handle.id_, std::forward<Args>(args)...);
    }

    // A channel that ended, was stopped or taken, or whose sound was released is simply
    // not playing; only a handle of no initialised system is an error.
    static FMOD_RESULT isPlaying(const FMOD::Channel& handle, bool* playing);

    FMOD_RESULT releaseSound(SoundRecord& sound);
    FMOD_RESULT setSoundMode(SoundRecord& sound, FMOD_MODE mode);
    FMOD_RESULT getSoundMode(SoundRecord& sound, FMOD_MODE* mode);
    FMOD_RESULT setSoundMinMaxDistance(SoundRecord& sound, float minDistance, float maxDistance);
    FMOD_RESULT getSoundMinMaxDistance(SoundRecord& sound, float* minDistance, float* maxDistance);
    FMOD_RESULT getSoundLength(SoundRecord& sound, unsigned int* lengthMs);

    FMOD_RESULT setChannel3DAttributes(int index, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity);
    FMOD_RESULT setChannelGroup(int index, const FMOD::ChannelGroup& group);
    FMOD_RESULT setChannelPosition(int index, unsigned int positionMs);
    FMOD_RESULT getChannelPosition(int index, unsigned int* positionMs);
    FMOD_RESULT setChannelVolume(int index, float volume);
    FMOD_RESULT getChannelVolume(int index, float* volume);
    FMOD_RESULT setChannelPan(int index, float pan);
    FMOD_RESULT setChannelFrequency(int index, float frequency);
    FMOD_RESULT getChannelFrequency(int index, float* frequency);
    FMOD_RESULT setChannelPaused(int index, bool paused);
    FMOD_RESULT getChannelPaused(int index, bool* paused);
    FMOD_RESULT stopChannel(int index);

    FMOD_RESULT setGroupVolume(std::uint32_t group, float volume);
    FMOD_RESULT getGroupVolume(std::uint32_t group, float* volume);

private:
    SoundRecord* findSound(std::uint32_t id);
    // True when the channel still plays that serial; a one-shot that has played out is
    // retired here.
    bool isLive(int index, std::uint64_t serial);
    int chooseChannel(std::uint64_t nowMs);
    void endChannel(int index);
    float channelGain(const ChannelSlot& slot) const;
    FMOD_RESULT loadClip(const std::string& path, std::shared_ptr<const WavSound>& clip);
    FMOD_RESULT outputResult();

    bool initialised_ = false;
    bool released_ = false;
    FMOD_OUTPUTTYPE requestedOutput_ = FMOD_OUTPUTTYPE_AUTODETECT;
    FMOD_OUTPUTTYPE activeOutput_ = FMOD_OUTPUTTYPE_AUTODETECT;
    std::unique_ptr<OpenAlOutput> output_;

    float dopplerScale_ = 1.0f;
    float distanceFactor_ = 1.0f;
    float rolloffScale_ = 1.0f;

    std::map<std::string, std::shared_ptr<const WavSound>> clips_;  // by file, until close
    std::unordered_map<std::uint32_t, SoundRecord> sounds_;
    std::uint32_t nextSoundId_ = 1;
    std::vector<ChannelSlot> channels_;
    std::uint64_t nextSerial_ = 1;
    std::unordered_map<std::uint32_t, float> groups_;  // volume by group id
    std::uint32_t masterGroup_ = 0;
    std::uint32_t nextGroupId_ = 1;
};

}  // namespace platform
